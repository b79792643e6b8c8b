# Keeps docs/deliberate-changes.md and the code in step (run by CTest as
# docs.deliberate_changes; see docs/ARCHITECTURE.md, "Deliberate changes"):
#
#   * the code marks each deliberate change where it is made with a tag
#     comment, `[dc:short-name]`;
#   * the page's entry of that change ends its "why" cell with the same tag;
#   * every tag in the code has exactly one entry, and every entry's tag is
#     somewhere in the code;
#   * entries written before the tags (no tag of their own) may not grow in
#     number: a new entry carries a tag. Lower UntaggedEntries when you tag
#     an old one.
#
#   cmake -DSOURCE_DIR=<repository> -P cmake/CheckDeliberateChanges.cmake

cmake_minimum_required(VERSION 3.16)

set(UntaggedEntries 89)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckDeliberateChanges: pass -DSOURCE_DIR=<repository>")
endif()
set(tagPattern "\\[dc:[a-z0-9-]+\\]")

# The tags of `text` as plain names ("[dc:x]" -> "dc:x": brackets would
# disturb CMake's lists).
function(tags_of text out)
  string(REGEX MATCHALL "${tagPattern}" found "${text}")
  set(names "")
  foreach(tag IN LISTS found)
    string(REGEX REPLACE "^\\[(.*)\\]$" "\\1" name "${tag}")
    list(APPEND names "${name}")
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# The page: table rows (not headers, not separators), their tags. Semicolons
# and brackets of the text are replaced first, so that each line is one
# element of CMake's list.
file(READ "${SOURCE_DIR}/docs/deliberate-changes.md" page)
string(REGEX REPLACE "\\[(dc:[a-z0-9-]+)\\]" "<tag:\\1>" page "${page}")
string(REPLACE ";" "," page "${page}")
string(REPLACE "[" "(" page "${page}")
string(REPLACE "]" ")" page "${page}")
string(REPLACE "\n" ";" lines "${page}")
set(rows "")
foreach(line IN LISTS lines)
  if(line MATCHES "^\\| ")
    string(REGEX REPLACE "<tag:(dc:[a-z0-9-]+)>" "[\\1]" line "${line}")
    list(APPEND rows "${line}")
  endif()
endforeach()
set(docTags "")
set(untagged 0)
set(problems "")
foreach(row IN LISTS rows)
  if(row MATCHES "^\\| where \\|" OR row MATCHES "^\\|---")
    continue()
  endif()
  tags_of("${row}" found)
  list(LENGTH found count)
  if(count EQUAL 0)
    math(EXPR untagged "${untagged} + 1")
  elseif(count GREATER 1)
    list(APPEND problems "an entry holds more than one tag: ${row}")
  else()
    if(found IN_LIST docTags)
      list(APPEND problems "two entries carry the tag [${found}]")
    endif()
    list(APPEND docTags ${found})
  endif()
endforeach()

# The code: every source file of the product's folders (tests, generated and
# build folders aside).
file(GLOB topLevel LIST_DIRECTORIES true "${SOURCE_DIR}/*")
set(codeTags "")
foreach(dir IN LISTS topLevel)
  get_filename_component(name "${dir}" NAME)
  if(NOT IS_DIRECTORY "${dir}" OR name MATCHES "^(build.*|tests|docs|cmake|scripts|\\..*)$")
    continue()
  endif()
  file(GLOB_RECURSE sources "${dir}/*.h" "${dir}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "${tagPattern}")
    foreach(line IN LISTS lines)
      tags_of("${line}" found)
      list(APPEND codeTags ${found})
    endforeach()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES codeTags)

foreach(tag IN LISTS codeTags)
  if(NOT tag IN_LIST docTags)
    list(APPEND problems "the code marks [${tag}], which has no entry in docs/deliberate-changes.md")
  endif()
endforeach()
foreach(tag IN LISTS docTags)
  if(NOT tag IN_LIST codeTags)
    list(APPEND problems "the entry [${tag}] names no place in the code (mark it there with a comment holding [${tag}])")
  endif()
endforeach()
if(untagged GREATER UntaggedEntries)
  list(APPEND problems "${untagged} entries have no tag, more than the ${UntaggedEntries} written before tags: tag the new entries and their code")
endif()

list(LENGTH docTags tagged)
if(problems)
  foreach(problem IN LISTS problems)
    message(SEND_ERROR "deliberate changes: ${problem}")
  endforeach()
  message(FATAL_ERROR "deliberate changes: ${tagged} tagged entries, ${untagged} untagged; see above")
endif()
message(STATUS "deliberate changes: ${tagged} tagged entries, all marked in the code; ${untagged} older entries untagged")
