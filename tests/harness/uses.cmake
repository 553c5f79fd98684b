# The screen tests' process runner is checked here too.
target_link_libraries(${target} PRIVATE corvellan_screen_test_support)
