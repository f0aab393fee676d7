#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   ./test.sh            main build + sanitizer build of the persistence tests
#   CI=true ./test.sh    also runs the stream loader fuzzer for 60 seconds
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

jobs=$(nproc)

# Persistence tests under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DANKORADE_SANITIZE=ON -DANKORADE_BENCHMARKS=OFF >/dev/null
ninja -C build-asan -j "$jobs" persistence_tests platform_tests
for t in persistence_tests platform_tests; do
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ./build-asan/bin/$t --gtest_brief=1
done

if [ "${CI:-}" = "true" ] || [ "${ANKORADE_FUZZ_SECONDS:-0}" != "0" ]; then
  seconds=${ANKORADE_FUZZ_SECONDS:-60}
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DANKORADE_FUZZ=ON -DANKORADE_BENCHMARKS=OFF >/dev/null
  ninja -C build-fuzz -j "$jobs" unilist_fuzz
  mkdir -p build-fuzz/corpus
  cp persistence/fuzz/corpus/* build-fuzz/corpus/ 2>/dev/null || true
  ./build-fuzz/bin/unilist_fuzz -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 build-fuzz/corpus 2>&1 | tail -n 15
fi

# Main build and every test; its ctest summary closes the output.
cmake -S . -B build -G Ninja >/dev/null
ninja -C build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
