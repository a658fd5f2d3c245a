# Runs the catalogue tool for one table and fails unless it prints the data file byte for byte. With
# DATA, the tool reads the data files in that folder instead of its built-in tables.
if(DATA)
  set(data --data ${DATA})
endif()
execute_process(COMMAND ${TOOL} ${data} ${TABLE} OUTPUT_VARIABLE printed RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "wiegenwacht-catalogue ${TABLE} exited with ${rc}")
endif()
file(READ ${EXPECTED} expected)
if(NOT printed STREQUAL expected)
  message(FATAL_ERROR "wiegenwacht-catalogue ${TABLE} differs from ${EXPECTED}")
endif()
