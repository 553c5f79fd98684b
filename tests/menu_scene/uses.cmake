target_link_libraries(${target} PRIVATE corvellan_media)
