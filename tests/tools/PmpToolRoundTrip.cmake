# XML -> binary -> XML -> binary with the pmp tool: both binary files are the same bytes, both XML
# files the same text, and the binary form begins with its magic. KEYS, when given, is the
# property-keys file passed to every conversion; EXPECT, when given, is the text the first XML file
# must be (an input in the saver's own layout is its own EXPECT: no value was lost on the way).
#   cmake -DPMPTOOL=<tool> -DINPUT=<xml> [-DKEYS=<xml>] [-DEXPECT=<xml>] -DWORK=<folder>
#     -P PmpToolRoundTrip.cmake
set(keys)
if(KEYS)
  set(keys --keys ${KEYS})
endif()
function(convert from to)
  execute_process(COMMAND ${PMPTOOL} ${keys} ${from} ${to} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "pmptool ${from} ${to} failed")
  endif()
endfunction()

file(MAKE_DIRECTORY ${WORK})
convert(${INPUT} ${WORK}/first.pmp)
convert(${WORK}/first.pmp ${WORK}/first.xml)
convert(${WORK}/first.xml ${WORK}/second.pmp)
convert(${WORK}/second.pmp ${WORK}/second.xml)
file(READ ${WORK}/first.pmp magic LIMIT 8 HEX)
if(NOT magic STREQUAL "5a4b42494e415259")
  message(FATAL_ERROR "first.pmp does not begin with ZKBINARY")
endif()
function(same a b)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${a} ${b} RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${a} and ${b} differ")
  endif()
endfunction()
same(${WORK}/first.pmp ${WORK}/second.pmp)
same(${WORK}/first.xml ${WORK}/second.xml)
# The values, not the layout: a space before an element's closing ">" is the writer's business.
if(EXPECT)
  file(READ ${EXPECT} expected)
  file(READ ${WORK}/first.xml actual)
  string(REPLACE " >" ">" expected "${expected}")
  string(REPLACE " >" ">" actual "${actual}")
  if(NOT expected STREQUAL actual)
    message(FATAL_ERROR "${WORK}/first.xml does not hold what ${EXPECT} holds")
  endif()
endif()
