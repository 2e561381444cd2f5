# Runs a command and checks its exact exit status (a crash is no exit status) and, where given,
# its standard output and error against regular expressions. From add_test:
#   cmake -DSTATUS=n [-DAUS=regex] [-DFEHLER=regex] -P lauf.cmake -- PROGRAMM ARGUMENTE...
# (after "--" cmake parses nothing; an argument must hold no ';').
set(befehl "")
set(danach FALSE)
math(EXPR letztes "${CMAKE_ARGC} - 1")
foreach(i RANGE 1 ${letztes})
  if(danach)
    list(APPEND befehl "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(danach TRUE)
  endif()
endforeach()
if(NOT befehl OR STATUS STREQUAL "")
  message(FATAL_ERROR "lauf.cmake: STATUS and a command are needed")
endif()

execute_process(COMMAND ${befehl} RESULT_VARIABLE status OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
set(bericht "command: ${befehl}\nstdout:\n${aus}\nstderr:\n${fehler}")
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${bericht}")
endif()
if(NOT AUS STREQUAL "" AND NOT aus MATCHES "${AUS}")
  message(FATAL_ERROR "stdout does not match: ${AUS}\n${bericht}")
endif()
if(NOT FEHLER STREQUAL "" AND NOT fehler MATCHES "${FEHLER}")
  message(FATAL_ERROR "stderr does not match: ${FEHLER}\n${bericht}")
endif()
