# The game and its content reach SDL only through the engine: fails, naming each
# file and line, when a file under src/game or src/content includes an SDL header or
# names an SDL function, type or constant. Run with -DROOT=<source tree>.
file(GLOB_RECURSE files "${ROOT}/src/game/*.h" "${ROOT}/src/game/*.cpp" "${ROOT}/src/content/*.h"
     "${ROOT}/src/content/*.cpp")
if(NOT files)
  message(FATAL_ERROR "no game or content files under ${ROOT}/src")
endif()
set(found "")
foreach(f IN LISTS files)
  file(STRINGS "${f}" hits REGEX "#[ \t]*include[ \t]*[<\"]SDL|SDL_[A-Za-z0-9]")
  foreach(line IN LISTS hits)
    file(RELATIVE_PATH rel "${ROOT}" "${f}")
    string(APPEND found "  ${rel}: ${line}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "SDL used above the engine (put it behind an engine function):\n${found}")
endif()
