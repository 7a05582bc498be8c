# The message boxes' font: the glyphs of Debian's unifont package that the game's texts use, picked at
# build time by tools/fontgen into a table compiled into the desktop host.
find_file(HOSHIKUZU_UNIFONT_HEX unifont_jp.hex PATHS /usr/share/unifont NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT HOSHIKUZU_UNIFONT_HEX)
  message(FATAL_ERROR "The message boxes need Unifont's glyphs (/usr/share/unifont/unifont_jp.hex): "
                      "install Debian's unifont package, as tools/build.sh does.")
endif()
# The generator runs on the machine that builds; in a cross build (Windows) it is compiled for that
# machine by its own compiler.
if(CMAKE_CROSSCOMPILING)
  find_program(HOSHIKUZU_BUILD_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(HOSHIKUZU_FONTGEN "${CMAKE_BINARY_DIR}/build-machine/hoshikuzu-fontgen")
  add_custom_command(
    OUTPUT "${HOSHIKUZU_FONTGEN}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/build-machine"
    COMMAND "${HOSHIKUZU_BUILD_CXX}" -std=c++20 -O2 -I "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/tools/fontgen/main.cpp"
            -o "${HOSHIKUZU_FONTGEN}"
    DEPENDS "${CMAKE_SOURCE_DIR}/tools/fontgen/main.cpp" "${CMAKE_SOURCE_DIR}/platform/utf8.h"
    COMMENT "Building the glyph picker for this machine")
  add_custom_target(hoshikuzu-fontgen DEPENDS "${HOSHIKUZU_FONTGEN}")
else()
  add_executable(hoshikuzu-fontgen tools/fontgen/main.cpp)
  target_include_directories(hoshikuzu-fontgen PRIVATE "${CMAKE_SOURCE_DIR}")
  set(HOSHIKUZU_FONTGEN hoshikuzu-fontgen)
endif()
# Every text the game or its platform layer can show is in these files.
file(GLOB BOX_TEXT_SOURCES CONFIGURE_DEPENDS app/*.cpp game/*.cpp render/*.cpp sound/*.cpp title/*.cpp
     platform/*.cpp platform/sdl/*.cpp)
set(BOX_FONT_TABLE "${CMAKE_BINARY_DIR}/generated/box_font_glyphs.cpp")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/generated")
add_custom_command(
  OUTPUT "${BOX_FONT_TABLE}"
  COMMAND "${HOSHIKUZU_FONTGEN}" "${HOSHIKUZU_UNIFONT_HEX}" "${BOX_FONT_TABLE}" ${BOX_TEXT_SOURCES}
  DEPENDS hoshikuzu-fontgen "${HOSHIKUZU_FONTGEN}" "${HOSHIKUZU_UNIFONT_HEX}" ${BOX_TEXT_SOURCES}
  COMMENT "Picking the message boxes' glyphs from Unifont")
target_sources(hoshikuzu_platform_sdl PRIVATE "${BOX_FONT_TABLE}")
