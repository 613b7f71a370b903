# Delayed imports for the Windows build: an import library whose functions load their DLL at
# the first call, not at the program's load. GNU ld makes them from a list of the DLL's
# functions, which is read here from the toolchain's own import library of it.
#
# delayed_import(TARGET DLL): links TARGET (and what links it) to DLL through such a library.
function(delayed_import target dll)
  find_library(${dll}_imports ${dll} REQUIRED)
  set(def ${CMAKE_BINARY_DIR}/delayed/${dll}.def)
  set(lib ${CMAKE_BINARY_DIR}/delayed/lib${dll}-delayed.a)
  if(NOT EXISTS ${lib})
    execute_process(COMMAND ${CMAKE_NM} ${${dll}_imports} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL " I __imp_[A-Za-z0-9_@?$]+" imports "${symbols}")
    list(TRANSFORM imports REPLACE " I __imp_" "")
    list(REMOVE_DUPLICATES imports)
    list(SORT imports)
    list(JOIN imports "\n" exports)
    file(WRITE ${def} "LIBRARY ${dll}.dll\nEXPORTS\n${exports}\n")
    execute_process(COMMAND ${CMAKE_DLLTOOL} -d ${def} -y ${lib} COMMAND_ERROR_IS_FATAL ANY)
  endif()
  target_link_libraries(${target} PUBLIC ${lib})
endfunction()
