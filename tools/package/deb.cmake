# The Debian package of the three games (./package deb). CPack builds it:
#   /usr/games/GAME                                the programs, stripped
#   /usr/share/applications/GAME.desktop           a menu entry for each
#   /usr/share/icons/hicolor/SxS/apps/GAME.png     its icon at 32, 64, 128
#   /usr/share/man/man6/GAME.6.gz                  its manual page
#   /usr/bin/playback, /usr/share/man/man1/playback.1.gz
#   /usr/share/doc/fairytale-arcade/               README.md, copyright, NOTICES, changelog.gz
# dpkg-shlibdeps works the dependencies out from the programs themselves.
#
# playback is a command of section 1, not a game of section 6: it plays
# nothing for a player, it runs a game's rules headless for scripts, traces
# and pictures, as a tool does.
#
# Each icon is cut from one of the game's own frames, made by playback at
# build time, so it shows the game as it is drawn today.

set(ARCADE_DEB_PACKAGE fairytale-arcade)
set(ARCADE_DEB_MAINTAINER "Fairy-tale arcade developers <arcade@fairytale-arcade.example>"
    CACHE STRING "The Maintainer field of the Debian package")
set(ARCADE_DEB_ICON_SIZES 32 64 128)

set(deb_source ${CMAKE_CURRENT_LIST_DIR}/deb)
set(deb_build ${CMAKE_BINARY_DIR}/deb)
set(deb_doc share/doc/${ARCADE_DEB_PACKAGE})
set(deb_games games)
set(deb_prefix /usr)
find_program(ARCADE_SCDOC scdoc REQUIRED)

# arcade_deb_man(SOURCE PAGE SECTION): the manual page PAGE.SECTION.gz from
# the scdoc source SOURCE, with @GAME@, @SUMMARY@, @KEYS@ and @VERSION@
# filled in; adds it to deb_man_pages and installs it.
set(deb_man_pages "")
function(arcade_deb_man source page section)
  set(VERSION ${PROJECT_VERSION})
  set(scd ${deb_build}/man/${page}.${section}.scd)
  set(man ${deb_build}/man/${page}.${section})
  configure_file(${source} ${scd} @ONLY)
  add_custom_command(
    OUTPUT ${man}.gz
    COMMAND sh -c "\"$0\" <\"$1\" >\"$2\"" ${ARCADE_SCDOC} ${scd} ${man}
    COMMAND gzip -9 -n -f ${man}
    DEPENDS ${scd}
    COMMENT "Writing the manual page ${page}(${section})"
    VERBATIM)
  set(deb_man_pages ${deb_man_pages} ${man}.gz PARENT_SCOPE)
  install(FILES ${man}.gz DESTINATION share/man/man${section})
endfunction()

# arcade_deb_game(GAME): installs the program, its manual page (docs/man/GAME.6.scd,
# whose name, summary and keys come from games.list) and its menu entry, and draws
# its icon from frame FRAME of a headless run under SCRIPT (- for none) as the
# SIDE x SIDE square at (X, Y), as its "icon" line in games.list gives them.
set(deb_icons "")
set(deb_programs "")
function(arcade_deb_game game)
  set(name "${ARCADE_GAME_${game}_label}")
  set(comment "${ARCADE_GAME_${game}_comment}")
  set(keywords "${ARCADE_GAME_${game}_keywords}")
  string(REPLACE " " ";" icon "${ARCADE_GAME_${game}_icon}")
  list(LENGTH icon icon_words)
  if(NOT name OR NOT comment OR NOT keywords OR NOT icon_words EQUAL 3)
    message(FATAL_ERROR "games.list: ${game} needs a label, a comment, keywords and an icon line SCRIPT FRAME X,Y,SIDE")
  endif()
  list(GET icon 0 script)
  list(GET icon 1 frame)
  list(GET icon 2 square)
  if(script STREQUAL "-")
    set(script "")
  endif()
  set(frames ${deb_build}/frames/${game})
  string(LENGTH "${frame}" digits)
  math(EXPR zeros "5 - ${digits}")
  string(REPEAT "0" ${zeros} padding)
  set(frame_png ${frames}/frame-${padding}${frame}.png)
  set(script_args "")
  set(script_file "")
  if(script)
    set(script_file ${CMAKE_SOURCE_DIR}/${script})
    set(script_args --script ${script_file})
  endif()
  set(icons "")
  foreach(size IN LISTS ARCADE_DEB_ICON_SIZES)
    list(APPEND icons ${deb_build}/icons/${size}x${size}/apps/${game}.png)
  endforeach()
  add_custom_command(
    OUTPUT ${icons}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${frames}
    COMMAND playback ${game} ${script_args} --frames ${frame} --dump ${frames} --dump-frames ${frame}
    COMMAND make_icon ${frame_png} ${square} ${deb_build}/icons ${game} ${ARCADE_DEB_ICON_SIZES}
    DEPENDS playback make_icon ${script_file}
    COMMENT "Drawing the icons of ${game} from its frame ${frame}"
    VERBATIM)
  set(deb_icons ${deb_icons} ${icons} PARENT_SCOPE)

  set(exec ${deb_prefix}/${deb_games}/${game})
  configure_file(${deb_source}/game.desktop.in ${deb_build}/applications/${game}.desktop @ONLY)
  install(TARGETS ${game} RUNTIME DESTINATION ${deb_games})
  install(FILES ${deb_build}/applications/${game}.desktop DESTINATION share/applications)
  set(deb_programs ${deb_programs} ${game} PARENT_SCOPE)

  set(man_source ${CMAKE_SOURCE_DIR}/docs/man/${game}.6.scd)
  if(NOT EXISTS ${man_source})
    message(FATAL_ERROR "${game} has no manual page: write docs/man/${game}.6.scd")
  endif()
  set(GAME ${game})
  set(SUMMARY "${comment}")
  set(KEYS "${ARCADE_GAME_${game}_keys}")
  arcade_deb_man(${man_source} ${game} 6)
  set(deb_man_pages ${deb_man_pages} PARENT_SCOPE)
endfunction()

# The description's list of games: " - Label: about", wrapped before 77
# columns with the rest of an item indented under its text. Every line of
# the list starts with a space, so that Debian shows it as it stands.
set(deb_game_list "")
foreach(game IN LISTS ARCADE_GAMES)
  arcade_deb_game(${game})
  set(item " - ${ARCADE_GAME_${game}_label}: ${ARCADE_GAME_${game}_about}")
  string(REPLACE " " ";" words "${item}")
  set(line "")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" width)
    if(line AND width GREATER 76)
      string(APPEND deb_game_list "\n${line}")
      set(line "   ${word}")
    elseif(line OR word)
      set(line "${line} ${word}")
    endif()
  endforeach()
  string(APPEND deb_game_list "\n${line}")
endforeach()

install(DIRECTORY ${deb_build}/icons/ DESTINATION share/icons/hicolor)

install(TARGETS playback RUNTIME DESTINATION bin)
arcade_deb_man(${CMAKE_SOURCE_DIR}/docs/man/playback.1.scd playback 1)

# What the programs contain or link from others, from their own link.
set(deb_linked "")
foreach(game IN LISTS ARCADE_GAMES)
  list(APPEND deb_linked ${game}/${game})
endforeach()
list(APPEND deb_linked tools/playback)
add_custom_command(
  OUTPUT ${deb_build}/NOTICES
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/package/notices.sh write linux ${CMAKE_BINARY_DIR} ${deb_build}/NOTICES
          ${deb_linked}
  DEPENDS ${deb_programs} playback ${CMAKE_SOURCE_DIR}/tools/package/notices.sh
  COMMENT "Listing what the programs contain or link from others"
  VERBATIM)

# The changelog Debian asks of every package, for this version; its date is
# SOURCE_DATE_EPOCH when set (./package deb sets the last commit's), so that
# building a commit again does not change it.
set(package ${ARCADE_DEB_PACKAGE})
set(version ${PROJECT_VERSION})
set(maintainer ${ARCADE_DEB_MAINTAINER})
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${deb_source}/changelog.in ${deb_build}/changelog @ONLY)
add_custom_command(
  OUTPUT ${deb_build}/changelog.gz
  COMMAND gzip -9 -n -f -k ${deb_build}/changelog
  DEPENDS ${deb_build}/changelog
  VERBATIM)

# Everything the package holds; ./package deb builds this alone.
add_custom_target(deb_contents DEPENDS ${deb_icons} ${deb_man_pages} ${deb_build}/NOTICES ${deb_build}/changelog.gz)
add_dependencies(deb_contents ${deb_programs} playback)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${deb_source}/copyright ${deb_build}/NOTICES ${deb_build}/changelog.gz
        DESTINATION ${deb_doc})

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE deb_arch OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ARCADE_DEB_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${deb_prefix})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "three small fairy-tale arcade games")
# Lines that start with a space are shown as they stand (a list). CPack
# strips the last line of the text, so the text ends with a line break:
# its last line is then the empty one, and the list's last item keeps its
# indent.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Three small 2D games on fairy-tale themes, drawn from shapes at run time
and played with the keyboard:${deb_game_list}
")
set(CPACK_PACKAGE_CONTACT ${ARCADE_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ARCADE_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${deb_arch})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME ${ARCADE_DEB_PACKAGE}_${PROJECT_VERSION}_${deb_arch}.deb)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_SOURCE_DIR}/dist)
include(CPack)
