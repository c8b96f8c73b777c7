# Draws the art again into a scratch folder and compares it with the files
# kept in the ART folder (launcher/res):
#
#   cmake -DDRAW="emulator;...;draw_launch_art.exe" -DART=folder -DSCRATCH=folder -P check_art.cmake
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${DRAW} ${SCRATCH} RESULT_VARIABLE drawn)
if(NOT drawn EQUAL 0)
  message(FATAL_ERROR "draw_launch_art failed: ${drawn}")
endif()
foreach(art launch.bmp dlaunch.ico gamepad.ico globe.ico)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                  ${ART}/${art} ${SCRATCH}/${art}
                  RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "${art} is not what draw_launch_art.cpp draws: "
                        "run it again (see the top of the file)")
  endif()
endforeach()
message(STATUS "the art is what draw_launch_art.cpp draws")
