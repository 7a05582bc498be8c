# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the POSIX threads flavour, which std::thread
# needs), against the static libraries that tools/windows/build-libraries.sh puts into one prefix.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DHOSHIKUZU_WINDOWS_PREFIX=PREFIX ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_AR x86_64-w64-mingw32-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB x86_64-w64-mingw32-gcc-ranlib-posix CACHE FILEPATH "")
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

if(HOSHIKUZU_WINDOWS_PREFIX)
  set(CMAKE_FIND_ROOT_PATH "${HOSHIKUZU_WINDOWS_PREFIX}" /usr/x86_64-w64-mingw32)
  # pkg-config reads only the prefix's .pc files, and gives the static link lines (SDL2's system libraries,
  # libpng's zlib).
  set(ENV{PKG_CONFIG_LIBDIR} "${HOSHIKUZU_WINDOWS_PREFIX}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  set(PKG_CONFIG_ARGN --static)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
