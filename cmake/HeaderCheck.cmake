# Every public header compiles on its own: one generated source per header
# (the header included twice, so its include guard is checked too), built
# as an object library without sanitizers or optimisation. Part of `all`, so
# the test command checks it; ccache and ninja keep it cheap after the first
# build. A header that opens one of the libraries' units (its own .cpp,
# first in its unity batch or compiled alone, includes it first) is checked
# by that unit already and gets no second one; the other files of a batch
# include their headers after the first file's (DICE_OPENING_HEADERS,
# cmake/DiceTargets.cmake).
#
#   dice_header_check(NAME folder... DEPENDS lib...)
function(dice_header_check name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPENDS" ${ARGN})
  get_property(opening GLOBAL PROPERTY DICE_OPENING_HEADERS)
  set(sources)
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    foreach(header IN LISTS headers)
      if(header IN_LIST opening)
        continue()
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
