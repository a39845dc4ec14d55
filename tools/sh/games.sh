# Sourced by the commands and scripts that need the games of games.list.
#   arcade_games                 the names, one a line, in the list's order
#   arcade_game_field GAME FIELD the field's lines (none when it has none)
# games.list's own header says what the fields are.
arcade_games_file=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/games.list

arcade_games() {
  awk '$1 == "game" { print $2 }' "$arcade_games_file"
}

arcade_game_field() {
  awk -v game="$1" -v field="$2" '
    /^[ \t]*(#|$)/ { next }
    $1 == "game" { current = $2; next }
    current == game && $1 == field { sub(/^[a-z]+[ \t]+/, ""); print }
  ' "$arcade_games_file"
}
