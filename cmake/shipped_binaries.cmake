# The shipped Windows binaries are built by a build of their own inside the
# win32 build tree (build/win32/shipped), with the win32-thread-model
# compilers; the tests, built with the posix-thread-model compilers that
# GoogleTest needs, load them at run time.
#
# Each folder of the Windows half builds its shipped binary when
# TOLVANE_SHIPPED_BUILD is on, and otherwise names it with
# shipped_binary(folder/name); add_shipped_build() then sets up the inner
# build and an import test for every binary named. place_shipped_binary()
# and place_beside() copy a shipped binary, or the file of a target of this
# build, beside the test programs that load it, or into a folder of its own.
include(ExternalProject)

set(TOLVANE_SHIPPED_DIR ${CMAKE_BINARY_DIR}/shipped)

# Names a shipped binary by its folder in the source tree and file name, as
# the inner build places it (transport/udp/DRELKUDP.dll).
function(shipped_binary binary)
  set_property(GLOBAL APPEND PROPERTY TOLVANE_SHIPPED_BINARIES ${binary})
endfunction()

# Copies a shipped binary into the current build folder, beside the test
# programs there (or into the folder DESTINATION names), whenever it changes;
# `target` gets it before it is built.
function(place_shipped_binary target binary)
  cmake_parse_arguments(PLACE "" "DESTINATION" "" ${ARGN})
  get_filename_component(name ${binary} NAME)
  placed_copy(${target} ${name} "${PLACE_DESTINATION}"
    ${TOLVANE_SHIPPED_DIR}/${binary} "shipped;${TOLVANE_SHIPPED_DIR}/${binary}"
    "Placing the shipped ${name}")
endfunction()

# Copies the file of a target built elsewhere beside the test program
# `target` (or into the folder DESTINATION names), under `name`, whenever it
# changes.
function(place_beside target source name)
  cmake_parse_arguments(PLACE "" "DESTINATION" "" ${ARGN})
  placed_copy(${target} ${name} "${PLACE_DESTINATION}"
    $<TARGET_FILE:${source}> ${source} "Placing ${name} for ${target}")
endfunction()

function(placed_copy target name destination file dependencies comment)
  if(NOT destination)
    set(destination ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set(copy ${destination}/${name})
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${destination}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${copy}
    DEPENDS ${dependencies}
    COMMENT ${comment})
  string(MAKE_C_IDENTIFIER "place_${target}_${name}" place)
  add_custom_target(${place} DEPENDS ${copy})
  add_dependencies(${target} ${place})
endfunction()

function(add_shipped_build)
  get_property(binaries GLOBAL PROPERTY TOLVANE_SHIPPED_BINARIES)
  set(byproducts)
  foreach(binary IN LISTS binaries)
    list(APPEND byproducts ${TOLVANE_SHIPPED_DIR}/${binary})
  endforeach()

  ExternalProject_Add(shipped
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${TOLVANE_SHIPPED_DIR}
    CMAKE_GENERATOR Ninja
    CMAKE_ARGS
      -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/i686-w64-mingw32-win32.cmake
      -DCMAKE_BUILD_TYPE=Release
      -DTOLVANE_SHIPPED_BUILD=ON
      -DTOLVANE_TESTS=OFF
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${byproducts}
  )

  # Each binary's imports against the allowlist kept beside its sources (the
  # binary's name with ".imports").
  if(NOT TOLVANE_TESTS)
    return()
  endif()
  find_program(TOLVANE_OBJDUMP i686-w64-mingw32-objdump REQUIRED)
  foreach(binary IN LISTS binaries)
    get_filename_component(folder ${binary} DIRECTORY)
    get_filename_component(name ${binary} NAME)
    add_test(NAME shipped.imports.${name}
      COMMAND sh ${CMAKE_SOURCE_DIR}/cmake/check-imports.sh ${TOLVANE_OBJDUMP}
              ${TOLVANE_SHIPPED_DIR}/${binary}
              ${CMAKE_SOURCE_DIR}/${folder}/${name}.imports)
  endforeach()
endfunction()
