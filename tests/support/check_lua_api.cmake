# Fails when docs/lua-api.md is not what tools/gen_lua_api.py writes from the
# bindings' comments today; `make docs` brings it up to date.
execute_process(
  COMMAND ${PYTHON} ${SOURCE}/tools/gen_lua_api.py ${SOURCE}/src
  WORKING_DIRECTORY ${SOURCE}
  OUTPUT_FILE ${OUT}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tools/gen_lua_api.py failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${SOURCE}/docs/lua-api.md RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "docs/lua-api.md is out of date with the bindings: run `make docs`")
endif()
