# Warnings are errors in Brastel's own code. JUCE's headers are treated as system headers so
# that only our sources are held to this.

set(BRASTEL_WARNING_FLAGS
    -Wall -Wextra -Wpedantic -Werror
    -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
    -Wconversion -Wsign-conversion -Wdouble-promotion
    -Wzero-as-null-pointer-constant -Wredundant-decls -Wunreachable-code)

# Applies the warning flags to individual sources, for targets that also compile JUCE's modules.
function(brastel_strict_sources)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${BRASTEL_WARNING_FLAGS}")
endfunction()

# Applies the warning flags to a target whose sources are all Brastel's own.
function(brastel_strict_target target)
    target_compile_options(${target} PRIVATE ${BRASTEL_WARNING_FLAGS})
    target_include_directories(${target} SYSTEM PRIVATE "${JUCE_MODULES_DIR}")
endfunction()
