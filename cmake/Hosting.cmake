# A second, separate build of the JUCE modules with VST3 hosting switched on, shared by the
# render tool and the host tests. It contains no product code: they reach Vrex only through
# its built bundle, as a host does.

file(GLOB VREX_HOSTING_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/hosting/*.cpp")
add_library(vrex_hosting_juce STATIC ${VREX_HOSTING_SOURCES})
target_compile_definitions(vrex_hosting_juce PUBLIC
    JUCE_PLUGINHOST_VST3=1
    JUCE_PLUGINHOST_VST=0
    JUCE_PLUGINHOST_LADSPA=0
    JUCE_PLUGINHOST_LV2=0
    JUCE_STANDALONE_APPLICATION=1)
target_include_directories(vrex_hosting_juce PUBLIC "${CMAKE_SOURCE_DIR}/tools/hosting")
target_link_libraries(vrex_hosting_juce
    PRIVATE
        juce::juce_audio_processors
        juce::juce_audio_formats
        vrex_juce_settings
    PUBLIC
        juce::juce_recommended_config_flags
        vrex_warnings)

add_library(vrex_hosting INTERFACE)
target_link_libraries(vrex_hosting INTERFACE vrex_hosting_juce)
vrex_forward_include_directories(vrex_hosting vrex_hosting_juce)
target_compile_definitions(vrex_hosting INTERFACE $<TARGET_PROPERTY:vrex_hosting_juce,COMPILE_DEFINITIONS>)

# The product's readers of what comes from outside (files, host states), which need only juce_core:
# the render tool and the host tests read state files and host states with the same bounds as the
# plug-in, so they compile these in rather than link the product's library.
set(VREX_HOSTING_PRODUCT_READER_SOURCES
    "${CMAKE_SOURCE_DIR}/src/core/ZRKBoundedXml.cpp"
    "${CMAKE_SOURCE_DIR}/src/core/ZRKFileKind.cpp"
    "${CMAKE_SOURCE_DIR}/src/core/ZRKReadableFile.cpp"
    "${CMAKE_SOURCE_DIR}/src/core/ZRKUtf8Text.cpp"
    "${CMAKE_SOURCE_DIR}/src/core/ZRKXmlShapeCheck.cpp")
