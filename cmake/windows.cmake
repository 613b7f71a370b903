# The Windows build's own settings: the programs built for it run under wine here, each
# build folder with its own wine prefix and home (cmake/wine-run.sh).
set(WINE_ROOT ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR env WINE_ROOT=${WINE_ROOT} ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh)
# The API of Windows 10 (its DPI calls among them); wide-character calls by default; the C
# library's thread-safe time calls (localtime_r) under their POSIX names.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
  _POSIX_THREAD_SAFE_FUNCTIONS)
