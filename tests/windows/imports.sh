#!/usr/bin/env bash
# imports.sh OBJDUMP EXE gui|console — a Windows program stands alone: every
# DLL it imports is part of Windows itself (no C++ runtime, winpthread or SDL2
# DLL has to travel beside it), it is a GUI or a console program as asked,
# and it carries no link time stamp (two builds of one source give the same
# bytes).
#   imports.sh OBJDUMP --self-check CXX — the same check must refuse a
# program linked against the MinGW runtime DLLs.
set -uo pipefail
objdump=$1

# Windows' own DLLs that a MinGW-w64 program with static runtimes and SDL2
# may import.
system_dlls=" advapi32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll setupapi.dll
  shell32.dll user32.dll version.dll winmm.dll "

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Prints every imported DLL that is not one of Windows' own.
foreign_dlls() {
  local dll
  "$objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u | while read -r dll; do
    case $system_dlls in *" $dll "*) ;; *) echo "$dll" ;; esac
  done
}

if [ "$2" = --self-check ]; then
  cxx=$3
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
  printf '#include <iostream>\nint main() { std::cout << "hi\\n"; }\n' >"$dir/hi.cpp"
  "$cxx" -o "$dir/hi.exe" "$dir/hi.cpp" || fail "cannot build the dynamically linked example"
  found=$(foreign_dlls "$dir/hi.exe")
  grep -q "libstdc++" <<<"$found" || fail "the check did not see the C++ runtime DLL: '$found'"
  echo "imports self-check: ok (refuses $(echo $found))"
  exit 0
fi

exe=$2 kind=$3
[ -f "$exe" ] || fail "no program $exe"
headers=$("$objdump" -p "$exe") || fail "objdump cannot read $exe"
grep -q "DLL Name:" <<<"$headers" || fail "$exe imports no DLL at all: not a Windows program?"
found=$(foreign_dlls "$exe")
[ -z "$found" ] || fail "$(basename "$exe") needs DLLs that Windows does not have: $(echo $found)"

subsystem=$(sed -n 's/^Subsystem[[:space:]]*[0-9a-f]*[[:space:]]*(\(.*\))/\1/p' <<<"$headers")
case $kind in
gui) [ "$subsystem" = "Windows GUI" ] || fail "$(basename "$exe") is a '$subsystem' program, not a Windows GUI one" ;;
console) [ "$subsystem" = "Windows CUI" ] || fail "$(basename "$exe") is a '$subsystem' program, not a console one" ;;
*) fail "unknown kind '$kind'" ;;
esac

stamp=$(sed -n 's/^Time\/Date[[:space:]]*//p' <<<"$headers")
case $stamp in *1970*) ;; *) fail "$(basename "$exe") carries a link time stamp: $stamp" ;; esac
echo "$(basename "$exe"): $subsystem, imports only $(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | sort -u | tr '\n' ' ')"
