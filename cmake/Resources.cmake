# Embedded resources (icons, typefaces) in the namespace VLBinaryData. The framework names each
# array after its file: characters other than letters, digits and '_' dropped from the stem, and
# '_' before the extension ("dice-mini-inactive.svg" becomes diceminiinactive_svg).
file(GLOB KORVANTI_RESOURCE_FILES CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/*.svg
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/*.otf
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/*.ttf
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/*.png)

if(KORVANTI_RESOURCE_FILES)
    juce_add_binary_data(KorvantiBinaryData
        HEADER_NAME VLBinaryData.h
        NAMESPACE VLBinaryData
        SOURCES ${KORVANTI_RESOURCE_FILES})
    set_target_properties(KorvantiBinaryData PROPERTIES POSITION_INDEPENDENT_CODE ON)

    # The framework regenerates the arrays only when the list of files changes; an edited icon
    # must rebuild them too.
    add_custom_command(
        OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_KorvantiBinaryData/JuceLibraryCode/BinaryData1.cpp
        APPEND
        DEPENDS ${KORVANTI_RESOURCE_FILES})
endif()
