# The Windows programs' resources, compiled by windres (the windows preset):
# version information (product, version from project(), a description), an
# application manifest (tools/windows/resources/program.manifest.in) and, for
# a game, its icon.
#
# A game's icon holds the pictures the Debian package cuts from the game's
# frame (the "icon" line of games.list), at 16, 32, 48 and 256 px. They are
# drawn at build time by the native playback and make_icon, which a cross
# build cannot make itself: ARCADE_HOST_TOOLS names the folder holding them
# (./test passes build/release/tools, ./package windows build/play/bin), and
# icotool (icoutils) packs them into one .ico, the small sizes as bitmaps and
# 256 px as PNG, as Windows expects.

set(ARCADE_HOST_TOOLS "" CACHE PATH "A native build's folder holding playback and make_icon, which draw the Windows icons")
set(ARCADE_WINDOWS_ICON_SIZES 16 32 48 256)
set(ARCADE_WINDOWS_RESOURCES ${PROJECT_SOURCE_DIR}/tools/windows/resources)

if(NOT ARCADE_HOST_TOOLS OR NOT EXISTS ${ARCADE_HOST_TOOLS}/playback OR NOT EXISTS ${ARCADE_HOST_TOOLS}/make_icon)
  message(FATAL_ERROR "The Windows build draws the games' icons with a native playback and make_icon: give "
                      "-DARCADE_HOST_TOOLS=DIR, a folder holding both (e.g. build/release/tools after "
                      "'cmake --build --preset release --target playback make_icon'); now '${ARCADE_HOST_TOOLS}'")
endif()
find_program(ARCADE_ICOTOOL icotool REQUIRED)
enable_language(RC)

# A frame's PNG file as playback --dump names it.
function(arcade_frame_png dir frame out)
  string(LENGTH "${frame}" digits)
  math(EXPR zeros "5 - ${digits}")
  string(REPEAT "0" ${zeros} padding)
  set(${out} ${dir}/frame-${padding}${frame}.png PARENT_SCOPE)
endfunction()

# arcade_windows_icon(GAME OUT): the custom command that draws GAME's .ico;
# OUT gets its path.
function(arcade_windows_icon game out)
  string(REPLACE " " ";" icon "${ARCADE_GAME_${game}_icon}")
  list(LENGTH icon words)
  if(NOT words EQUAL 3)
    message(FATAL_ERROR "games.list: ${game} needs an icon line SCRIPT FRAME X,Y,SIDE")
  endif()
  list(GET icon 0 script)
  list(GET icon 1 frame)
  list(GET icon 2 square)
  set(dir ${CMAKE_BINARY_DIR}/icons/${game})
  arcade_frame_png(${dir}/frames ${frame} frame_png)
  set(script_args "")
  set(script_file "")
  if(NOT script STREQUAL "-")
    set(script_file ${PROJECT_SOURCE_DIR}/${script})
    set(script_args --script ${script_file})
  endif()
  set(pictures "")
  foreach(size IN LISTS ARCADE_WINDOWS_ICON_SIZES)
    set(png ${dir}/${size}x${size}/apps/${game}.png)
    if(size GREATER_EQUAL 256)
      list(APPEND pictures -r ${png})  # stored as PNG
    else()
      list(APPEND pictures ${png})
    endif()
  endforeach()
  set(ico ${dir}/${game}.ico)
  add_custom_command(
    OUTPUT ${ico}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${dir}/frames
    COMMAND ${ARCADE_HOST_TOOLS}/playback ${game} ${script_args} --frames ${frame} --dump ${dir}/frames
            --dump-frames ${frame}
    COMMAND ${ARCADE_HOST_TOOLS}/make_icon ${frame_png} ${square} ${dir} ${game} ${ARCADE_WINDOWS_ICON_SIZES}
    COMMAND ${ARCADE_ICOTOOL} -c -o ${ico} ${pictures}
    DEPENDS ${ARCADE_HOST_TOOLS}/playback ${ARCADE_HOST_TOOLS}/make_icon ${script_file}
    COMMENT "Drawing the Windows icon of ${game} from its frame ${frame}"
    VERBATIM)
  set(${out} ${ico} PARENT_SCOPE)
endfunction()

# arcade_windows_resources(TARGET DESCRIPTION [ICON]): TARGET.exe gets the
# version information, the manifest and, when given, the icon ICON.
function(arcade_windows_resources target description)
  set(ARCADE_RC_NAME ${target})
  set(ARCADE_RC_VERSION4 ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
  set(ARCADE_RC_VERSION_COMMAS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0)
  string(REPLACE "\"" "\"\"" ARCADE_RC_DESCRIPTION_RC "${description}")
  string(REPLACE "&" "&amp;" ARCADE_RC_DESCRIPTION_XML "${description}")
  string(REPLACE "<" "&lt;" ARCADE_RC_DESCRIPTION_XML "${ARCADE_RC_DESCRIPTION_XML}")
  set(dir ${CMAKE_BINARY_DIR}/resources/${target})
  set(ARCADE_RC_MANIFEST ${dir}/${target}.manifest)
  set(ARCADE_RC_ICON "")
  set(depends ${ARCADE_RC_MANIFEST})
  if(ARGC GREATER 2)
    # The first icon is the one Explorer and the taskbar show.
    set(ARCADE_RC_ICON "// The program's icon.\n1 ICON \"${ARGV2}\"")
    list(APPEND depends ${ARGV2})
    target_sources(${target} PRIVATE ${ARGV2})  # so that its custom command runs
  endif()
  configure_file(${ARCADE_WINDOWS_RESOURCES}/program.manifest.in ${ARCADE_RC_MANIFEST} @ONLY)
  configure_file(${ARCADE_WINDOWS_RESOURCES}/program.rc.in ${dir}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${dir}/${target}.rc)
  set_source_files_properties(${dir}/${target}.rc TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS "${depends}")
endfunction()
