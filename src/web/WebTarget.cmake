# The browser build of elevator-toy: the page (.html), its code (.js + .wasm) and the
# packed files (.data) that emscripten's file system serves to the program:
#   /share/elevator-toy   the assets, where an installed program finds them beside
#                         itself (SDL places the program at / in a page)
#   /fonts                one file per family of the fonts table (engine/ui/FontLookup.cpp),
#                         the file fontconfig chooses for that family on this machine, cut
#                         down to the characters the toy can show (pyftsubset)
#   /libsdl               SDL's preference folder, kept in IndexedDB (engine/app/HostWeb.pre.js)
# Nothing is fetched at build or run time: libraries come from the web cache, fonts
# from the machine's font packages.
set_target_properties(elevator-toy PROPERTIES SUFFIX ".html")
find_package(Python3 REQUIRED COMPONENTS Interpreter)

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

# The assets as cmake/install.cmake installs them, in three packs. The first, there before
# the program starts, holds what the splash shows (its texts only: the fonts) and what the
# program reads at its start: the atlas index, a stub of each atlas page (its PNG header:
# the atlas reads its pages' sizes at the start) and the title's sounds (Audio/SE/se_ui_*).
# The page fetches the others once the program's own files are in (web/delivery.js), one
# after the other, each put in place from /arriving/NAME when it is in: "title", the
# pages the title shows (artgen's "first_pages"), while the splash plays; then "late",
# all the rest. The title waits for its pack, the elevator for both
# (engine/app/LateAssets.h).
set(web_share /share/elevator-toy)
set(web_stubs "${CMAKE_CURRENT_BINARY_DIR}/web-stubs")
set(web_index "${ELEVATOR_ASSETS_DIR}/img/gameparts.json")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${web_index}")
file(READ "${web_index}" index_text)
string(JSON first_pages ERROR_VARIABLE no_first GET "${index_text}" first_pages)
if(no_first)
  message(FATAL_ERROR "web: ${web_index} names no first_pages (tools/artgen/run writes it)")
endif()
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS "${ELEVATOR_ASSETS_DIR}/img/*" "${ELEVATOR_ASSETS_DIR}/Audio/*"
     "${ELEVATOR_ASSETS_DIR}/bundles/*")
set(web_packs title late)
set(web_pngs "${CMAKE_CURRENT_BINARY_DIR}/web-pngs")
find_program(OPTIPNG optipng REQUIRED)
foreach(file ${web_assets})
  file(RELATIVE_PATH rel "${ELEVATOR_ASSETS_DIR}" "${file}")
  # The atlas pages squeezed without loss (a sixth smaller than cairo writes them): a
  # slow line fetches them sooner.
  if(rel MATCHES "^img/.*\\.png$")
    set(squeezed "${web_pngs}/${rel}")
    add_custom_command(
      OUTPUT "${squeezed}"
      COMMAND ${OPTIPNG} -o2 -quiet -clobber -out "${squeezed}" "${file}"
      DEPENDS "${file}"
      COMMENT "web: ${rel} squeezed"
      VERBATIM)
    list(APPEND web_squeezed "${squeezed}")
    set(file "${squeezed}")
  endif()
  if(rel STREQUAL "img/gameparts.json" OR rel MATCHES "^Audio/SE/se_ui_")
    list(APPEND web_link "SHELL:--preload-file ${file}@${web_share}/${rel}")
    list(APPEND web_depends "${file}")
    continue()
  endif()
  set(pack late)
  if(rel MATCHES "^img/gameparts_([0-9]+)\\.png$" AND CMAKE_MATCH_1 LESS first_pages)
    set(pack title)
  endif()
  list(APPEND web_${pack}_args "${file}@/arriving/${pack}${web_share}/${rel}")
  list(APPEND web_${pack}_files "${file}")
  if(rel MATCHES "^img/.*\\.png$")
    set(stub "${web_stubs}/${rel}")
    add_custom_command(
      OUTPUT "${stub}"
      COMMAND Python3::Interpreter -c "import sys; open(sys.argv[2], 'wb').write(open(sys.argv[1], 'rb').read(24))"
              "${file}" "${stub}"
      DEPENDS "${file}"
      VERBATIM)
    list(APPEND web_stub_files "${stub}")
    list(APPEND web_link "SHELL:--preload-file ${stub}@${web_share}/${rel}")
  endif()
endforeach()
file(MAKE_DIRECTORY "${web_stubs}/img" "${web_pngs}/img")
list(APPEND web_depends ${web_stub_files} ${web_squeezed})
# The packs and their loaders, beside the program (scripts/web gathers them).
set(FILE_PACKAGER "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py")
if(NOT EXISTS "${FILE_PACKAGER}")
  message(FATAL_ERROR "web: emscripten's file packager is not at ${FILE_PACKAGER}")
endif()
set(web_pack_outputs)
foreach(pack ${web_packs})
  if(NOT web_${pack}_files)
    message(FATAL_ERROR "web: the ${pack} pack would be empty")
  endif()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/elevator-toy-${pack}")
  add_custom_command(
    OUTPUT "${out}.data" "${out}.js"
    COMMAND Python3::Interpreter "${FILE_PACKAGER}" "elevator-toy-${pack}.data" --no-node
            "--js-output=elevator-toy-${pack}.js" --preload ${web_${pack}_args}
    DEPENDS ${web_${pack}_files}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    COMMENT "web: the ${pack} pack"
    VERBATIM)
  list(APPEND web_pack_outputs "${out}.data")
endforeach()
add_custom_target(web-assets DEPENDS ${web_pack_outputs} ${web_stub_files} ${web_squeezed})
add_dependencies(elevator-toy web-assets)

# The fonts: the table's lines {"Family", "file"}, each family's file found with fc-match,
# cut down to the characters the sources hold (src/web/shown_chars.py).
find_program(FC_MATCH fc-match REQUIRED)
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(web_fonts "${CMAKE_CURRENT_BINARY_DIR}/web-fonts")
set(web_chars "${web_fonts}/shown-chars.txt")
file(MAKE_DIRECTORY "${web_fonts}")
file(GLOB_RECURSE web_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/*.cpp" "${PROJECT_SOURCE_DIR}/src/*.h")
set(web_chars_script "${PROJECT_SOURCE_DIR}/src/web/shown_chars.py")
add_custom_command(
  OUTPUT "${web_chars}"
  COMMAND Python3::Interpreter "${web_chars_script}" "${PROJECT_SOURCE_DIR}/src" "${web_chars}"
  DEPENDS "${web_chars_script}" ${web_sources}
  COMMENT "web: the characters the toy can show"
  VERBATIM)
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
  # Only the glyphs the toy can draw: the Japanese face is 2.9 MB whole, about 45 KB so.
  set(subset "${web_fonts}/${name}")
  add_custom_command(
    OUTPUT "${subset}"
    COMMAND ${PYFTSUBSET} "${file}" "--text-file=${web_chars}" "--output-file=${subset}"
            "--layout-features=*" --notdef-outline "--drop-tables+=mort"
    DEPENDS "${file}" "${web_chars}"
    COMMENT "web: ${name}, the characters the toy shows"
    VERBATIM)
  list(APPEND web_subsets "${subset}")
  list(APPEND web_link "SHELL:--preload-file ${subset}@/fonts/${name}")
endforeach()
add_custom_target(web-fonts DEPENDS ${web_subsets})
add_dependencies(elevator-toy web-fonts)
list(APPEND web_depends ${web_subsets})

target_link_options(elevator-toy PRIVATE ${web_link})
set_target_properties(elevator-toy PROPERTIES LINK_DEPENDS "${web_depends}")
