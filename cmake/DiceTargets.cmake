# Helpers that keep each folder's CMakeLists.txt to a line or two.
#
#   dice_library(NAME DIR folder DEPENDS lib... [LIBS external...] [UNITY_BATCH n])
#     One static library from every .cpp below the folder (recursively),
#     compiled in batches of DICE_UNITY_BATCH as the tests are (a name of
#     internal linkage is unique in its library).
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
#     (cmake/SharedHeaders.cmake), and its sources compile in batches of
#     DICE_UNITY_BATCH, each batch one unit (_dice_unity_batches below).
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
  cmake_parse_arguments(ARG "" "DIR;UNITY_BATCH" "DEPENDS;LIBS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  _dice_drop_nested_libraries(sources ${ARG_DIR} ${ARG_DIR})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} ${ARG_LIBS})
    dice_library_unity_batches(${name} "${ARG_UNITY_BATCH}")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS} ${ARG_LIBS})
  endif()
endfunction()

# UNITY_BATCH: the number of files in one unity batch of this executable,
# when DICE_UNITY_BATCH of its units would take more than a unit's memory
# (see _dice_unity_batches). SLOW_SUITES: a regular expression of the suites
# whose tests take many seconds each (they run real processes); each of their
# tests has a shuffled run of its own. SHARD_TESTS: the tests of one shuffled group, for an
# executable whose every test takes seconds (DICE_SHUFFLED_SHARD_TESTS).
function(dice_tests name)
  cmake_parse_arguments(ARG "" "DIR;SLOW_SUITES;SHARD_TESTS;UNITY_BATCH" "DEPENDS" ${ARGN})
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
  _dice_unity_batches(${name} "${ARG_UNITY_BATCH}")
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
# executable's list of tests after each link). A slow suite's test has a run
# of its own, or two of one repetition each when its kept time
# (tests/ctest-costs.txt) is over DICE_SHUFFLED_SPLIT_SECONDS.
set(DICE_SHUFFLED_SHARD_TESTS 20 CACHE STRING "Tests in one shuffled run of a test executable (whole suites)")
set(DICE_SHUFFLED_SLOW_WEIGHT 100 CACHE STRING "ctest cost of a slow test's own shuffled run while no time is measured for it")
set(DICE_SHUFFLED_SPLIT_SECONDS 100 CACHE STRING "A slow test kept at more seconds than this (tests/ctest-costs.txt) runs its shuffled repetitions as two runs")
function(_dice_shuffled_runs name slow_suites shard_tests)
  set(shards ${CMAKE_CURRENT_BINARY_DIR}/${name}_shuffled.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DTEST_EXECUTABLE=$<TARGET_FILE:${name}> -DTEST_NAME=${name}
            -DSHARD_TESTS=${shard_tests} -DOUT_FILE=${shards}
            -DSLOW_SUITES=${slow_suites} -DSLOW_WEIGHT=${DICE_SHUFFLED_SLOW_WEIGHT}
            -DCOSTS=${PROJECT_SOURCE_DIR}/tests/ctest-costs.txt -DSPLIT_SECONDS=${DICE_SHUFFLED_SPLIT_SECONDS}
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

# A library's or test executable's sources compile DICE_UNITY_BATCH at a
# time, each batch one unit: the sanitizer build spends most of a unit on the
# headers, templates and inline functions that the target's units share,
# which a batch compiles once for all its files. A batch includes the leading
# #include lines of all its files before the first file, so that no file's
# using-directive reaches the headers that a later file includes. The files
# of a batch share one translation unit: a name with internal linkage (in an
# anonymous namespace, `static`, a macro) is unique in its target, and a
# file that cannot share one gets SKIP_UNITY_BUILD_INCLUSION and compiles
# alone. A batch takes less memory than its files apart but more than any
# one of them (eight wire cross-checks together peak at 2.5 GB): a target of
# large units takes fewer to a batch (UNITY_BATCH). An edit recompiles its
# whole batch; 0 or 1 compiles each file alone.
#
# Only the header that opens a unit is compiled with nothing before it: of a
# library's batch, the first file's first header. A file that opens with its
# own header is put first, and the headers that open a library's units are
# listed in the global DICE_OPENING_HEADERS: the header check proves every
# other header by a unit of its own (cmake/HeaderCheck.cmake).
set(DICE_UNITY_BATCH 8 CACHE STRING "Sources of a library or test executable compiled as one unit (0 or 1: each alone)")
function(_dice_unity_batches name batch_size)
  cmake_parse_arguments(ARG "LIBRARY" "" "" ${ARGN})
  get_target_property(sources ${name} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT DICE_UNITY_BATCH GREATER 1 OR batch_size EQUAL 1)
    if(ARG_LIBRARY)
      foreach(source IN LISTS sources)
        _dice_leading_includes(${source} leading)
        _dice_note_opening_header("${leading}")
      endforeach()
    endif()
    return()
  endif()
  if(NOT batch_size OR batch_size GREATER DICE_UNITY_BATCH)
    set(batch_size ${DICE_UNITY_BATCH})
  endif()
  set(batches)
  set(members)
  set(count 0)
  foreach(source IN LISTS sources)
    get_source_file_property(skip ${source} SKIP_UNITY_BUILD_INCLUSION)
    if(skip)
      if(ARG_LIBRARY)
        _dice_leading_includes(${source} leading)
        _dice_note_opening_header("${leading}")
      endif()
      continue()
    endif()
    list(APPEND members ${source})
    list(LENGTH members count)
    if(count EQUAL batch_size)
      list(JOIN members "|" joined)
      list(APPEND batches "${joined}")
      set(members)
    endif()
  endforeach()
  if(members)
    list(JOIN members "|" joined)
    list(APPEND batches "${joined}")
  endif()
  set(index 0)
  foreach(batch IN LISTS batches)
    string(REPLACE "|" ";" files "${batch}")
    set(hoisted)
    set(bodies)
    foreach(file IN LISTS files)
      _dice_leading_includes(${file} leading)
      # A file that opens with its own header leads, so that header is proven.
      string(REGEX REPLACE "\\.cpp$" ".h" own ${file})
      file(RELATIVE_PATH own ${PROJECT_SOURCE_DIR} ${own})
      if(NOT opened AND leading MATCHES "^#include \"([^\"]+)\"" AND CMAKE_MATCH_1 STREQUAL own)
        set(opened TRUE)
        set(hoisted "${leading}${hoisted}")
      else()
        string(APPEND hoisted "${leading}")
      endif()
      # By its path from the repository root, as headers are: the batch's
      # text is then the same in every checkout (ccache's base_dir).
      file(RELATIVE_PATH included ${PROJECT_SOURCE_DIR} ${file})
      string(APPEND bodies "#include \"${included}\"\n")
      set_source_files_properties(${file} PROPERTIES HEADER_FILE_ONLY ON)
    endforeach()
    set(opened FALSE)
    if(ARG_LIBRARY)
      _dice_note_opening_header("${hoisted}")
    endif()
    set(unit ${CMAKE_CURRENT_BINARY_DIR}/${name}_unity/batch_${index}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "// Generated (cmake/DiceTargets.cmake): one unity batch of ${name}.\n${hoisted}\n${bodies}" @ONLY)
    target_sources(${name} PRIVATE ${unit})
    math(EXPR index "${index} + 1")
  endforeach()
endfunction()

# A library's sources in unity batches (see _dice_unity_batches); app_lib,
# which is not made by dice_library, calls it too.
function(dice_library_unity_batches name batch_size)
  _dice_unity_batches(${name} "${batch_size}" LIBRARY)
endfunction()

# Adds the project header that `text` (a unit's leading includes) opens
# with to DICE_OPENING_HEADERS: that unit compiles it with nothing before it.
function(_dice_note_opening_header text)
  if(text MATCHES "^#include \"([^\"]+)\"")
    set_property(GLOBAL APPEND PROPERTY DICE_OPENING_HEADERS ${CMAKE_MATCH_1})
  endif()
endfunction()

# The #include lines that open `file`, up to its first other line (comments
# and blank lines aside): those are included at namespace scope and under no
# condition, so a batch may include them first.
function(_dice_leading_includes file out)
  file(STRINGS ${file} lines)
  get_filename_component(dir ${file} DIRECTORY)
  set(text)
  foreach(line IN LISTS lines)
    if(line MATCHES "^#include <")
      string(APPEND text "${line}\n")
    elseif(line MATCHES "^#include \"([^\"]+)\"")
      # A name beside the file is found from the batch by its path from the root.
      if(EXISTS ${dir}/${CMAKE_MATCH_1})
        file(RELATIVE_PATH beside ${PROJECT_SOURCE_DIR} ${dir}/${CMAKE_MATCH_1})
        string(APPEND text "#include \"${beside}\"\n")
      else()
        string(APPEND text "${line}\n")
      endif()
    elseif(line MATCHES "^[ \t]*(//.*)?$" OR line MATCHES "^#pragma ")
      continue()
    else()
      break()
    endif()
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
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
  if(NOT DICE_BUILD_BENCH)
    # DICE_COMPILE_BENCH: the sources compile against everything they use,
    # without the executables (half a gigabyte each under the sanitizers).
    add_library(${name} OBJECT ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
