# The games of games.list, read once for the whole build.
#   ARCADE_GAMES                   the names, in the list's order
#   ARCADE_GAME_<NAME>_<FIELD>     a field's text; a field given twice holds
#                                  its lines joined by newlines
# arcade_game(NAME) builds one game: the library NAME_game from NAME/*.cpp
# (its rules, tested and traced headless); with a window backend, the
# program NAME, whose main runs NAME::run() in a window; and each of the
# game's own tools, NAME/tools/TOOL.cpp, as the program NAME_TOOL (which may
# run the game headless). The target
# "games" builds every game's program, "programs" every program there is.
# In the Windows build each program also gets its resources
# (cmake/windows_resources.cmake): a game its icon, version information and
# manifest, playback the last two.

set(ARCADE_GAMES_FILE ${PROJECT_SOURCE_DIR}/games.list)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARCADE_GAMES_FILE})

function(arcade_read_games)
  file(STRINGS ${ARCADE_GAMES_FILE} lines ENCODING UTF-8)
  set(games "")
  set(game "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*(#|$)")
      continue()
    elseif(line MATCHES "^game[ \t]+([a-z][a-z0-9_]*)[ \t]*$")
      set(game ${CMAKE_MATCH_1})
      list(APPEND games ${game})
    elseif(line MATCHES "^([a-z]+)[ \t]+(.*)$" AND game)
      set(field ARCADE_GAME_${game}_${CMAKE_MATCH_1})
      if(DEFINED ${field})
        set(${field} "${${field}}\n${CMAKE_MATCH_2}")
      else()
        set(${field} "${CMAKE_MATCH_2}")
      endif()
      set(${field} "${${field}}" PARENT_SCOPE)
    else()
      message(FATAL_ERROR "games.list: cannot read the line '${line}'")
    endif()
  endforeach()
  if(NOT games)
    message(FATAL_ERROR "games.list names no game")
  endif()
  set(ARCADE_GAMES ${games} PARENT_SCOPE)
endfunction()

arcade_read_games()

if(MINGW AND ARCADE_WINDOW)
  include(${CMAKE_CURRENT_LIST_DIR}/windows_resources.cmake)
endif()

function(arcade_game game)
  set(dir ${PROJECT_SOURCE_DIR}/${game})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources OR NOT EXISTS ${dir}/${game}.h)
    message(FATAL_ERROR "games.list names ${game}, but ${game}/ has no sources or no ${game}.h")
  endif()
  add_library(${game}_game STATIC ${sources})
  target_include_directories(${game}_game PUBLIC ${dir})
  target_link_libraries(${game}_game PUBLIC platform)

  if(ARCADE_WINDOW)
    set(ARCADE_GAME ${game})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/game_main.cpp.in ${CMAKE_BINARY_DIR}/games/${game}_main.cpp @ONLY)
    add_executable(${game} WIN32 ${CMAKE_BINARY_DIR}/games/${game}_main.cpp)  # WIN32: a Windows GUI program, no console
    target_link_libraries(${game} PRIVATE ${game}_game platform_window)
    if(MINGW)
      arcade_windows_icon(${game} icon)
      arcade_windows_resources(${game} "${ARCADE_GAME_${game}_label} - ${ARCADE_GAME_${game}_comment}" ${icon})
    endif()
    if(NOT CMAKE_RUNTIME_OUTPUT_DIRECTORY)
      set_target_properties(${game} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${game})
    endif()
    if(EMSCRIPTEN)
      # Asyncify instruments the platform's waits (ARCADE_WEB_WAITING,
      # platform/CMakeLists.txt) and the whole game: any of its functions may
      # wait, and so may the library's templates made for its types, which
      # name its namespace too.
      set(waiting ${ARCADE_WEB_WAITING} "*${game}::*")
      list(JOIN waiting "\n" waiting)
      set(waiting_file ${CMAKE_BINARY_DIR}/games/${game}_waiting.txt)
      file(CONFIGURE OUTPUT ${waiting_file} CONTENT "${waiting}\n" @ONLY)
      target_link_options(${game} PRIVATE "-sASYNCIFY_ONLY=@${waiting_file}")
      set_property(TARGET ${game} APPEND PROPERTY LINK_DEPENDS ${waiting_file})
    endif()
    add_dependencies(games ${game})
  endif()

  file(GLOB tools CONFIGURE_DEPENDS ${dir}/tools/*.cpp)
  foreach(source IN LISTS tools)
    get_filename_component(tool ${source} NAME_WE)
    add_executable(${game}_${tool} ${source})
    target_link_libraries(${game}_${tool} PRIVATE ${game}_game platform_headless)
    if(NOT CMAKE_RUNTIME_OUTPUT_DIRECTORY)
      set_target_properties(${game}_${tool} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${game})
    endif()
    add_dependencies(programs ${game}_${tool})
  endforeach()
endfunction()

add_custom_target(games)
add_custom_target(programs)
add_dependencies(programs games)

# games.h for the tools that run a game by name (playback, the fuzz target):
# every game of the list and then the platform's demo, each with its run().
function(arcade_write_games_table path)
  set(includes "")
  set(entries "")
  foreach(game IN LISTS ARCADE_GAMES)
    string(APPEND includes "#include \"${game}.h\"\n")
    string(APPEND entries "    {\"${game}\", ${game}::run},\n")
  endforeach()
  file(CONFIGURE OUTPUT ${path} CONTENT "// Made by the build from games.list.\n#pragma once\n\n#include <string_view>\n
#include \"demo_game.h\"\n#include \"platform/runner.h\"\n${includes}
struct Game {\n  std::string_view name;\n  plat::GameMain run;\n};\n
// The listed games in the list's order, then the demo.
inline constexpr Game kGames[] = {\n${entries}    {\"demo\", demo::run},\n};\n" @ONLY)
endfunction()
