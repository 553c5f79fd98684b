# The front end's versus screens in this test program's own process, on an
# X server of its own, over the pictures, fonts and maps the build makes.
# Some cases run the program itself, one of them on a fixture map compiled
# as the build compiles the shipped ones.
target_link_libraries(${target} PRIVATE corvellan_screen_test_support corvellan_app)
add_dependencies(${target} maps art_content corvellan)
target_compile_definitions(${target} PRIVATE GAME_PROGRAM="$<TARGET_FILE:corvellan>")

# The network cases listen on the game's port 5931, which only one test may
# hold at a time. With a test per case, the cases are known only once
# CTest has listed them, so the lock is set by a script that CTest runs
# after the listing.
if(CORVELLAN_TEST_EACH_CASE)
  set(lock_script ${CMAKE_CURRENT_BINARY_DIR}/${target}_port_lock.cmake)
  file(WRITE ${lock_script}
    "if(${target}_TESTS)\n"
    "  set_tests_properties(\${${target}_TESTS} PROPERTIES RESOURCE_LOCK corvellan_port_5931)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${lock_script})
else()
  set_tests_properties(${group_tests} PROPERTIES RESOURCE_LOCK corvellan_port_5931)
endif()
