#!/usr/bin/env bash
# configure.sh BUILD_DIR [CMAKE_ARGS...]: configures a build folder with clang, the compiler of
# every build (run.sh's, and each of test.sh's). A folder configured earlier for another compiler
# is configured afresh: CMake keeps the compiler it cached, whatever CC and CXX say.
set -euo pipefail
dir=$1
shift
cache=$dir/CMakeCache.txt
if [ -f "$cache" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang' "$cache"; then
  rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
fi
CC=clang CXX=clang++ exec cmake -S "$(dirname "$0")/.." -B "$dir" -G Ninja "$@"
