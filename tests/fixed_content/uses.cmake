# The content that the program loads by fixed names, decoded by the
# libraries the game reads it with, from the data/ folder the build makes.
target_link_libraries(${target} PRIVATE corvellan_media)
# The pictures are drawn by the build.
add_dependencies(${target} art_content)
