# The message boxes' font: the glyphs of Debian's unifont package that the game's texts use, picked at
# build time by tools/fontgen into a table compiled into the desktop host.
find_file(HOSHIKUZU_UNIFONT_HEX unifont_jp.hex PATHS /usr/share/unifont NO_DEFAULT_PATH)
if(NOT HOSHIKUZU_UNIFONT_HEX)
  message(FATAL_ERROR "The message boxes need Unifont's glyphs (/usr/share/unifont/unifont_jp.hex): "
                      "install Debian's unifont package, as tools/build.sh does.")
endif()
add_executable(hoshikuzu-fontgen tools/fontgen/main.cpp)
target_include_directories(hoshikuzu-fontgen PRIVATE "${CMAKE_SOURCE_DIR}")
# Every text the game or its platform layer can show is in these files.
file(GLOB BOX_TEXT_SOURCES CONFIGURE_DEPENDS app/*.cpp game/*.cpp render/*.cpp sound/*.cpp title/*.cpp
     platform/*.cpp platform/sdl/*.cpp)
set(BOX_FONT_TABLE "${CMAKE_BINARY_DIR}/generated/box_font_glyphs.cpp")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/generated")
add_custom_command(
  OUTPUT "${BOX_FONT_TABLE}"
  COMMAND hoshikuzu-fontgen "${HOSHIKUZU_UNIFONT_HEX}" "${BOX_FONT_TABLE}" ${BOX_TEXT_SOURCES}
  DEPENDS hoshikuzu-fontgen "${HOSHIKUZU_UNIFONT_HEX}" ${BOX_TEXT_SOURCES}
  COMMENT "Picking the message boxes' glyphs from Unifont")
target_sources(hoshikuzu_platform_sdl PRIVATE "${BOX_FONT_TABLE}")
