# Runs makensis on installer.nsi with the size the programs and the bank take once installed,
# which the list of installed programs shows (in KiB). Called by CMakeLists.txt with -D
# settings: cmake -P.
set(bytes 0)
foreach(file ${PROGRAMS}/revidudarez.exe ${PROGRAMS}/mirelon.exe ${BANK})
  file(SIZE ${file} size)
  math(EXPR bytes "${bytes} + ${size}")
endforeach()
math(EXPR kib "(${bytes} + 1023) / 1024")
execute_process(
  COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${VERSION} -DPROGRAMS=${PROGRAMS} -DBANK=${BANK}
          -DICON=${ICON} -DOUTFILE=${OUTFILE} -DSIZE_KB=${kib} ${SCRIPT}
  COMMAND_ERROR_IS_FATAL ANY)
