target_link_libraries(${target} PRIVATE corvellan_screens)
# Reads the shipped maps that the build makes.
add_dependencies(${target} maps)
