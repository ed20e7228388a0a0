# cmake --install of the build into a temporary prefix, then the checks of the installed tree.
string(RANDOM LENGTH 8 tag)
set(prefix ${BUILD}/install-test-${tag})
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                OUTPUT_QUIET RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()
execute_process(COMMAND ${SOURCE}/tests/install/check_installed.sh ${prefix} ${SOURCE}
                RESULT_VARIABLE checked)
file(REMOVE_RECURSE ${prefix})
if(NOT checked EQUAL 0)
    message(FATAL_ERROR "the installed tree failed its checks")
endif()
