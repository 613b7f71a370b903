# Runs makensis on installer.nsi with the programs copied under their own names and the size
# they take once installed. Called by CMakeLists.txt with -D settings; cmake -P.
file(REMOVE_RECURSE ${PROGRAMS})
file(MAKE_DIRECTORY ${PROGRAMS})
file(COPY_FILE ${REVIDUDAREZ} ${PROGRAMS}/revidudarez.exe)
file(COPY_FILE ${MIRELON} ${PROGRAMS}/mirelon.exe)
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
