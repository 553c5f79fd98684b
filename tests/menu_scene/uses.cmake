# The scene's logic and sound, without a display; the harness only for its
# waiting on what happens in real time.
target_link_libraries(${target} PRIVATE corvellan_screen_test_support)
