# The scene drawn on an X server of this test program's own, with fixture
# pictures, and the shipped backdrop run through the GUI root.
target_link_libraries(${target} PRIVATE corvellan_screen_test_support)
add_dependencies(${target} art_content sound_content)
