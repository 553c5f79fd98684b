# The front end's versus screens in this test program's own process, on an
# X server of its own, over the pictures, fonts and maps the build makes.
# Some cases run the program itself, one of them on a fixture map compiled
# as the build compiles the shipped ones.
target_link_libraries(${target} PRIVATE corvellan_screen_test_support corvellan_app)
add_dependencies(${target} maps art_content corvellan)
target_compile_definitions(${target} PRIVATE GAME_PROGRAM="$<TARGET_FILE:corvellan>")
# The network cases listen on the game's port 5931 or connect to it: each
# holds the machine's lock on the port while it does (support/game_port_lock.h),
# so the shares run side by side, and beside another ctest run.
