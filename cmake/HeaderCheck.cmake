# Every public header compiles on its own: generated sources that include
# each header first in its unit or after headers it includes itself (each
# header twice, so its include guard is checked too), built as object
# libraries without sanitizers or optimisation. Part of `all`, so the test
# command checks it; ccache and ninja keep it cheap after the first build. A
# header that opens one of the libraries' units (its own .cpp, first in its
# unity batch or compiled alone, includes it first) is checked by that unit
# already and gets no second one; the other files of a batch include their
# headers after the first file's (DICE_OPENING_HEADERS,
# cmake/DiceTargets.cmake).
#
# One unit checks a chain of headers, each included by the next (directly
# or through other headers): `A.h` then `B.h` where B.h includes A.h. What
# comes before B.h in the unit is A.h and what A.h includes, all of which
# B.h includes before its own first line of code anyway, so B.h compiles
# there as it would alone: a header that forgets an include still fails, as
# a unit of its own would. The unit costs about what B.h alone costs, and
# A.h's check comes with it. Only the #include lines that open a header
# (before its first other line, so under no condition) count as what it
# includes; a header included further down or under a condition is not
# relied on. The chains are made at configure time, the header with the
# most includes first, each header appended below the smallest chain whose
# last header includes it; a header that no chain's last header includes
# starts a new chain.
#
# For the same reason a unit may start with any header that its first
# header includes: a few project headers that many units' first headers
# include (the hubs, DICE_HEADER_CHECK_HUBS) are precompiled, each once for
# the units that may have it first (NAME_<n>); NAME_0 holds the other units
# and NAME builds them all.
#
#   dice_header_check(NAME folder... DEPENDS lib...)

set(DICE_HEADER_CHECK_HUBS 2 CACHE STRING "Headers precompiled for the header check's units that include them anyway (0: none)")
set(DICE_HEADER_CHECK_HUB_UNITS 8 CACHE STRING "Units a header must fit to be precompiled as a hub of the header check")

# What `header` (a path from the repository root) includes through its
# opening #include lines, directly or through the project's headers'
# opening lines, as include names ("<vector>", "core/x/Y.h"), memoized.
function(_dice_check_closure header out)
  string(MAKE_C_IDENTIFIER "${header}" key)
  get_property(known GLOBAL PROPERTY DICE_CHECK_CLOSURE_${key} SET)
  if(known)
    get_property(closure GLOBAL PROPERTY DICE_CHECK_CLOSURE_${key})
    set(${out} "${closure}" PARENT_SCOPE)
    return()
  endif()
  # A cycle ends here (each header has #pragma once).
  set_property(GLOBAL PROPERTY DICE_CHECK_CLOSURE_${key} "")
  _dice_leading_includes(${PROJECT_SOURCE_DIR}/${header} leading)
  string(REGEX MATCHALL "#include [<\"][^>\"]+[>\"]" lines "${leading}")
  set(closure)
  foreach(line IN LISTS lines)
    if(line MATCHES "^#include <([^>]+)>")
      list(APPEND closure "<${CMAKE_MATCH_1}>")
    elseif(line MATCHES "^#include \"([^\"]+)\"")
      set(name ${CMAKE_MATCH_1})
      list(APPEND closure ${name})
      if(EXISTS ${PROJECT_SOURCE_DIR}/${name})
        _dice_check_closure(${name} sub)
        list(APPEND closure ${sub})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set_property(GLOBAL PROPERTY DICE_CHECK_CLOSURE_${key} "${closure}")
  set(${out} "${closure}" PARENT_SCOPE)
endfunction()

function(dice_header_check name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPENDS" ${ARGN})
  get_property(opening GLOBAL PROPERTY DICE_OPENING_HEADERS)
  # The headers to check, each keyed by its closure's size (padded, so that
  # a sort of the text sorts by size) and marked as checked.
  set(keyed)
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    foreach(header IN LISTS headers)
      if(header IN_LIST opening)
        continue()
      endif()
      string(MAKE_C_IDENTIFIER "${header}" id)
      if(checked_${id})
        continue()
      endif()
      set(checked_${id} TRUE)
      _dice_check_closure(${header} closure)
      list(LENGTH closure size_${id})
      set(closure_${id} "${closure}")
      string(LENGTH "${size_${id}}" digits)
      math(EXPR padding "6 - ${digits}")
      string(REPEAT "0" ${padding} zeros)
      list(APPEND keyed "${zeros}${size_${id}}|${header}")
    endforeach()
  endforeach()
  list(SORT keyed ORDER DESCENDING)
  # For each checked header, the checked headers that include it.
  set(ordered)
  foreach(entry IN LISTS keyed)
    string(REGEX REPLACE "^[0-9]+\\|" "" header "${entry}")
    list(APPEND ordered ${header})
    string(MAKE_C_IDENTIFIER "${header}" id)
    foreach(included IN LISTS closure_${id})
      string(MAKE_C_IDENTIFIER "${included}" included_id)
      if(checked_${included_id})
        list(APPEND includers_${included_id} ${header})
      endif()
    endforeach()
  endforeach()
  # The chains, longest headers first: chain_<n> lists a chain from its top.
  set(chains 0)
  foreach(header IN LISTS ordered)
    string(MAKE_C_IDENTIFIER "${header}" id)
    set(best "")
    foreach(includer IN LISTS includers_${id})
      string(MAKE_C_IDENTIFIER "${includer}" includer_id)
      if(DEFINED last_of_${includer_id})
        if(best STREQUAL "" OR size_${includer_id} LESS best_size)
          set(best ${includer_id})
          set(best_size ${size_${includer_id}})
        endif()
      endif()
    endforeach()
    if(best STREQUAL "")
      math(EXPR chains "${chains} + 1")
      set(chain ${chains})
    else()
      set(chain ${last_of_${best}})
      unset(last_of_${best})
    endif()
    list(APPEND chain_${chain} ${header})
    set(last_of_${id} ${chain})
  endforeach()
  set(numbers)
  if(chains GREATER 0)
    foreach(chain RANGE 1 ${chains})
      list(APPEND numbers ${chain})
    endforeach()
  endif()
  # The hubs: a few project headers that many chains' first headers include,
  # each precompiled once for the units that may have it first (see above:
  # what comes before a unit's first header is then what that header
  # includes anyway). Each round takes the header that saves the most (the
  # units it fits times the headers it brings).
  set(candidates)
  foreach(chain IN LISTS numbers)
    list(GET chain_${chain} -1 first)
    string(MAKE_C_IDENTIFIER "${first}" first_id)
    set(first_of_${chain} ${first_id})
    foreach(included IN LISTS closure_${first_id})
      if(NOT included MATCHES "^<")
        string(MAKE_C_IDENTIFIER "${included}" included_id)
        if(NOT DEFINED fits_${included_id})
          set(fits_${included_id} 0)
          list(APPEND candidates ${included})
        endif()
        math(EXPR fits_${included_id} "${fits_${included_id}} + 1")
      endif()
    endforeach()
  endforeach()
  set(hubs)
  set(rounds)
  if(DICE_HEADER_CHECK_HUBS GREATER 0)
    foreach(round RANGE 1 ${DICE_HEADER_CHECK_HUBS})
      list(APPEND rounds ${round})
    endforeach()
  endif()
  foreach(round IN LISTS rounds)
    set(best "")
    set(best_gain 0)
    foreach(candidate IN LISTS candidates)
      string(MAKE_C_IDENTIFIER "${candidate}" candidate_id)
      if(fits_${candidate_id} LESS DICE_HEADER_CHECK_HUB_UNITS OR NOT EXISTS ${PROJECT_SOURCE_DIR}/${candidate})
        continue()
      endif()
      if(NOT DEFINED brings_${candidate_id})
        _dice_check_closure(${candidate} brought)
        list(LENGTH brought brings_${candidate_id})
      endif()
      math(EXPR gain "${fits_${candidate_id}} * (${brings_${candidate_id}} + 1)")
      if(gain GREATER best_gain)
        set(best ${candidate})
        set(best_gain ${gain})
      endif()
    endforeach()
    if(best STREQUAL "")
      break()
    endif()
    list(APPEND hubs ${best})
    list(LENGTH hubs hub)
    foreach(chain IN LISTS numbers)
      if(NOT DEFINED hub_of_${chain} AND best IN_LIST closure_${first_of_${chain}})
        set(hub_of_${chain} ${hub})
        foreach(included IN LISTS closure_${first_of_${chain}})
          if(NOT included MATCHES "^<")
            string(MAKE_C_IDENTIFIER "${included}" included_id)
            math(EXPR fits_${included_id} "${fits_${included_id}} - 1")
          endif()
        endforeach()
      endif()
    endforeach()
  endforeach()
  # One unit per chain, its smallest header first, named after its top.
  set(sources)
  set(sources_0)
  foreach(chain IN LISTS numbers)
    set(members ${chain_${chain}})
    list(GET members 0 top)
    list(REVERSE members)
    set(content "")
    foreach(header IN LISTS members)
      string(APPEND content "#include \"${header}\"\n#include \"${header}\"\n")
    endforeach()
    string(REGEX REPLACE "[/.]" "_" stem ${top})
    set(source ${PROJECT_BINARY_DIR}/header_check/${stem}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "${content}")
    list(APPEND sources ${source})
    if(DEFINED hub_of_${chain})
      list(APPEND sources_${hub_of_${chain}} ${source})
    else()
      list(APPEND sources_0 ${source})
    endif()
  endforeach()
  # Units of an earlier configure that no chain is named after any more.
  file(GLOB stale ${PROJECT_BINARY_DIR}/header_check/*.cpp)
  foreach(file IN LISTS stale)
    if(NOT file IN_LIST sources)
      file(REMOVE ${file})
    endif()
  endforeach()
  # NAME_0 builds the units without a hub, NAME_<n> those of the n-th hub;
  # NAME builds them all.
  add_library(${name}_0 OBJECT ${sources_0})
  set(targets ${name}_0)
  set(hub 0)
  foreach(header IN LISTS hubs)
    math(EXPR hub "${hub} + 1")
    add_library(${name}_${hub} OBJECT ${sources_${hub}})
    target_precompile_headers(${name}_${hub} PRIVATE "\"${header}\"")
    list(APPEND targets ${name}_${hub})
    list(LENGTH sources_${hub} count)
    message(STATUS "Header check: ${count} units after the precompiled ${header}")
  endforeach()
  list(LENGTH sources_0 count)
  list(LENGTH ordered checked)
  message(STATUS "Header check: ${checked} headers in ${chains} units, ${count} without a precompiled header")
  add_custom_target(${name})
  foreach(target IN LISTS targets)
    add_dependencies(${name} ${target})
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS})
    # Not the directory's sanitizer flags: the check needs only the front end.
    set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "-Wall;-Wextra;-O0;-g0")
  endforeach()
endfunction()
