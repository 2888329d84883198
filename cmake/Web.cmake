# The browser build (emcmake, through scripts/build-web). The game throws and catches as
# everywhere else; the toolchain's compatibility headers (MF_WEB_COMPAT) come before the
# standard ones; the content is preloaded at /content, the folder beside the page's program.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
if(MF_WEB_COMPAT)
  include_directories(BEFORE SYSTEM ${MF_WEB_COMPAT})
endif()
set(MF_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")

# mf_web_page(<target>): the game as build-web/dist/index.html with its .js, .wasm and .data.
function(mf_web_page target)
  set(web ${CMAKE_SOURCE_DIR}/src/web)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX .html
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/dist LINK_DEPENDS "${web}/index.html;${web}/page.js")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sEXIT_RUNTIME=0 -sMINIFY_HTML=0 -sEXPORTED_RUNTIME_METHODS=FS
    # Debian's emscripten 3.1.6 does not add the C functions its socket calls need by itself.
    -sEXPORTED_FUNCTIONS=_main,_htons,_ntohs
    # The page functions SDL2's inline browser code calls (a file: a `$` would not survive
    # the build tool's and the shell's quoting).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/sdl-needs.json
    -lidbfs.js "SHELL:--shell-file ${web}/index.html" "SHELL:--pre-js ${web}/page.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${MF_WEB_FONT}@${MF_WEB_FONT}")
endfunction()
