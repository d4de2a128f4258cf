# The plug-in: one shared-code library (target "Vrex") that holds every product source and the
# JUCE modules, and the format targets Vrex_VST3, Vrex_VST and Vrex_Standalone that link it. The
# standalone application plays through ALSA or JACK (JACK is loaded when the application starts,
# so it need not be installed to run).

juce_add_plugin(Vrex
    PRODUCT_NAME "Vrex"
    COMPANY_NAME "Halvorn"
    PLUGIN_MANUFACTURER_CODE Halv
    PLUGIN_CODE VREX
    VERSION 2.5.1
    FORMATS VST3 VST Standalone
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT TRUE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Fx Distortion
    VST2_CATEGORY kPlugCategEffect
    COPY_PLUGIN_AFTER_BUILD FALSE)

file(GLOB_RECURSE VREX_PRODUCT_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h")
# The DSP routine collection is a library of its own (cmake/DspCollection.cmake).
list(FILTER VREX_PRODUCT_SOURCES EXCLUDE REGEX "/src/dsp_collection/")
target_sources(Vrex PRIVATE ${VREX_PRODUCT_SOURCES})
vrex_unity_build_by_folder(Vrex ${VREX_PRODUCT_SOURCES})
target_include_directories(Vrex PUBLIC "${CMAKE_SOURCE_DIR}/src")

# Audio code never relies on floating-point exceptions; without this GCC will not turn the
# distortion laws' selects into vector code.
target_compile_options(Vrex PUBLIC $<$<CXX_COMPILER_ID:GNU,Clang>:-fno-trapping-math>)

# The crossovers' four-double vectors only pass between inline functions, so GCC's note that
# such a vector is passed differently with and without AVX concerns no call we make.
target_compile_options(Vrex PUBLIC $<$<CXX_COMPILER_ID:GNU>:-Wno-psabi>)

# Thread-local variables take the initial-exec model: they live in the block of thread-local
# storage each thread gets when it is created. A loaded library's thread-local variables otherwise
# live in a block the C library allocates with malloc at the first touch on each thread, a host's
# new audio thread included. The C library fits a library with initial-exec variables into the
# room it keeps spare in every thread's block (at least 512 bytes for libraries loaded later), so
# the plug-in's thread-local variables must stay few and small: a library that does not fit fails
# to load, which every host test shows.
target_compile_options(Vrex PUBLIC $<$<CXX_COMPILER_ID:GNU,Clang>:-ftls-model=initial-exec>)

# Parameter ids are fixed by saved projects and presets, so JUCE's debug check against ids longer
# than AAX allows is off; an AAX build gets its own shortened identifiers.
target_compile_definitions(Vrex PUBLIC
    JUCE_JACK=1
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_VST3_EMULATE_MIDI_CC_WITH_PARAMETERS=0
    JUCE_DISABLE_CAUTIOUS_PARAMETER_ID_CHECKING=1)

target_link_libraries(Vrex
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_processors
        juce::juce_audio_formats
        juce::juce_dsp
        juce::juce_gui_extra
        juce::juce_opengl
        juce::juce_cryptography
        vrex_juce_settings
    PUBLIC
        nlohmann_json::nlohmann_json
        juce::juce_recommended_config_flags
        vrex_warnings)

# The standalone application is the product's own (plugin/VrexStandaloneApplication.cpp), so that
# its settings and state files are read within bounds and written through the checked writer.
target_compile_definitions(Vrex_Standalone PRIVATE JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP=1)

# Targets that link the shared code (tests, benchmarks) see the same headers and definitions.
add_library(vrex_shared_code INTERFACE)
target_link_libraries(vrex_shared_code INTERFACE Vrex)
vrex_forward_include_directories(vrex_shared_code Vrex)
target_compile_definitions(vrex_shared_code INTERFACE $<TARGET_PROPERTY:Vrex,COMPILE_DEFINITIONS>)

# Where the built bundles land, for the render tool and the host tests.
set(VREX_VST3_BUNDLE "$<TARGET_FILE_DIR:Vrex_VST3>/../..")
set(VREX_VST2_LIBRARY "$<TARGET_FILE:Vrex_VST>")

# The maker's web services: origins are build settings. The defaults lie under the reserved
# ".invalid" domain, so a build without them contacts no one. Only the one file that reads them
# is compiled with them.
set(VREX_API_ORIGIN "https://api.halvorn.invalid" CACHE STRING "Origin of the maker's API host")
set(VREX_API_STAGING_ORIGIN "https://api-staging.halvorn.invalid" CACHE STRING "Origin of the alternative API host")
set(VREX_EVENTS_ORIGIN "https://events.halvorn.invalid" CACHE STRING "Origin of the maker's events host")
set(VREX_EVENTS_STAGING_ORIGIN "https://events-staging.halvorn.invalid" CACHE STRING "Origin of the alternative events host")
set_source_files_properties("${CMAKE_SOURCE_DIR}/src/services/ZRKServiceOrigins.cpp" PROPERTIES COMPILE_DEFINITIONS
    "VREX_API_ORIGIN=\"${VREX_API_ORIGIN}\";VREX_API_STAGING_ORIGIN=\"${VREX_API_STAGING_ORIGIN}\";VREX_EVENTS_ORIGIN=\"${VREX_EVENTS_ORIGIN}\";VREX_EVENTS_STAGING_ORIGIN=\"${VREX_EVENTS_STAGING_ORIGIN}\"")
