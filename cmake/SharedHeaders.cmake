# Precompiled headers for the test executables, chosen from their sources'
# includes at configure time (no list kept by hand):
#
#   dice_precompile_shared_headers(target)
#
# A test unit spends about a third of its compile reading headers: the
# GoogleTest and GoogleMock headers, the standard library and the engine,
# record and core headers below the code under test. The headers that at
# least half of the target's sources include (directly or through other
# headers) are compiled once per target into its precompiled header.
#
# Only the standard and library headers (<...>) and the project's public
# headers (of the folders that the header check covers) are candidates: each
# compiles on its own, so the precompiled header builds whatever includes it.
# Libraries get none: the header that opens a library's unit (its batch's
# first file includes it first) is that header's check of its includes
# (cmake/HeaderCheck.cmake), which a precompiled header included before it
# would hide.
#
# A precompiled header is included first in every unit of the target, so a
# test file that forgets an include still compiles here; the header check
# covers headers, not test files, so this loses no check the build had.

set(DICE_SHARED_HEADER_SHARE 50 CACHE STRING
    "Percent of a test target's sources that must include a header for it to be precompiled")

# The include names of `file`, read once per configure.
function(_dice_direct_includes file out)
  string(MAKE_C_IDENTIFIER "${file}" key)
  get_property(known GLOBAL PROPERTY DICE_INC_${key} SET)
  if(known)
    get_property(names GLOBAL PROPERTY DICE_INC_${key})
  else()
    file(STRINGS ${file} lines REGEX "^#include [<\"]")
    set(names)
    foreach(line IN LISTS lines)
      if(line MATCHES "^#include <([^>]+)>")
        list(APPEND names "<${CMAKE_MATCH_1}>")
      elseif(line MATCHES "^#include \"([^\"]+)\"")
        list(APPEND names "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    set_property(GLOBAL PROPERTY DICE_INC_${key} "${names}")
  endif()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# Every header that `file` includes, directly or through the project's own
# headers (system headers are leaves), memoized per header.
function(_dice_include_closure file out)
  string(MAKE_C_IDENTIFIER "${file}" key)
  get_property(known GLOBAL PROPERTY DICE_CLOSURE_${key} SET)
  if(known)
    get_property(closure GLOBAL PROPERTY DICE_CLOSURE_${key})
    set(${out} "${closure}" PARENT_SCOPE)
    return()
  endif()
  # A cycle ends here (each header has #pragma once).
  set_property(GLOBAL PROPERTY DICE_CLOSURE_${key} "")
  _dice_direct_includes(${file} names)
  set(closure ${names})
  foreach(name IN LISTS names)
    if(NOT name MATCHES "^<" AND EXISTS ${PROJECT_SOURCE_DIR}/${name})
      _dice_include_closure(${PROJECT_SOURCE_DIR}/${name} sub)
      list(APPEND closure ${sub})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set_property(GLOBAL PROPERTY DICE_CLOSURE_${key} "${closure}")
  set(${out} "${closure}" PARENT_SCOPE)
endfunction()

option(DICE_PRECOMPILE_TEST_HEADERS "Precompile the headers most sources of a test executable include" ON)

function(dice_precompile_shared_headers target)
  if(NOT DICE_PRECOMPILE_TEST_HEADERS)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources source_count)
  if(source_count LESS 2)
    return()
  endif()
  get_property(folders GLOBAL PROPERTY DICE_HEADER_FOLDERS)
  list(JOIN folders "|" folder_pattern)
  set(seen)
  foreach(source IN LISTS sources)
    _dice_include_closure(${source} closure)
    foreach(name IN LISTS closure)
      string(MAKE_C_IDENTIFIER "${name}" id)
      if(NOT DEFINED count_${id})
        set(count_${id} 0)
        list(APPEND seen "${name}")
      endif()
      math(EXPR count_${id} "${count_${id}} + 1")
    endforeach()
  endforeach()
  math(EXPR needed "(${source_count} * ${DICE_SHARED_HEADER_SHARE} + 99) / 100")
  if(needed LESS 2)
    set(needed 2)
  endif()
  set(chosen)
  foreach(name IN LISTS seen)
    string(MAKE_C_IDENTIFIER "${name}" id)
    if(count_${id} LESS needed)
      continue()
    endif()
    if(name MATCHES "^<")
      list(APPEND chosen "${name}")
    elseif(name MATCHES "^(${folder_pattern})/.*\\.h$")
      list(APPEND chosen "\"${name}\"")
    endif()
  endforeach()
  if(chosen)
    list(SORT chosen)
    target_precompile_headers(${target} PRIVATE ${chosen})
  endif()
endfunction()
