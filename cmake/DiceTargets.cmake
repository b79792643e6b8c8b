# Helpers that keep each folder's CMakeLists.txt to a line or two.
#
#   dice_library(NAME DIR folder DEPENDS lib... [LIBS external...])
#     One static library from every .cpp below the folder (recursively).
#     Headers are included by their path from the repository root,
#     e.g. #include "core/registry/CommonServiceFactory.h".
#
#   dice_tests(NAME SOURCES_DIR dir DEPENDS lib...)
#     One GoogleTest executable from every .cpp below tests/<dir>, with
#     each test registered in CTest, and every test once more in a shuffled,
#     repeated run of its group of suites (NAME.shuffled_<n>, see
#     _dice_shuffled_runs below). Its main (tests/main/) resets
#     process-wide state around every test; executables that use the
#     services or view-model framework library also get that layer's reset.
#     The headers most of its sources include are precompiled
#     (cmake/SharedHeaders.cmake).
#
#   dice_bench(NAME SOURCES file... DEPENDS lib...)

include(${CMAKE_CURRENT_LIST_DIR}/SharedHeaders.cmake)

# Drops from `sources_var` the files below sub-folders of `dir` that are
# libraries of their own (a CMakeLists.txt in `library_root`/<sub-folder>):
# games/lobby is its own library inside games/, and so are its tests.
function(_dice_drop_nested_libraries sources_var dir library_root)
  file(GLOB_RECURSE nested RELATIVE ${library_root} CONFIGURE_DEPENDS ${library_root}/*/CMakeLists.txt)
  set(kept ${${sources_var}})
  foreach(marker IN LISTS nested)
    get_filename_component(sub ${marker} DIRECTORY)
    list(FILTER kept EXCLUDE REGEX "^${dir}/${sub}/")
  endforeach()
  set(${sources_var} ${kept} PARENT_SCOPE)
endfunction()

function(dice_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPENDS;LIBS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  _dice_drop_nested_libraries(sources ${ARG_DIR} ${ARG_DIR})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} ${ARG_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS} ${ARG_LIBS})
  endif()
endfunction()

# SLOW_SUITES: a regular expression of the suites whose tests take many
# seconds each (they run real processes); each of their tests has a shuffled
# run of its own. SHARD_TESTS: the tests of one shuffled group, for an
# executable whose every test takes seconds (DICE_SHUFFLED_SHARD_TESTS).
function(dice_tests name)
  cmake_parse_arguments(ARG "" "DIR;SLOW_SUITES;SHARD_TESTS" "DEPENDS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  file(RELATIVE_PATH tested_folder ${PROJECT_SOURCE_DIR}/tests ${ARG_DIR})
  if(NOT tested_folder MATCHES "^\\.\\." AND IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${tested_folder})
    _dice_drop_nested_libraries(sources ${ARG_DIR} ${PROJECT_SOURCE_DIR}/${tested_folder})
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} $<TARGET_OBJECTS:dice_test_main>)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} core GTest::gtest GTest::gmock)
  _dice_uses(uses_services services ${ARG_DEPENDS})
  if(uses_services)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:dice_test_reset_services>)
  endif()
  _dice_uses(uses_ui ui_framework ${ARG_DEPENDS})
  if(uses_ui)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:dice_test_reset_ui>)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  dice_precompile_shared_headers(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 300)
  if(NOT ARG_SHARD_TESTS)
    set(ARG_SHARD_TESTS ${DICE_SHUFFLED_SHARD_TESTS})
  endif()
  _dice_shuffled_runs(${name} "${ARG_SLOW_SUITES}" ${ARG_SHARD_TESTS})
endfunction()

# ctest runs one process per test, which hides a test that leans on state
# another left behind: every test runs once more shuffled and twice over in
# one process (the seed is printed on failure), as NAME.shuffled_<n>, each a
# group of whole suites of about DICE_SHUFFLED_SHARD_TESTS tests, so that the
# groups run in parallel (cmake/ShuffledShards.cmake makes them from the
# executable's list of tests after each link).
set(DICE_SHUFFLED_SHARD_TESTS 20 CACHE STRING "Tests in one shuffled run of a test executable (whole suites)")
set(DICE_SHUFFLED_SLOW_WEIGHT 100 CACHE STRING "ctest cost of a slow test's own shuffled run while no time is measured for it")
function(_dice_shuffled_runs name slow_suites shard_tests)
  set(shards ${CMAKE_CURRENT_BINARY_DIR}/${name}_shuffled.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DTEST_EXECUTABLE=$<TARGET_FILE:${name}> -DTEST_NAME=${name}
            -DSHARD_TESTS=${shard_tests} -DOUT_FILE=${shards}
            -DSLOW_SUITES=${slow_suites} -DSLOW_WEIGHT=${DICE_SHUFFLED_SLOW_WEIGHT}
            -P ${PROJECT_SOURCE_DIR}/cmake/ShuffledShards.cmake
    BYPRODUCTS ${shards}
    VERBATIM)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${name}_shuffled_include.cmake)
  file(WRITE ${include}
    "if(EXISTS [==[${shards}]==])\n"
    "  include([==[${shards}]==])\n"
    "else()\n"
    "  add_test([=[${name}.shuffled_NOT_BUILT]=] [=[${name}.shuffled_NOT_BUILT]=])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

# Sets `out` to TRUE when `lib` is among `targets` or what they link, recursively.
function(_dice_uses out lib)
  set(found FALSE)
  foreach(t IN LISTS ARGN)
    if(t STREQUAL lib)
      set(found TRUE)
    elseif(TARGET ${t})
      get_target_property(type ${t} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(links ${t} INTERFACE_LINK_LIBRARIES)
      else()
        get_target_property(links ${t} LINK_LIBRARIES)
      endif()
      if(links)
        _dice_uses(sub ${lib} ${links})
        if(sub)
          set(found TRUE)
        endif()
      endif()
    endif()
    if(found)
      break()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(dice_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
