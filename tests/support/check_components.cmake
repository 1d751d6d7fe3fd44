# Fails when docs/components.md is not what `ombrix types` writes today;
# `make docs` brings it up to date.
execute_process(
  COMMAND ${OMBRIX} types
  OUTPUT_FILE ${OUT}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ombrix types failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${SOURCE}/docs/components.md RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "docs/components.md is out of date with the component types: run `make docs`")
endif()
