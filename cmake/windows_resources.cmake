# Builds the resources of the Windows program PROGRAM (a target) into it: its icon (desktop/PROGRAM.ico), its version
# information and its manifest (packaging/windows/), from packaging/windows/program.rc.in.
# Elsewhere it does nothing.
if(WIN32)
  enable_language(RC)
endif()

function(windows_resources program description)
  if(NOT WIN32)
    return()
  endif()
  set(RC_PROGRAM ${program})
  set(RC_DESCRIPTION "${description}")
  set(RC_ICON ${PROJECT_SOURCE_DIR}/desktop/${program}.ico)
  set(RC_MANIFEST ${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest)
  string(REPLACE "." "," RC_VERSION_COMMAS "${PROJECT_VERSION}.0")
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${program}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${source} @ONLY)
  # The icon and the manifest are read by the resource compiler, unseen by CMake's scan.
  set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS "${RC_ICON};${RC_MANIFEST}")
  target_sources(${program} PRIVATE ${source})
endfunction()
