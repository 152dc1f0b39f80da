# Bakes a disc folder from its authored text form: every file is copied, except the manifest and
# what the manifest names, which is baked instead (see docs/sample-disc.md):
#   pmp SOURCE TARGET        the XML property file SOURCE converted to the binary TARGET by pmptool
#   pkg TARGET LIST ROOT     the package TARGET packed by pkgtool from LIST, members under ROOT
#   keys SOURCE              the property-keys file that declares data-only keys for every pmp line
#   movie TARGET OPTIONS...  the movie TARGET written by movietool with OPTIONS (a generated pattern)
#   tpl FORMAT SOURCE TARGET the PNG image or pattern file SOURCE baked to the texture TARGET by textool
#   hkx SOURCE TARGET        the XML scene description SOURCE written as the scene file TARGET by
#                            scenetool
#   uimovie SOURCE TARGET    the XML movie description SOURCE baked to the movie TARGET by uimovietool
#   uistrings SOURCE TARGET  the XML string table SOURCE baked to the string table TARGET by
#                            uistringtool
#   glyphs PIXELS TARGET     the user-interface font (ZK_UI_FONT, DejaVu Sans) baked at PIXELS into
#                            the glyph file TARGET by uiglyphtool, its licence copied beside it
#   bnk SOURCE TARGET        the XML sound bank SOURCE baked to the bank TARGET by soundbanktool
# SOURCE and LIST are paths in the authored folder; TARGET and ROOT in the baked one, so packages
# take baked files. The target <name> builds the whole baked folder.
#   zk_add_disc(<name> SOURCE <folder> OUTPUT <folder> MANIFEST <file>)
set(ZK_UI_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "The font movies' text is baked from")
set(ZK_UI_FONT_LICENSE /usr/share/doc/fonts-dejavu-core/copyright CACHE FILEPATH "The licence of ZK_UI_FONT")
function(zk_add_disc name)
  cmake_parse_arguments(ARG "" "SOURCE;OUTPUT;MANIFEST" "" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_MANIFEST})
  file(STRINGS ${ARG_MANIFEST} lines)
  set(baked_sources ${ARG_MANIFEST})
  set(outputs)
  set(keys_options)
  set(keys_file)
  foreach(line ${lines})
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    separate_arguments(words UNIX_COMMAND "${line}")
    list(GET words 0 verb)
    list(LENGTH words count)
    if(verb STREQUAL "keys" AND count EQUAL 2)
      list(GET words 1 source)
      set(keys_file ${ARG_SOURCE}/${source})
      set(keys_options --keys ${keys_file})
    elseif(verb STREQUAL "pmp" AND count EQUAL 3)
      list(GET words 1 source)
      list(GET words 2 target)
      get_filename_component(folder ${ARG_OUTPUT}/${target} DIRECTORY)
      add_custom_command(OUTPUT ${ARG_OUTPUT}/${target}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND pmptool ${keys_options} ${ARG_SOURCE}/${source} ${ARG_OUTPUT}/${target}
        DEPENDS pmptool ${ARG_SOURCE}/${source} ${keys_file}
        COMMENT "Baking ${target}")
      list(APPEND baked_sources ${ARG_SOURCE}/${source})
      list(APPEND outputs ${ARG_OUTPUT}/${target})
    elseif(verb STREQUAL "tpl" AND count EQUAL 4)
      list(GET words 1 format)
      list(GET words 2 source)
      list(GET words 3 target)
      get_filename_component(folder ${ARG_OUTPUT}/${target} DIRECTORY)
      add_custom_command(OUTPUT ${ARG_OUTPUT}/${target}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND textool ${format} ${ARG_SOURCE}/${source} ${ARG_OUTPUT}/${target}
        DEPENDS textool ${ARG_SOURCE}/${source}
        COMMENT "Baking ${target}")
      list(APPEND baked_sources ${ARG_SOURCE}/${source})
      list(APPEND outputs ${ARG_OUTPUT}/${target})
    elseif(verb STREQUAL "hkx" AND count EQUAL 3)
      list(GET words 1 source)
      list(GET words 2 target)
      get_filename_component(folder ${ARG_OUTPUT}/${target} DIRECTORY)
      add_custom_command(OUTPUT ${ARG_OUTPUT}/${target}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND scenetool ${ARG_SOURCE}/${source} ${ARG_OUTPUT}/${target}
        DEPENDS scenetool ${ARG_SOURCE}/${source}
        COMMENT "Writing ${target}")
      list(APPEND baked_sources ${ARG_SOURCE}/${source})
      list(APPEND outputs ${ARG_OUTPUT}/${target})
    elseif((verb STREQUAL "uimovie" OR verb STREQUAL "uistrings" OR verb STREQUAL "bnk") AND count EQUAL 3)
      list(GET words 1 source)
      list(GET words 2 target)
      if(verb STREQUAL "uimovie")
        set(tool uimovietool)
      elseif(verb STREQUAL "bnk")
        set(tool soundbanktool)
      else()
        set(tool uistringtool)
      endif()
      get_filename_component(folder ${ARG_OUTPUT}/${target} DIRECTORY)
      add_custom_command(OUTPUT ${ARG_OUTPUT}/${target}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${tool} ${ARG_SOURCE}/${source} ${ARG_OUTPUT}/${target}
        DEPENDS ${tool} ${ARG_SOURCE}/${source}
        COMMENT "Baking ${target}")
      list(APPEND baked_sources ${ARG_SOURCE}/${source})
      list(APPEND outputs ${ARG_OUTPUT}/${target})
    elseif(verb STREQUAL "glyphs" AND count EQUAL 3)
      list(GET words 1 pixels)
      list(GET words 2 target)
      get_filename_component(folder ${ARG_OUTPUT}/${target} DIRECTORY)
      add_custom_command(OUTPUT ${ARG_OUTPUT}/${target} ${folder}/DejaVuSans-LICENSE.txt
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND uiglyphtool ${ZK_UI_FONT} ${pixels} ${ARG_OUTPUT}/${target}
        COMMAND ${CMAKE_COMMAND} -E copy ${ZK_UI_FONT_LICENSE} ${folder}/DejaVuSans-LICENSE.txt
        DEPENDS uiglyphtool ${ZK_UI_FONT}
        COMMENT "Baking ${target}")
      list(APPEND outputs ${ARG_OUTPUT}/${target} ${folder}/DejaVuSans-LICENSE.txt)
    elseif(verb STREQUAL "pkg" AND count EQUAL 4)
      list(GET words 1 target)
      list(GET words 2 list)
      list(GET words 3 root)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_SOURCE}/${list})
      file(STRINGS ${ARG_SOURCE}/${list} members)
      set(member_files)
      foreach(member ${members})
        string(STRIP "${member}" member)
        if(NOT member STREQUAL "" AND NOT member MATCHES "^#")
          separate_arguments(member_words UNIX_COMMAND "${member}")
          list(GET member_words 0 member_path)
          list(APPEND member_files ${ARG_OUTPUT}/${root}/${member_path})
        endif()
      endforeach()
      get_filename_component(folder ${ARG_OUTPUT}/${target} DIRECTORY)
      add_custom_command(OUTPUT ${ARG_OUTPUT}/${target}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND pkgtool ${ARG_OUTPUT}/${target} ${ARG_OUTPUT}/${root} ${ARG_SOURCE}/${list}
        DEPENDS pkgtool ${ARG_SOURCE}/${list} ${member_files}
        COMMENT "Packing ${target}")
      list(APPEND baked_sources ${ARG_SOURCE}/${list})
      list(APPEND outputs ${ARG_OUTPUT}/${target})
    elseif(verb STREQUAL "movie" AND count GREATER 2)
      list(GET words 1 target)
      list(SUBLIST words 2 -1 options)
      get_filename_component(folder ${ARG_OUTPUT}/${target} DIRECTORY)
      add_custom_command(OUTPUT ${ARG_OUTPUT}/${target}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND movietool ${options} ${ARG_OUTPUT}/${target}
        DEPENDS movietool ${ARG_MANIFEST}
        COMMENT "Making ${target}")
      list(APPEND outputs ${ARG_OUTPUT}/${target})
    else()
      message(FATAL_ERROR "${ARG_MANIFEST}: cannot read the line \"${line}\"")
    endif()
  endforeach()

  file(GLOB_RECURSE authored CONFIGURE_DEPENDS RELATIVE ${ARG_SOURCE} ${ARG_SOURCE}/*)
  foreach(file ${authored})
    if(NOT ${ARG_SOURCE}/${file} IN_LIST baked_sources)
      get_filename_component(folder ${ARG_OUTPUT}/${file} DIRECTORY)
      add_custom_command(OUTPUT ${ARG_OUTPUT}/${file}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ARG_SOURCE}/${file} ${ARG_OUTPUT}/${file}
        DEPENDS ${ARG_SOURCE}/${file})
      list(APPEND outputs ${ARG_OUTPUT}/${file})
    endif()
  endforeach()
  add_custom_target(${name} ALL DEPENDS ${outputs})
endfunction()
