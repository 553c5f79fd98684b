# The program and the tests read their content from a data/ folder in the
# build folder, never from the checkout: it holds a link to every checked-in
# file under data/ beside the files that the build makes (maps, pictures,
# sounds, music) and the save games that play writes. Folders are real, so
# what is written there stays in the build folder; three build folders never
# share a file and a read-only checkout builds.
set(CORVELLAN_DATA_DIR ${CMAKE_BINARY_DIR}/data)

# Links whose checked-in file has gone are removed, so the game does not
# find content that is no longer shipped.
file(GLOB_RECURSE existing_links LIST_DIRECTORIES false ${CORVELLAN_DATA_DIR}/*)
foreach(link ${existing_links})
  if(IS_SYMLINK ${link} AND NOT EXISTS ${link})
    file(REMOVE ${link})
  endif()
endforeach()

file(GLOB_RECURSE checked_in_content LIST_DIRECTORIES false CONFIGURE_DEPENDS
     RELATIVE ${CMAKE_SOURCE_DIR}/data ${CMAKE_SOURCE_DIR}/data/*)
foreach(relative ${checked_in_content})
  get_filename_component(name ${relative} NAME)
  if(name MATCHES "^\\.")
    continue()
  endif()
  get_filename_component(folder ${CORVELLAN_DATA_DIR}/${relative} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/data/${relative} ${CORVELLAN_DATA_DIR}/${relative} SYMBOLIC)
endforeach()

# The folders that play writes into.
file(MAKE_DIRECTORY ${CORVELLAN_DATA_DIR}/savegames/versus ${CORVELLAN_DATA_DIR}/savegames/campaign)
