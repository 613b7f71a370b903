# Install-time step: makes both desktop entries with the programs' path under the prefix being
# installed to (cmake --install --prefix, or cpack's /usr), and installs them.
# Set before it runs: menu_source (the desktop/ folder), menu_made (a scratch folder) and the
# GNUInstallDirs folders menu_bindir, menu_datadir.
foreach(dir bindir datadir)
  cmake_path(ABSOLUTE_PATH menu_${dir} BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE OUTPUT_VARIABLE full_${dir})
endforeach()
set(BINDIR "${full_bindir}")

foreach(program revidudarez mirelon)
  configure_file("${menu_source}/${program}.desktop.in" "${menu_made}/${program}.desktop" @ONLY)
  file(INSTALL DESTINATION "${full_datadir}/applications" TYPE FILE FILES "${menu_made}/${program}.desktop")
endforeach()
