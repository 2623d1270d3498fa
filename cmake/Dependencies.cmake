# Libraries from Debian (installed by scripts/setup.sh).
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(OpenGL REQUIRED)
find_package(GLEW REQUIRED)
find_package(DevIL REQUIRED)
find_package(Freetype REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(assimp CONFIG REQUIRED)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
find_package(GTest)
find_package(benchmark QUIET)

# DevIL's find module gives variables; wrap them in one target.
if(NOT TARGET DevIL::IL)
  add_library(DevIL::IL INTERFACE IMPORTED)
  set_target_properties(DevIL::IL PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${IL_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${IL_LIBRARIES}")
endif()
