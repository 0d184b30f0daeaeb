#!/usr/bin/env bash
# Builds the libraries the web build needs and Debian ships for no WebAssembly
# target (Bullet, SDL2, Dear ImGui, GoogleTest) from Debian's source packages,
# into a prefix under build-web/libs. A library whose stamp matches its source
# version and flags is reused as it is.
# Usage: web-libs.sh BUILD_WEB_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
web="$(mkdir -p "$1" && cd "$1" && pwd)"
src="$web/src"
libs="$web/libs"
prefix="$libs/prefix"
jobs="${JOBS:-${CLAW_WEB_JOBS:-$(nproc)}}"
[ "$jobs" -gt 8 ] && jobs=8  # a shared machine: never more than eight at once

PACKAGES=(bullet libsdl2 imgui googletest)
./scripts/web-fetch-sources.sh "$src" "${PACKAGES[@]}"

# The flags every object of the web build shares, the game's objects too
# (cmake/web/Web.cmake reads the same file).
FLAGS="$(sed -e 's/#.*//' cmake/web/CompileFlags.txt | xargs)"
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

srcdir() { ls -d "$src/$1"-[0-9]*/ | head -n1 | sed 's:/$::'; }

build() {  # name, source dir, cmake options... (LIB_FLAGS: flags of this library on top)
  local name="$1" dir="$2"; shift 2
  local flags="$FLAGS${LIB_FLAGS:+ $LIB_FLAGS}"
  local stamp="$libs/.$name.stamp"
  local want="$(basename "$dir") $flags $*"
  if [ -e "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then return 0; fi
  echo "web.sh: building $name for WebAssembly"
  rm -rf "$libs/$name-build"
  emcmake cmake -S "$dir" -B "$libs/$name-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$flags" -DCMAKE_CXX_FLAGS_RELEASE="$flags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${launcher[@]}" "$@" >"$libs/$name-configure.log" 2>&1 \
    || { cat "$libs/$name-configure.log"; exit 1; }
  cmake --build "$libs/$name-build" -j "$jobs" >"$libs/$name-build.log" 2>&1 \
    || { tail -50 "$libs/$name-build.log"; exit 1; }
  cmake --install "$libs/$name-build" >/dev/null
  echo "$want" > "$stamp"
}

mkdir -p "$libs"
# Bullet as LLVM bitcode, optimised with the game at the link (cmake/web/Web.cmake
# links with -flto): its small vector and solver functions are inlined across
# its files. A 60-second headless run under node costs 2% less CPU, a busy
# autoplay 4% less, and the module is a few KB smaller.
LIB_FLAGS=-flto build bullet "$(srcdir bullet)" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_SHARED_LIBS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF \
  -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_BULLET3=OFF
build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build imgui "$root/cmake/web/imgui" -DIMGUI_SOURCE_DIR="$(srcdir imgui)" -DSDL2_INCLUDE_DIR="$prefix/include/SDL2"
build googletest "$(srcdir googletest)" -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON -DINSTALL_GTEST=ON
