# Optional sanitizer builds of everything, JUCE included, so a report points at real code.
#   -DBRASTEL_SANITIZER=thread            ThreadSanitizer
#   -DBRASTEL_SANITIZER=address,undefined AddressSanitizer with UndefinedBehaviorSanitizer

set(BRASTEL_SANITIZER "" CACHE STRING "Sanitizers to build with (thread, or address,undefined)")

if(BRASTEL_SANITIZER)
    set(_brastel_sanitizer_flags -fsanitize=${BRASTEL_SANITIZER} -fno-omit-frame-pointer -g)
    add_compile_options(${_brastel_sanitizer_flags})
    add_link_options(-fsanitize=${BRASTEL_SANITIZER})
endif()
