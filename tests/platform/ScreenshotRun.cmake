# Runs the program headless for a few frames with --screenshot and checks that a PNG of the shown
# frame's size (640 x 456 before the game shows anything) was written.
#   cmake -DZOO=<program> -DDISC=<baked disc> -DOUT=<png> -P ScreenshotRun.cmake
file(REMOVE ${OUT})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ZK_DISC_ROOT=${DISC} ZK_VI_HEADLESS=1 ${ZOO} --frames 30 --screenshot ${OUT}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the program ended with ${result}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "no screenshot written to ${OUT}")
endif()
file(READ ${OUT} header LIMIT 24 HEX)
if(NOT header MATCHES "^89504e470d0a1a0a0000000d49484452000002800000")
  message(FATAL_ERROR "not a 640-pixel-wide PNG: ${header}")
endif()
string(SUBSTRING ${header} 40 8 height)
if(NOT height STREQUAL "000001c8")
  message(FATAL_ERROR "the screenshot is not 456 lines high: ${height}")
endif()
