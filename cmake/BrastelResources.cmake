# The embedded pictures: resources/artwork draws them, resources/make-artwork.sh writes them into
# resources/, where they are committed and compiled into the plug-in as byte arrays.

# The drawing tool is needed only by the check that the committed pictures are what it draws.
if(BUILD_TESTING AND NOT CMAKE_CROSSCOMPILING)
    add_subdirectory(resources/artwork)
endif()

juce_add_binary_data(BrastelBinaryData
    HEADER_NAME BrastelBinaryData.h
    NAMESPACE BinaryData
    SOURCES
        "${PROJECT_SOURCE_DIR}/resources/vellmark_monogram.png"
        "${PROJECT_SOURCE_DIR}/resources/dorvane_about.png")

target_link_libraries(Brastel PUBLIC BrastelBinaryData)
