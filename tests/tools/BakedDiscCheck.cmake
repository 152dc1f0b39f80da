# The baked sample disc holds the sample map as a binary property file, with the values authored
# in its XML (enumerated ones by name), and packed into the sample package.
#   cmake -DPMPTOOL=<tool> -DDISC=<baked folder> -DWORK=<folder> -P BakedDiscCheck.cmake
set(map ${DISC}/data/Config/SampleDisc.pmp)
set(package ${DISC}/data/Wii/SampleDisc.pkg)
foreach(file ${map} ${package})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is not on the baked disc")
  endif()
endforeach()
file(READ ${map} magic LIMIT 8 HEX)
if(NOT magic STREQUAL "5a4b42494e415259")
  message(FATAL_ERROR "${map} is not in the binary form")
endif()
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PMPTOOL} --keys ${DISC}/data/Properties/PropertyKeys.xml ${map} ${WORK}/SampleDisc.xml
  RESULT_VARIABLE result)
file(READ ${WORK}/SampleDisc.xml text)
foreach(authored "<Property name=\"IntValue\" type=\"int\" val=\"1\" />"
    "<Property name=\"HabitatSource\" type=\"eDataSource\" val=\"Family\" />")
  string(FIND "${text}" "${authored}" found)
  if(NOT result EQUAL 0 OR found EQUAL -1)
    message(FATAL_ERROR "${map} does not hold the authored value ${authored}")
  endif()
endforeach()
file(STRINGS ${package} names REGEX "Config/SampleDisc.pmp")
if(NOT names)
  message(FATAL_ERROR "${package} does not hold Config/SampleDisc.pmp")
endif()
