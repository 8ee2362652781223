# The browser build of elevator-toy: the page (.html), its code (.js + .wasm) and the
# packed files (.data) that emscripten's file system serves to the program:
#   /share/elevator-toy   the assets, where an installed program finds them beside
#                         itself (SDL places the program at / in a page)
#   /fonts                one file per family of the fonts table (engine/ui/FontLookup.cpp),
#                         the file fontconfig chooses for that family on this machine
#   /libsdl               SDL's preference folder, kept in IndexedDB (engine/app/HostWeb.pre.js)
# Nothing is fetched at build or run time: libraries come from the web cache, fonts
# from the machine's font packages.
set_target_properties(elevator-toy PROPERTIES SUFFIX ".html")

set(web_shell "${PROJECT_SOURCE_DIR}/web/shell.html")
set(web_pre_js "${PROJECT_SOURCE_DIR}/src/engine/app/HostWeb.pre.js")
set(web_link
    $<$<CONFIG:Release>:-O2>
    -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=0
    # The page starts main() itself, at the first touch (web/page.js).
    -sEXPORTED_RUNTIME_METHODS=callMain
    -lidbfs.js
    "SHELL:--pre-js ${web_pre_js}")
set(web_depends "${web_pre_js}")
# The page of web/shell.html; emscripten's plain one until it exists (a page added to
# web/ later configures again).
if(EXISTS "${web_shell}")
  list(APPEND web_link "SHELL:--shell-file ${web_shell}")
  list(APPEND web_depends "${web_shell}")
elseif(EXISTS "${PROJECT_SOURCE_DIR}/web")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/web")
endif()

# The assets as cmake/install.cmake installs them.
foreach(folder img Audio bundles)
  if(EXISTS "${ELEVATOR_ASSETS_DIR}/${folder}")
    list(APPEND web_link "SHELL:--preload-file ${ELEVATOR_ASSETS_DIR}/${folder}@/share/elevator-toy/${folder}")
    file(GLOB_RECURSE packed CONFIGURE_DEPENDS "${ELEVATOR_ASSETS_DIR}/${folder}/*")
    list(APPEND web_depends ${packed})
  endif()
endforeach()

# The fonts: the table's lines {"Family", "file"}, each family's file found with fc-match.
find_program(FC_MATCH fc-match REQUIRED)
file(STRINGS "${PROJECT_SOURCE_DIR}/src/engine/ui/FontLookup.cpp" font_entries
     REGEX "^ *{\"[^\"]+\", \"[^\"]+\"},")
if(NOT font_entries)
  message(FATAL_ERROR "web: no font table in src/engine/ui/FontLookup.cpp")
endif()
foreach(entry ${font_entries})
  string(REGEX REPLACE "^ *{\"([^\"]+)\", \"([^\"]+)\"},.*" "\\1;\\2" pair "${entry}")
  list(GET pair 0 family)
  list(GET pair 1 name)
  execute_process(COMMAND ${FC_MATCH} -f "%{file}\n%{family}" "${family}" OUTPUT_VARIABLE found
                  RESULT_VARIABLE rc)
  string(REPLACE "\n" ";" found "${found}")
  list(LENGTH found n)
  if(NOT rc EQUAL 0 OR n LESS 2)
    message(FATAL_ERROR "web: fc-match cannot look up the font family ${family}")
  endif()
  list(GET found 0 file)
  list(GET found 1 families)
  # fontconfig answers every family with some font; only the family itself will do.
  string(REPLACE " " "" wanted "${family}")
  string(REPLACE " " "" families "${families}")
  string(TOLOWER "${wanted}" wanted)
  string(TOLOWER "${families}" families)
  string(REPLACE "," ";" families "${families}")
  if(NOT wanted IN_LIST families)
    message(FATAL_ERROR "web: the font family ${family} is not installed (fc-match offers ${file}); "
                        "scripts/setup installs its package")
  endif()
  list(APPEND web_link "SHELL:--preload-file ${file}@/fonts/${name}")
  list(APPEND web_depends "${file}")
endforeach()

target_link_options(elevator-toy PRIVATE ${web_link})
set_target_properties(elevator-toy PROPERTIES LINK_DEPENDS "${web_depends}")
