#!/usr/bin/env bash
# build_libraries.sh — zlib, libpng and SDL2 (static) for 64-bit Windows, built with the
# project's MinGW-w64 toolchain from Debian's own source packages, into
#   ${XDG_CACHE_HOME:-~/.cache}/fairytale-arcade/windows-deps/prefix
# (or $ARCADE_WINDOWS_DEPS), which is where cmake/mingw-w64-x86_64.cmake
# looks. The sources come through a private apt configuration (source entries
# of the archive this machine already uses, lists kept in the cache), so the
# system's apt setup is left alone and no root is needed. Nothing is fetched
# from anywhere else.
#
# The prefix is built once and kept until a source version or this recipe
# changes; then it is built again in full, beside the old one, and swapped
# in. Prints the prefix on standard output; progress goes to standard error.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
toolchain=$root/cmake/mingw-w64-x86_64.cmake

cache=${XDG_CACHE_HOME:-$HOME/.cache}/fairytale-arcade/windows-deps
prefix=${ARCADE_WINDOWS_DEPS:-$cache/prefix}
jobs=${ARCADE_JOBS:-$(nproc)}
sources=(zlib libpng1.6 libsdl2)

say() { echo "windows deps: [${SECONDS}s] $*" >&2; }
die() { say "$*"; exit 1; }

mkdir -p "$cache" "$(dirname "$prefix")"
# One build at a time per cache (two test runs of different worktrees share it).
exec 9>"$cache/lock"
flock 9

# --- sources, through a private apt --------------------------------------
. "$root/tools/sh/debian_source.sh"
fresh_lists=1
debian_source_init "$cache/apt" || fresh_lists=0

declare -A binary_of=([zlib]=zlib1g [libpng1.6]=libpng16-16 [libsdl2]=libsdl2-2.0-0)
declare -A versions_of
recipe_hash=$(cat "$here/build_libraries.sh" "$root/tools/sh/debian_source.sh" "$root/tools/sh/debian_source_entries.sh" \
  "$toolchain" | sha256sum | cut -c1-16)
compiler=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix 2>/dev/null ||
  x86_64-w64-mingw32-g++-posix --version | head -1)
# What the prefix is built from: the recipe, the compiler, each package's
# preferred source version.
wanted="recipe $recipe_hash compiler $compiler"
for pkg in "${sources[@]}"; do
  versions_of[$pkg]=$(debian_source_versions "$pkg" "${binary_of[$pkg]}")
  if [ -z "${versions_of[$pkg]}" ]; then
    if [ "$fresh_lists" = 0 ] && [ -f "$prefix/versions" ]; then
      say "cannot reach the package archive ($(tail -1 "$cache/apt/update.log")); using the libraries built before"
      echo "$prefix"
      exit 0
    fi
    die "no source package '$pkg' in the archive (see $cache/apt/update.log)"
  fi
  wanted+=" $pkg $(head -1 <<<"${versions_of[$pkg]}")"
done

if [ -f "$prefix/versions" ] && [ "$(cat "$prefix/versions")" = "$wanted" ]; then
  echo "$prefix"
  exit 0
fi

# --- build ----------------------------------------------------------------
say "building for Windows: $wanted"
work=$(mktemp -d "$cache/build.XXXXXX")
trap 'rm -rf "$work"' EXIT
staged=$work/prefix
mkdir -p "$staged"

fetch() {  # fetch PKG → prints the unpacked source directory
  local pkg=$1 got
  got=$(debian_source_fetch "$pkg" "${binary_of[$pkg]}" "$work/src/$pkg" 2> >(sed 's/^/windows deps: /' >&2)) ||
    die "$pkg: no source to build"
  read -r _ version tree <<<"$got"
  say "$pkg $version"
  echo "$pkg $version" >>"$work/built-from"
  echo "$tree"
}

cmake_build() {  # cmake_build SOURCE-DIR NAME CMAKE-OPTIONS...
  local src=$1 name=$2
  shift 2
  cmake -S "$src" -B "$work/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DARCADE_WINDOWS_DEPS="$staged" \
    -DCMAKE_INSTALL_PREFIX="$staged" "$@" >"$work/$name.configure.log" 2>&1 ||
    { tail -30 "$work/$name.configure.log" >&2; die "$name: configure failed"; }
  cmake --build "$work/build/$name" -j "$jobs" >"$work/$name.build.log" 2>&1 ||
    { tail -30 "$work/$name.build.log" >&2; die "$name: build failed"; }
  cmake --install "$work/build/$name" >"$work/$name.install.log" 2>&1 ||
    { tail -30 "$work/$name.install.log" >&2; die "$name: install failed"; }
}

# zlib: its own configure script, the static library only.
src=$(fetch zlib)
(cd "$src" && CHOST=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar \
  RANLIB=x86_64-w64-mingw32-ranlib ./configure --static --prefix="$staged" && make -j "$jobs" libz.a &&
  make install) >"$work/zlib.build.log" 2>&1 || { tail -30 "$work/zlib.build.log" >&2; die "zlib: build failed"; }

# libpng: static, no tools or tests.
src=$(fetch libpng1.6)
cmake_build "$src" libpng -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$staged"

# SDL2: static, only what a window, its keys and its timers need: the Windows
# video driver with the Direct3D, OpenGL and software renderers.
src=$(fetch libsdl2)
cmake_build "$src" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
  -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF -DSDL_OFFSCREEN=OFF -DSDL_DUMMYVIDEO=OFF \
  -DSDL_DUMMYAUDIO=OFF

echo "$wanted" >"$staged/versions"
cp "$work/built-from" "$staged/built-from"
rm -rf "$prefix.old"
[ -d "$prefix" ] && mv "$prefix" "$prefix.old"
mv "$staged" "$prefix"
rm -rf "$prefix.old"
say "done: $prefix"
echo "$prefix"
