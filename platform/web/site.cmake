# The browser build's game and its static site, included from ui/ when the
# toolchain is emscripten: build-web/site/ holds everything a web server
# needs (index.html at its root).
set(web_dir ${PROJECT_SOURCE_DIR}/platform/web)
set(site_dir ${CMAKE_BINARY_DIR}/site)
set(ui_font /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf)
if(NOT EXISTS ${ui_font})
  message(FATAL_ERROR "${ui_font} is missing: install the fonts-dejavu-extra package")
endif()
# The game's texts are Latin-1 (and the typographer's quotes, dashes and
# ellipsis, should a message grow them): the font's other scripts are 650 KB
# that every first visit would download for nothing.
# Debian's python3-fonttools is a module of the system's Python (a Python
# of one's own on the PATH may lack it).
find_program(PYFTSUBSET pyftsubset NO_CMAKE_FIND_ROOT_PATH)
find_program(SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(PYFTSUBSET)
  set(font_subset ${PYFTSUBSET})
elseif(SYSTEM_PYTHON3)
  execute_process(COMMAND ${SYSTEM_PYTHON3} -c "import fontTools.subset" RESULT_VARIABLE no_fonttools
    OUTPUT_QUIET ERROR_QUIET)
  if(NOT no_fonttools)
    set(font_subset ${SYSTEM_PYTHON3} -m fontTools.subset)
  endif()
endif()
if(NOT font_subset)
  message(FATAL_ERROR "fontTools' subsetter is missing: install the python3-fonttools package")
endif()
set(ui_font_subset ${CMAKE_BINARY_DIR}/ui-font-latin1.ttf)
add_custom_command(OUTPUT ${ui_font_subset}
  COMMAND ${font_subset} ${ui_font} --unicodes=U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201D,U+2026
          --layout-features=kern --no-hinting --output-file=${ui_font_subset}
  DEPENDS ${ui_font}
  VERBATIM)
add_custom_target(ui_font DEPENDS ${ui_font_subset})

add_executable(mazecaster web_main.cpp web_forms.cpp web_settings_panel.cpp)
target_link_libraries(mazecaster PRIVATE mazecaster_session mazecaster_web)
set_target_properties(mazecaster PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site_dir})
target_link_options(mazecaster PRIVATE
  # The game's loops nest and wait inside one another; Asyncify lets each
  # wait hand control back to the browser and carry on where it stopped.
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=262144
  # Asyncify instruments every function that might be on the stack during a
  # wait: all that make an indirect call or one that may throw. The list
  # names those that never are (the streams and locales, strings, stb,
  # printf, the demo file's text, pictures, fonts, the dialog's drawing),
  # which takes nearly a fifth off the wasm; a name wrongly listed would fail the
  # browser tests at once.
  -sASYNCIFY_REMOVE=@${web_dir}/asyncify_never_waits.txt
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  # The data, in the game's folder in memory before main() starts.
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets/Levels@/game/Levels"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets/Real@/game/Real"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets/Wierd@/game/Wierd"
  "SHELL:--preload-file ${ui_font_subset}@/game/ui-font.ttf")
add_dependencies(mazecaster ui_font)
set_property(TARGET mazecaster APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/assets/Levels/1.bmp
  ${web_dir}/asyncify_never_waits.txt ${ui_font_subset})

# Our own page around the canvas, its manifest and icons for installing it,
# and the demos for ?demo= and ?timedemo=. Copied on every build: they are
# small, and a changed page must not wait for the game to relink. The
# service worker, written last, keeps whatever the site then holds; then
# each file gets its gzip and brotli copies for the server to send.
add_custom_target(site ALL
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/site/index.html ${web_dir}/site/page.js ${web_dir}/site/download.js
          ${web_dir}/site/mazecaster.css ${web_dir}/site/manifest.webmanifest ${web_dir}/site/icon-192.png
          ${web_dir}/site/icon-512.png ${web_dir}/site/icon-maskable-512.png ${web_dir}/site/screenshot-play.png
          ${PROJECT_SOURCE_DIR}/assets/mazecaster.png ${site_dir}/
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets/Demos ${site_dir}/demos
  COMMAND ${CMAKE_COMMAND} -DSITE=${site_dir} -DTEMPLATE=${web_dir}/site/sw.js.in -P ${web_dir}/service_worker.cmake
  COMMAND node ${web_dir}/precompress.mjs ${site_dir}
  DEPENDS mazecaster
  VERBATIM)
