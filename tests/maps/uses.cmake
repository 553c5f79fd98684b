# The ends of the shipped maps' rivers and roads are judged by the battle
# view's joins of their pictures.
target_link_libraries(${target} PRIVATE corvellan_screens)
