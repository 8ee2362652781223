# The browser build's libraries (Emscripten): the static builds scripts/setup-web keeps in its
# cache, found through their pkg-config files so that the same PkgConfig:: targets serve the
# desktop and the browser. Nothing here may reach the machine's own libraries or headers: they are
# built for another processor, and /usr/include would hide Emscripten's C library.
if(NOT ELEVATOR_WEB_PREFIX)
  # The preset passes what the environment names; by default the cache of the current versions.
  execute_process(COMMAND "${PROJECT_SOURCE_DIR}/scripts/setup-web" --prefix
                  OUTPUT_VARIABLE ELEVATOR_WEB_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
if(NOT EXISTS "${ELEVATOR_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "The browser build's libraries are not built (no ${ELEVATOR_WEB_PREFIX}/.complete): "
                      "run scripts/setup-web")
endif()
message(STATUS "Browser libraries: ${ELEVATOR_WEB_PREFIX}")

# Only the prefix's pkg-config files, each asked for its static link line (there is no other kind).
set(ENV{PKG_CONFIG_LIBDIR} "${ELEVATOR_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --static CACHE STRING "Arguments to supply to pkg-config")
# pkg_check_modules looks the archives up with find_library, which Emscripten's toolchain confines
# to its root paths.
list(APPEND CMAKE_FIND_ROOT_PATH "${ELEVATOR_WEB_PREFIX}")

# nlohmann-json is header-only: the native package's headers, linked into the prefix alone.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                                                              "${ELEVATOR_WEB_PREFIX}/include")

# Only the program is built for the browser.
set(ELEVATOR_TESTS OFF CACHE BOOL "Build the tests" FORCE)
set(ELEVATOR_BENCH OFF CACHE BOOL "Build the benchmarks" FORCE)
set(ELEVATOR_FUZZ OFF CACHE BOOL "Build the libFuzzer targets of tests/fuzz (clang; see the fuzz preset)" FORCE)

# Debian's emcc hands its HTML minifier a malformed command line (it fails after the link), so
# pages are written as they are.
add_link_options(-sMINIFY_HTML=0)
