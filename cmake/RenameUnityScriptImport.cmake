# Rewrites the DllImport name of JUCE's Unity GUI script to the library file that is shipped.
# Usage: cmake -Dscript_in=... -Dscript_out=... -Dplugin_name=... -Dlibrary_name=... -P this file

file(READ "${script_in}" script)

set(juce_import "[DllImport(\"${plugin_name}\")]")
set(shipped_import "[DllImport(\"${library_name}\")]")

string(FIND "${script}" "${juce_import}" first_import)
if(first_import EQUAL -1)
    message(FATAL_ERROR "${script_in} has no ${juce_import}: JUCE's Unity script changed")
endif()

string(REPLACE "${juce_import}" "${shipped_import}" script "${script}")
file(WRITE "${script_out}" "${script}")
