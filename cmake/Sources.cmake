# Every library globs its own folder, so adding a source file needs no CMake edit
# (CONFIGURE_DEPENDS re-runs the glob at build time).

# ostravel_glob_sources(<out-var> <dir> [EXCLUDE <regex>...])
function(ostravel_glob_sources out dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER found EXCLUDE REGEX "${pattern}")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# ostravel_add_library(<name> <dir> [EXCLUDE <regex>...]): a static library of the folder's sources.
# A folder with no sources yet still gives a (empty) library, so dependants link.
function(ostravel_add_library name dir)
  ostravel_glob_sources(sources "${dir}" ${ARGN})
  set(empty "${CMAKE_BINARY_DIR}/empty/${name}_empty.cpp")
  if(NOT EXISTS "${empty}")
    file(WRITE "${empty}" "// placeholder so that a library without sources still builds\n")
  endif()
  add_library(${name} STATIC ${sources} "${empty}")
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
endfunction()
