# The browser build (emscripten): where its libraries are, and how the program becomes a
# page. Included by Dependencies.cmake when the emscripten toolchain is in use.
#
# The libraries come from web/deps.sh, built from Debian's source packages into a prefix
# outside the tree. Every search is kept inside that prefix: the emscripten sysroot ships
# an SDL2 config that asks for emscripten's downloaded port, and the host's .pc files
# describe Linux libraries.
set(DUNEDIG_WEB_PREFIX "" CACHE PATH "The prefix web/deps.sh built (./web.sh passes it)")
if(NOT IS_DIRECTORY "${DUNEDIG_WEB_PREFIX}/lib")
  message(FATAL_ERROR "DUNEDIG_WEB_PREFIX ('${DUNEDIG_WEB_PREFIX}') is not a library prefix: build it with "
                      "web/deps.sh, or run ./web.sh, which does")
endif()
list(PREPEND CMAKE_PREFIX_PATH "${DUNEDIG_WEB_PREFIX}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${DUNEDIG_WEB_PREFIX}")
set(SDL2_DIR "${DUNEDIG_WEB_PREFIX}/lib/cmake/SDL2")
set(OPENSSL_ROOT_DIR "${DUNEDIG_WEB_PREFIX}")
# The sysroot's folder gives EGL and GLESv2 (WebGL) to pkg-config.
set(ENV{PKG_CONFIG_LIBDIR} "${DUNEDIG_WEB_PREFIX}/lib/pkgconfig:${EMSCRIPTEN_SYSROOT}/lib/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})

# emcc's JavaScript optimiser (-O1 and above) needs acorn from Debian's shared Node folder.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")

# Makes `target` a web page: TARGET.html beside its .js, .wasm and (unless NO_ASSETS) the
# asset package TARGET.data.
function(dunedig_web_page target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_ASSETS" "" "")
  set(web "${PROJECT_SOURCE_DIR}/web")
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    -sUSE_SDL=0                                  # our SDL2, not emscripten's own
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js              # the data folder lives in IndexedDB
    -sEXPORTED_RUNTIME_METHODS=FS                # the browser tests read the trace through it
    # SDL2's audio and main loop call these from JavaScript; without them the page throws.
    # Read from a file: their names start with '$', which the build's shell would expand.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-functions.json"
    -sENVIRONMENT=web -sMINIFY_HTML=0
    "--pre-js" "${web}/pre.js"
    "--shell-file" "${web}/shell.html")
  if(NOT arg_NO_ASSETS)
    # The pack goes where app/BrowserLaunch.h looks for it.
    target_link_options(${target} PRIVATE "--preload-file" "${PROJECT_SOURCE_DIR}/assets@/assets")
  endif()
  # libpng's and FreeType's static archives need zlib, which their imported targets leave out.
  target_link_libraries(${target} PRIVATE "${DUNEDIG_WEB_PREFIX}/lib/libz.a")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               "${web}/pre.js" "${web}/shell.html" "${web}/library-functions.json")
endfunction()
