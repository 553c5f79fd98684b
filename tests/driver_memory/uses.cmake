# A program that draws through every way the game hands pictures to OpenGL,
# run by the test under memcheck (valgrind), whose reports also cover the
# driver's own code, which the sanitizers do not see into.
add_executable(corvellan_drawing_under_memcheck ${CMAKE_CURRENT_LIST_DIR}/drawing/main.cpp)
target_link_libraries(corvellan_drawing_under_memcheck PRIVATE corvellan_rendering)
# Its own code carries debug information in every build, also in one without
# it, so that the test also holds that memcheck reads what this build's
# compiler writes: the game built with debug information must be readable.
target_compile_options(corvellan_drawing_under_memcheck PRIVATE -g)
add_dependencies(${target} corvellan_drawing_under_memcheck)
find_program(CORVELLAN_VALGRIND_PROGRAM valgrind REQUIRED)
target_link_libraries(${target} PRIVATE corvellan_screen_test_support)
target_compile_definitions(${target} PRIVATE
  DRAWING_PROGRAM="$<TARGET_FILE:corvellan_drawing_under_memcheck>"
  VALGRIND_PROGRAM="${CORVELLAN_VALGRIND_PROGRAM}"
  MEMCHECK_SUPPRESSIONS="${CMAKE_CURRENT_LIST_DIR}/loader.supp")
