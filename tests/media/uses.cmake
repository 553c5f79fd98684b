# The media layer and the program's start-up and loop, in this test
# program's own process, on an X server of its own (InProcessDisplay).
target_link_libraries(${target} PRIVATE corvellan_screen_test_support corvellan_app)

# The OpenGL confinement test reads, with nm, which OpenGL functions the
# game's objects need: the lists of the objects built from code/rendering
# and of those built from the rest of code/, the program's own included.
find_program(CORVELLAN_NM_PROGRAM nm REQUIRED)
set(rendering_objects "$<TARGET_OBJECTS:corvellan_rendering>")
set(outside_objects "$<TARGET_OBJECTS:corvellan_core>;$<TARGET_OBJECTS:corvellan_media>;$<TARGET_OBJECTS:corvellan_screens>;$<TARGET_OBJECTS:corvellan_app>;$<TARGET_OBJECTS:corvellan>")
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/rendering_objects.txt
  CONTENT "$<JOIN:${rendering_objects},\n>\n")
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/objects_outside_rendering.txt
  CONTENT "$<JOIN:${outside_objects},\n>\n")
target_compile_definitions(${target} PRIVATE
  CORVELLAN_NM_PROGRAM="${CORVELLAN_NM_PROGRAM}"
  CORVELLAN_RENDERING_OBJECTS="${CMAKE_CURRENT_BINARY_DIR}/rendering_objects.txt"
  CORVELLAN_OBJECTS_OUTSIDE_RENDERING="${CMAKE_CURRENT_BINARY_DIR}/objects_outside_rendering.txt")
# The program's own objects are read too, so they are built first.
add_dependencies(${target} corvellan)
