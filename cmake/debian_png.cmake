# PNG::PNG for WebAssembly: zlib and libpng compiled with emcc from Debian's
# own sources of the releases the Linux build links (fetched once by
# tools/web/debian-sources.sh), so that playback writes the same PNG bytes
# in the browser's engine as on Linux. No prebuilt library is used.
if(NOT ARCADE_DEBIAN_SOURCES)
  if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(cache_home "$ENV{XDG_CACHE_HOME}")
  else()
    set(cache_home "$ENV{HOME}/.cache")
  endif()
  set(ARCADE_DEBIAN_SOURCES "${cache_home}/fairytale-arcade/debian-sources" CACHE PATH
      "Where Debian's zlib and libpng sources are unpacked (tools/web/debian-sources.sh)")
endif()

execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/tools/web/debian-sources.sh ${ARCADE_DEBIAN_SOURCES}
                RESULT_VARIABLE fetched)
if(NOT fetched EQUAL 0)
  message(FATAL_ERROR "Debian's zlib and libpng sources could not be had in ${ARCADE_DEBIAN_SOURCES}")
endif()

set(zlib_dir ${ARCADE_DEBIAN_SOURCES}/zlib)
set(png_dir ${ARCADE_DEBIAN_SOURCES}/libpng)

# Only what deflating and the PNG reader and writer need (no gz* files).
set(zlib_sources)
foreach(name adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil)
  list(APPEND zlib_sources ${zlib_dir}/${name}.c)
endforeach()
add_library(debian_zlib STATIC ${zlib_sources})
target_include_directories(debian_zlib SYSTEM PUBLIC ${zlib_dir})

set(png_sources)
foreach(name png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio pngwrite
             pngwtran pngwutil)
  list(APPEND png_sources ${png_dir}/${name}.c)
endforeach()
# libpng's default configuration, as Debian's build generates it.
configure_file(${png_dir}/scripts/pnglibconf.h.prebuilt ${CMAKE_CURRENT_BINARY_DIR}/debian_png/pnglibconf.h COPYONLY)
add_library(debian_png STATIC ${png_sources})
target_include_directories(debian_png SYSTEM PUBLIC ${png_dir} ${CMAKE_CURRENT_BINARY_DIR}/debian_png)
target_link_libraries(debian_png PUBLIC debian_zlib)

# Their code is theirs: our warning flags are not.
foreach(lib debian_zlib debian_png)
  set_target_properties(${lib} PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
  target_compile_options(${lib} PRIVATE -w)
endforeach()

add_library(PNG::PNG ALIAS debian_png)
