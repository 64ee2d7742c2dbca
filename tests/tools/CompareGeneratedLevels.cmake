# Runs a level generator into the build tree and fails unless it writes the shipped file byte for
# byte. Run from the source root with -DPYTHON= -DSCRIPT= (the generator) -DSHIPPED= (the level
# file) -DOUT= (where the build tree keeps the generated copy).
get_filename_component(out_dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${out_dir})
execute_process(COMMAND ${PYTHON} -B ${SCRIPT} ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed (${status}); ${SHIPPED} cannot be checked")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${SHIPPED} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${SHIPPED} is not what ${SCRIPT} writes (diff ${OUT} ${SHIPPED} shows how). "
                      "Make the change in the generator, then run from the repository's root:\n"
                      "  python3 ${SCRIPT} ${SHIPPED}")
endif()
