#!/usr/bin/env bash
# format_test.sh SOURCE_DIR — every C++ file of the tree is as clang-format
# (with the tree's .clang-format) writes it; names the files that are not.
set -uo pipefail
cd "$1" || exit 1
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
else
  mapfile -t files < <(find . \( -name '*.cpp' -o -name '*.h' \) ! -path './build/*' | sed 's|^\./||')
fi
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no C++ files found" >&2; exit 1; }
unformatted=()
for file in "${files[@]}"; do
  [ -f "$file" ] || continue
  clang-format --style=file --assume-filename="$file" <"$file" | cmp -s - "$file" || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'FAIL: not formatted (clang-format -i FILE): %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "format: ${#files[@]} files as clang-format writes them"
