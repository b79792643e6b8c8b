# Run after each test executable is linked (cmake -P): lists its tests and
# writes the CTest file of its shuffled runs, one per group of whole suites.
#
#   cmake -DTEST_EXECUTABLE=... -DTEST_NAME=... -DSHARD_TESTS=n -DOUT_FILE=...
#         [-DSLOW_SUITES=regex -DSLOW_WEIGHT=n -DCOSTS=file -DSPLIT_SECONDS=s]
#         -P ShuffledShards.cmake
#
# A shuffled run puts every test of its suites in a random order and runs
# them twice in one process, so a test that leans on state another test left
# behind (or on running first) fails. One run of a whole executable holds the
# test phase for minutes; groups of suites of about SHARD_TESTS tests each run
# in parallel instead. A suite stays whole in one group: its tests share
# fixtures and helpers, the likeliest place for leaked state. The groups are
# made from the executable's own list at every link, so a new suite joins a
# group without a list kept by hand, and together they hold every suite.
# A test of a suite that matches SLOW_SUITES (the terminal's online suites,
# which start a server and clients and play real turns, up to minutes each)
# has a shuffled run of its own, NAME.shuffled.Suite.Test, still repeated in
# one process: grouped, the longest of them held the test phase for twice
# their sum. Their state lives in the processes they start, not in the test
# process a group would share. Named by the test, the run keeps its measured
# cost from one run to the next (scripts/test seeds ctest's costs), so the
# longest starts first. A slow test whose kept time (COSTS, the file
# scripts/test-costs writes) is over SPLIT_SECONDS runs its two repetitions
# as two runs, NAME.shuffled.Suite.Test_1 and _2, each a process of its own:
# twice over in one process it alone held the test phase for over five
# minutes. Each repetition still starts its own server, clients and folders,
# which is where such a test keeps its state.

if(NOT EXISTS "${TEST_EXECUTABLE}")
  message(FATAL_ERROR "No test executable at ${TEST_EXECUTABLE}")
endif()

execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${errors}")
endif()

# The listing: "Suite." at the start of a line (a typed or parameterised suite
# adds a comment after it), then each test indented by two spaces.
# Comments after a name (type and parameter values) are dropped first: their
# brackets and semicolons would split CMake's lists.
string(REGEX REPLACE "  *#[^\n]*" "" listing "${listing}")
string(REGEX REPLACE "[][;]" "_" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(current "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ]+)\\.$")
    set(current "${CMAKE_MATCH_1}")
    if(current MATCHES "^DISABLED_")
      set(current "")
    else()
      list(APPEND suites "${current}")
      set(count_${current} 0)
    endif()
  elseif(line MATCHES "^  ([^ ]+)" AND NOT current STREQUAL "")
    set(test "${CMAKE_MATCH_1}")  # the next MATCHES clears CMAKE_MATCH_1
    if(NOT test MATCHES "^DISABLED_")
      math(EXPR count_${current} "${count_${current}} + 1")
      list(APPEND tests_of_${current} "${test}")
    endif()
  endif()
endforeach()

if(NOT DEFINED SLOW_WEIGHT)
  set(SLOW_WEIGHT 1)
endif()

# The kept time of each test, in seconds ("Suite.Test runs seconds" lines).
if(COSTS AND EXISTS "${COSTS}")
  file(STRINGS "${COSTS}" kept REGEX "^[^ ]+ [0-9]+ [0-9.]+$")
  foreach(line IN LISTS kept)
    string(REPLACE " " ";" fields "${line}")
    list(GET fields 0 kept_name)
    list(GET fields 2 kept_seconds)
    string(MAKE_C_IDENTIFIER "${kept_name}" kept_id)
    set(kept_${kept_id} ${kept_seconds})
  endforeach()
endif()

set(content "# Written by ShuffledShards.cmake after ${TEST_NAME} was linked.\n")
# COST orders the runs when ctest has no measured time for them yet.
macro(_add_shuffled_run test filter cost)
  _add_shuffled_repetitions("${test}" "${filter}" ${cost} 2)
endmacro()
macro(_add_shuffled_repetitions test filter cost repeat)
  string(APPEND content
    "add_test([=[${test}]=] [==[${TEST_EXECUTABLE}]==] --gtest_shuffle --gtest_repeat=${repeat} --gtest_brief=1 [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([=[${test}]=] PROPERTIES TIMEOUT 600 COST ${cost} LABELS shuffled)\n")
endmacro()
# A slow test's shuffled run, or its two repetitions apart when it is long.
macro(_add_slow_shuffled_run test filter)
  string(MAKE_C_IDENTIFIER "${filter}" slow_id)
  set(slow_seconds 0)
  if(DEFINED kept_${slow_id})
    string(REGEX REPLACE "\\..*$" "" slow_seconds "${kept_${slow_id}}")
  endif()
  if(SPLIT_SECONDS AND slow_seconds GREATER SPLIT_SECONDS)
    _add_shuffled_repetitions("${test}_1" "${filter}" ${slow_seconds} 1)
    _add_shuffled_repetitions("${test}_2" "${filter}" ${slow_seconds} 1)
  else()
    _add_shuffled_run("${test}" "${filter}" ${SLOW_WEIGHT})
  endif()
endmacro()

# Suites in list order, filled into groups of about SHARD_TESTS tests (a
# larger suite is a group of its own); a slow suite's tests each run alone.
set(groups 0)
set(group_count 0)
set(group_0 "")
foreach(suite IN LISTS suites)
  set(n ${count_${suite}})
  if(n EQUAL 0)
    continue()
  endif()
  if(SLOW_SUITES AND suite MATCHES "${SLOW_SUITES}")
    foreach(test IN LISTS tests_of_${suite})
      _add_slow_shuffled_run("${TEST_NAME}.shuffled.${suite}.${test}" "${suite}.${test}")
    endforeach()
    continue()
  endif()
  if(group_count GREATER 0 AND group_count GREATER_EQUAL SHARD_TESTS)
    math(EXPR groups "${groups} + 1")
    set(group_${groups} "")
    set(group_count 0)
  endif()
  list(APPEND group_${groups} "${suite}.*")
  math(EXPR group_count "${group_count} + ${n}")
  math(EXPR tests_${groups} "${group_count}")
endforeach()

if(group_count GREATER 0)
  foreach(i RANGE ${groups})
    list(JOIN group_${i} ":" filter)
    math(EXPR number "${i} + 1")
    _add_shuffled_run("${TEST_NAME}.shuffled_${number}" "${filter}" ${tests_${i}})
  endforeach()
endif()
file(WRITE "${OUT_FILE}" "${content}")
