# One static library per folder, so that a folder that does not build yet only
# breaks the targets that use it. Sources are globbed: adding a file needs no edit here.
function(elevator_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} ${scope} ${M_DEPS})
  target_compile_definitions(${name} ${scope} ELEVATOR_ASSETS_DIR="${ELEVATOR_ASSETS_DIR}"
                             ELEVATOR_BUILD_DIR="${ELEVATOR_BUILD_DIR}" ELEVATOR_VERSION="${PROJECT_VERSION}")
endfunction()

# A test executable per folder of tests/unit; every TEST in it is a ctest case.
function(elevator_tests name dir)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_DEPS} PkgConfig::SDL2_IMAGE GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE ELEVATOR_ASSETS_DIR="${ELEVATOR_ASSETS_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
