# Builds a program's window icon into it: desktop/PROGRAM-icon.rgba (RGBA pixels of the
# 16, 32 and 64 pixel images, one after the other) becomes a C++ array in the build folder.
# The .rgba files are made from the SVG icons by scripts/make_icons.sh.
function(embed_icon target program namespace)
  set(pixels_file ${PROJECT_SOURCE_DIR}/desktop/${program}-icon.rgba)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${pixels_file})
  file(READ ${pixels_file} hex HEX)
  string(LENGTH "${hex}" digits)
  if(NOT digits EQUAL 43008)  # (16² + 32² + 64²) × 4 bytes
    message(FATAL_ERROR "${pixels_file}: not the three icon images")
  endif()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," ICON_BYTES "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)"
         "\\1\n" ICON_BYTES "${ICON_BYTES}")
  set(ICON_PROGRAM ${program})
  set(ICON_NAMESPACE ${namespace})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${program}_icon.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/icon.cpp.in ${source} @ONLY)
  target_sources(${target} PRIVATE ${source})
endfunction()
