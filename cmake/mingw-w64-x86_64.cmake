# Cross-building for 64-bit Windows with Debian's MinGW-w64 (posix threads).
#
# Libraries for Windows (SDL2, zlib, libpng) come from one prefix, built by
# tools/windows/build_libraries.sh into the user's cache; ARCADE_WINDOWS_DEPS names it
# (default: the cache place that script uses). Only that prefix and the
# MinGW-w64 system root are searched, never the Linux libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ARCADE_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ARCADE_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ARCADE_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ARCADE_MINGW}-windres)
set(CMAKE_AR /usr/bin/${ARCADE_MINGW}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/${ARCADE_MINGW}-ranlib CACHE FILEPATH "")

if(NOT ARCADE_WINDOWS_DEPS)
  if(DEFINED ENV{ARCADE_WINDOWS_DEPS})
    set(ARCADE_WINDOWS_DEPS "$ENV{ARCADE_WINDOWS_DEPS}")
  elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(ARCADE_WINDOWS_DEPS "$ENV{XDG_CACHE_HOME}/fairytale-arcade/windows-deps/prefix")
  else()
    set(ARCADE_WINDOWS_DEPS "$ENV{HOME}/.cache/fairytale-arcade/windows-deps/prefix")
  endif()
endif()
set(ARCADE_WINDOWS_DEPS "${ARCADE_WINDOWS_DEPS}" CACHE PATH "Prefix of SDL2, zlib and libpng built for Windows")
# try_compile projects see the toolchain file again; they need the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ARCADE_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${ARCADE_MINGW} ${ARCADE_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config must never hand the Linux libraries to this build.
set(ENV{PKG_CONFIG_LIBDIR} "${ARCADE_WINDOWS_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
