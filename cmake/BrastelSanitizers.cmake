# Optional sanitizer builds of everything, JUCE included, so a report points at real code.
#   -DBRASTEL_SANITIZER=thread            ThreadSanitizer
#   -DBRASTEL_SANITIZER=address,undefined AddressSanitizer with UndefinedBehaviorSanitizer

set(BRASTEL_SANITIZER "" CACHE STRING "Sanitizers to build with (thread, or address,undefined)")

if(BRASTEL_SANITIZER)
    set(_brastel_sanitizer_flags -fsanitize=${BRASTEL_SANITIZER} -fno-omit-frame-pointer -g)
    add_compile_options(${_brastel_sanitizer_flags})
    add_link_options(-fsanitize=${BRASTEL_SANITIZER})
endif()

# libFuzzer targets (clang only): everything is built with the fuzzer's coverage hooks, so it can
# steer into JUCE's code as well as ours. Pair with BRASTEL_SANITIZER=address,undefined; fuzz.sh
# does both.
option(BRASTEL_FUZZ "Build the libFuzzer targets in fuzz/ (clang)" OFF)

if(BRASTEL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "BRASTEL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
