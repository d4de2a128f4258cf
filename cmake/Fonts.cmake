# The four typefaces the interface draws with, embedded in the shared code from Debian's font
# packages (fonts-inter, fonts-dejavu-core).

set(VREX_FONT_FILES
    /usr/share/fonts/opentype/inter/Inter-SemiBold.otf
    /usr/share/fonts/opentype/inter/Inter-Black.otf
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf)

foreach(font IN LISTS VREX_FONT_FILES)
    if(NOT EXISTS "${font}")
        message(FATAL_ERROR "Missing font ${font}: install fonts-inter and fonts-dejavu-core")
    endif()
endforeach()

juce_add_binary_data(vrex_fonts
    HEADER_NAME VrexFontData.h
    NAMESPACE VrexFontData
    SOURCES ${VREX_FONT_FILES})

# The data ends up inside the plug-in's shared libraries.
set_target_properties(vrex_fonts PROPERTIES POSITION_INDEPENDENT_CODE ON)

target_link_libraries(Vrex PRIVATE vrex_fonts)
