# The pictures, sounds and music are made by scripts at build time, into the
# build folder's data/ (never the checkout). Each generator is one command
# that takes "--out <data folder> --manifest <file>", writes its files and
# then the manifest: the list of the files it made, one relative path a line.
# The manifest is the output that the build tracks, so a generator runs again
# only when one of its inputs changes.
#
# A second build folder (the sanitizer build, say) need not make the content
# again: configured with CORVELLAN_CONTENT_FROM=<other build folder>, it links
# every file that the other build's manifests list instead, after that build
# has made them.
include_guard(GLOBAL)

set(CORVELLAN_CONTENT_FROM "" CACHE PATH
    "Link the generated pictures, sounds and music of this build folder instead of making them")

find_program(CORVELLAN_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT CORVELLAN_SYSTEM_PYTHON)
  message(FATAL_ERROR "The content scripts need Debian's /usr/bin/python3 (with python3-cairo)")
endif()

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/content)

# corvellan_generated_content(<name> COMMAND <command...> DEPENDS <files...>)
# adds the target <name>_content, built by default, and returns the manifest's
# path in <name>_MANIFEST.
function(corvellan_generated_content name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "COMMAND;DEPENDS")
  # Worked out here, not in a variable of this file: the file is read once,
  # in the first folder that includes it, and a variable set there is not
  # seen by the other folders that call this function.
  set(manifest ${CMAKE_BINARY_DIR}/content/${name}.manifest)
  if(CORVELLAN_CONTENT_FROM)
    set(source_manifest ${CORVELLAN_CONTENT_FROM}/content/${name}.manifest)
    add_custom_command(OUTPUT ${manifest}
      COMMAND ${CORVELLAN_SYSTEM_PYTHON} -B ${CMAKE_SOURCE_DIR}/tools/link_content.py
              --from ${CORVELLAN_CONTENT_FROM}/data --source-manifest ${source_manifest}
              --out ${CORVELLAN_DATA_DIR} --manifest ${manifest}
      DEPENDS ${source_manifest} ${CMAKE_SOURCE_DIR}/tools/link_content.py
      COMMENT "Linking the ${name} content of ${CORVELLAN_CONTENT_FROM}"
      VERBATIM)
  else()
    add_custom_command(OUTPUT ${manifest}
      COMMAND ${ARG_COMMAND} --out ${CORVELLAN_DATA_DIR} --manifest ${manifest}
      DEPENDS ${ARG_DEPENDS}
      COMMENT "Making the ${name} content"
      VERBATIM)
  endif()
  add_custom_target(${name}_content ALL DEPENDS ${manifest})
  set(${name}_MANIFEST ${manifest} PARENT_SCOPE)
endfunction()
