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

# The program of a page, web/main.cpp and the sources after folder, with the page's files copied beside it
# into folder. In the default build only if WEB_PAGE_IN_ALL is set.
set(WEB_LIBRARY "${CMAKE_SOURCE_DIR}/platform/web/library_host.js")
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS platform/web/page/*)
function(web_page target program folder)
  add_executable(${program} web/main.cpp ${ARGN})
  target_link_libraries(${program} PRIVATE hoshikuzu_replay hoshikuzu_game hoshikuzu_resources hoshikuzu_platform)
  set_target_properties(${program} PROPERTIES OUTPUT_NAME hoshikuzu SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${folder}")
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
  if(WEB_PAGE_IN_ALL)
    add_custom_target(${target} ALL DEPENDS ${copies} ${program})
  else()
    add_custom_target(${target} DEPENDS ${copies} ${program})
    set_target_properties(${program} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()

# The page players get.
set(WEB_PAGE_IN_ALL ON)
web_page(site hoshikuzu "${CMAKE_BINARY_DIR}/site" web/recordings.cpp)
# The same page with the benchmarks' worst-case frame (web/bench.cpp) for tests/web/bench.js; built only
# by tools/bench.sh, so that no benchmark code ships.
set(WEB_PAGE_IN_ALL OFF)
web_page(bench-site hoshikuzu-bench "${CMAKE_BINARY_DIR}/bench-site" web/recordings.cpp web/bench.cpp)
