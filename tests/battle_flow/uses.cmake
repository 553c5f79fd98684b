# The battle screen's states in this test program's own process, on an X
# server of its own with real input, over the content the build makes.
target_link_libraries(${target} PRIVATE corvellan_screen_test_support corvellan_app)
add_dependencies(${target} maps art_content sound_content)
