# The browser edition: the same game, platform layer and runner script reader built with Emscripten into
# hoshikuzu.js and hoshikuzu.wasm, beside the page, in one folder (site/) that any static server can serve.
# The benchmarks' build of the page (bench-site/, target bench-site) is made only when asked for.
# Configure with emcmake cmake -DHOSHIKUZU_DECODERS=DIR, DIR holding the zlib, libpng and libjpeg-turbo
# that platform/web/build-decoders.sh builds for the browser.
set(HOSHIKUZU_DECODERS "${CMAKE_BINARY_DIR}/decoders" CACHE PATH "zlib, libpng and libjpeg-turbo built for the browser")
foreach(library z png turbojpeg)
  if(NOT EXISTS "${HOSHIKUZU_DECODERS}/lib/lib${library}.a")
    message(FATAL_ERROR "${HOSHIKUZU_DECODERS}/lib/lib${library}.a is missing: run platform/web/build-decoders.sh")
  endif()
endforeach()
add_library(hoshikuzu_decoders INTERFACE)
target_include_directories(hoshikuzu_decoders INTERFACE "${HOSHIKUZU_DECODERS}/include")
target_link_libraries(hoshikuzu_decoders INTERFACE "${HOSHIKUZU_DECODERS}/lib/libturbojpeg.a"
                      "${HOSHIKUZU_DECODERS}/lib/libpng.a" "${HOSHIKUZU_DECODERS}/lib/libz.a")

# WebAssembly SIMD for the rasterizer's row loops and the mixer, as the desktop build vectorizes them.
add_compile_options(-O3 -msimd128 -mbulk-memory)

include(cmake/EmbedResources.cmake)
embed_resources(hoshikuzu_resources "${CMAKE_SOURCE_DIR}/res/resources.list")

# The platform layer without SDL, with the browser's host and picture memory.
file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS platform/*.cpp)
list(REMOVE_ITEM PLATFORM_SOURCES "${CMAKE_SOURCE_DIR}/platform/picture_memory.cpp")
set(PLATFORM_WEB_SOURCES platform/web/host_web.cpp platform/web/keyboard.cpp platform/web/picture_memory_web.cpp)
add_library(hoshikuzu_platform STATIC ${PLATFORM_SOURCES} ${PLATFORM_WEB_SOURCES})
target_include_directories(hoshikuzu_platform PUBLIC "${CMAKE_SOURCE_DIR}")
target_link_libraries(hoshikuzu_platform PUBLIC hoshikuzu_decoders)

file(GLOB GAME_SOURCES CONFIGURE_DEPENDS app/*.cpp render/*.cpp sprite/*.cpp sound/*.cpp title/*.cpp game/*.cpp)
add_library(hoshikuzu_game OBJECT ${GAME_SOURCES})
target_link_libraries(hoshikuzu_game PUBLIC hoshikuzu_platform)

# The page's test mode and its recordings read and write the runner's scripts with the same code.
add_subdirectory(replay)

set(WEB_LIBRARY "${CMAKE_SOURCE_DIR}/platform/web/library_host.js")
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS platform/web/page/*)
# The program of a page, web/main.cpp and the sources after folder, with the page's files copied beside it
# into folder; target_COPIES names the copies. The program is built only as a target asks for it.
function(web_page target program folder)
  add_executable(${program} web/main.cpp ${ARGN})
  target_link_libraries(${program} PRIVATE hoshikuzu_replay hoshikuzu_game hoshikuzu_resources hoshikuzu_platform)
  set_target_properties(${program} PROPERTIES OUTPUT_NAME hoshikuzu SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${folder}"
                                              EXCLUDE_FROM_ALL ON)
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS "${WEB_LIBRARY}")
  target_link_options(${program} PRIVATE
    -O3 -mbulk-memory --no-entry "--js-library=${WEB_LIBRARY}"
    -sENVIRONMENT=web -sFILESYSTEM=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString)
  set(copies "")
  foreach(file IN LISTS WEB_PAGE_FILES)
    get_filename_component(name "${file}" NAME)
    add_custom_command(OUTPUT "${folder}/${name}" COMMAND ${CMAKE_COMMAND} -E copy "${file}" "${folder}/${name}"
                       DEPENDS "${file}")
    list(APPEND copies "${folder}/${name}")
  endforeach()
  set(${target}_COPIES ${copies} PARENT_SCOPE)
endfunction()

# The page players get.
set(WEB_SITE "${CMAKE_BINARY_DIR}/site")
web_page(site hoshikuzu "${WEB_SITE}" web/recordings.cpp)
set(WEB_PAGE_COPIES ${site_COPIES})
# The game's own icons for the page and for the browsers that install it (manifest.webmanifest).
set(WEB_ICON_FILES "")
foreach(size 32 64 128 256)
  set(icon "icons/hoshikuzu-${size}.png")
  add_custom_command(OUTPUT "${WEB_SITE}/${icon}" DEPENDS "${CMAKE_SOURCE_DIR}/desktop/${icon}"
                     COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/desktop/${icon}" "${WEB_SITE}/${icon}")
  list(APPEND WEB_PAGE_COPIES "${WEB_SITE}/${icon}")
  list(APPEND WEB_ICON_FILES "${icon}")
endforeach()

# The program precompressed beside itself, and the service worker that keeps every file the page needs
# (not the compressed copies: the browser keeps what it decoded), with a version made from their bytes.
find_program(GZIP_PROGRAM gzip REQUIRED)
find_program(BROTLI_PROGRAM brotli)
if(NOT BROTLI_PROGRAM)
  message(STATUS "brotli not found: the site gets hoshikuzu.wasm.gz only (apt-get install brotli)")
  set(BROTLI_PROGRAM "")
endif()
set(WEB_KEPT_FILES hoshikuzu.js hoshikuzu.wasm ${WEB_ICON_FILES})
foreach(file IN LISTS WEB_PAGE_FILES)
  get_filename_component(name "${file}" NAME)
  list(APPEND WEB_KEPT_FILES "${name}")
endforeach()
set(WEB_WORKER_TEMPLATE "${CMAKE_SOURCE_DIR}/platform/web/service-worker.js.in")
set(WEB_FINISH "${CMAKE_SOURCE_DIR}/platform/web/finish-site.cmake")
set(WEB_FINISHED "${WEB_SITE}/service-worker.js" "${WEB_SITE}/hoshikuzu.wasm.gz")
if(BROTLI_PROGRAM)
  list(APPEND WEB_FINISHED "${WEB_SITE}/hoshikuzu.wasm.br")
endif()
add_custom_command(OUTPUT ${WEB_FINISHED}
  COMMAND ${CMAKE_COMMAND} "-DSITE=${WEB_SITE}" "-DFILES=${WEB_KEPT_FILES}" "-DWORKER_TEMPLATE=${WEB_WORKER_TEMPLATE}"
          "-DGZIP=${GZIP_PROGRAM}" "-DBROTLI=${BROTLI_PROGRAM}" -P "${WEB_FINISH}"
  DEPENDS ${WEB_PAGE_COPIES} hoshikuzu "$<TARGET_FILE:hoshikuzu>" "${WEB_WORKER_TEMPLATE}" "${WEB_FINISH}"
  COMMENT "Compressing the program and stamping the service worker" VERBATIM)
add_custom_target(site ALL DEPENDS ${WEB_PAGE_COPIES} ${WEB_FINISHED} hoshikuzu)

# The same page with the benchmarks' worst-case frame (web/bench.cpp) for tests/web/bench.js; built only
# by tools/bench.sh, so that no benchmark code ships.
web_page(bench-site hoshikuzu-bench "${CMAKE_BINARY_DIR}/bench-site" web/recordings.cpp web/bench.cpp)
add_custom_target(bench-site DEPENDS ${bench-site_COPIES} hoshikuzu-bench)
