# Embedded resources (icons, typefaces) in the namespace VLBinaryData.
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
endif()
