# Every public header compiles on its own: one generated source per header
# (the header included twice, so its include guard is checked too), built
# as an object library without sanitizers or optimisation. Part of `all`, so
# the test command checks it; ccache and ninja keep it cheap after the first
# build. A header whose own .cpp includes it first is checked by that file
# already and gets no second unit.
#
#   dice_header_check(NAME folder... DEPENDS lib...)
function(dice_header_check name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPENDS" ${ARGN})
  set(sources)
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    foreach(header IN LISTS headers)
      string(REGEX REPLACE "\\.h$" ".cpp" own ${header})
      if(EXISTS ${PROJECT_SOURCE_DIR}/${own})
        file(STRINGS ${PROJECT_SOURCE_DIR}/${own} first_include REGEX "^#include " LIMIT_COUNT 1)
        if(first_include STREQUAL "#include \"${header}\"")
          continue()
        endif()
      endif()
      string(REGEX REPLACE "[/.]" "_" stem ${header})
      set(source ${PROJECT_BINARY_DIR}/header_check/${stem}.cpp)
      file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n#include \"${header}\"\n")
      list(APPEND sources ${source})
    endforeach()
  endforeach()
  add_library(${name} OBJECT ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  # Not the directory's sanitizer flags: the check needs only the front end.
  set_target_properties(${name} PROPERTIES COMPILE_OPTIONS "-Wall;-Wextra;-O0;-g0")
endfunction()
