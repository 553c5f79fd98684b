# The front-end screens in this test program's own process, on an X server
# of its own, driven frame by frame with injected events, on the pictures
# and music the build makes; and the program itself, driven by mouse and
# keys on a server of its own.
target_link_libraries(${target} PRIVATE corvellan_screen_test_support corvellan_app)
add_dependencies(${target} art_content sound_content corvellan)
target_compile_definitions(${target} PRIVATE GAME_PROGRAM="$<TARGET_FILE:corvellan>")
