# Install-time step: makes the menu's launcher and both desktop entries with the paths of the
# prefix being installed to (cmake --install --prefix, or cpack's /usr), and installs them.
# Set before it runs: menu_source (the desktop/ folder), menu_made (a scratch folder) and the
# GNUInstallDirs folders menu_bindir, menu_datadir, menu_libexecdir.
foreach(dir bindir datadir libexecdir)
  cmake_path(ABSOLUTE_PATH menu_${dir} BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE OUTPUT_VARIABLE full_${dir})
endforeach()
set(BINDIR "${full_bindir}")
set(BANK "${full_datadir}/revidudarez-mirelon/test-psy.txt")
set(LAUNCHER "${full_libexecdir}/revidudarez-mirelon/launch")

configure_file("${menu_source}/launch.sh.in" "${menu_made}/launch" @ONLY)
file(INSTALL DESTINATION "${full_libexecdir}/revidudarez-mirelon" TYPE PROGRAM FILES "${menu_made}/launch")
foreach(program revidudarez mirelon)
  configure_file("${menu_source}/${program}.desktop.in" "${menu_made}/${program}.desktop" @ONLY)
  file(INSTALL DESTINATION "${full_datadir}/applications" TYPE FILE FILES "${menu_made}/${program}.desktop")
endforeach()
