# Run by CTest: redraws the embedded pictures into OUT and fails unless they are byte for byte the
# committed ones in SOURCE, so what ships is always what resources/artwork draws.
execute_process(COMMAND "${TOOL}" "${OUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the artwork tool failed: ${result}")
endif()

foreach(picture vellmark_monogram.png dorvane_about.png)
    file(SHA256 "${OUT}/${picture}" drawn)
    file(SHA256 "${SOURCE}/${picture}" committed)
    if(NOT drawn STREQUAL committed)
        message(FATAL_ERROR "${picture} differs from its drawing: run resources/make-artwork.sh")
    endif()
endforeach()
