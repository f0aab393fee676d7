#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, one line per phase:
#   install          Debian packages the build needs (scripts/install-deps.sh)
#   build            the main build (build/)
#   tests            every test through CTest
#   sanitizer tests  persistence, platform and print-library tests under AddressSanitizer and
#                    UndefinedBehaviorSanitizer (build-asan/), on every run
#   fuzz             only with CI=true or ANKORADE_FUZZ_SECONDS set: the stream loader fuzzer and
#                    the print library's host-list fuzzer (build-fuzz/, libFuzzer, 60 seconds each
#                    unless ANKORADE_FUZZ_SECONDS says otherwise)
# A phase's full output goes to build-logs/<phase>.log; a failed phase prints its end and stops.
set -euo pipefail
cd "$(dirname "$0")"

jobs=$(nproc)
mkdir -p build-logs

# Runs "$@" with its output in build-logs/$1.log and prints the phase's line. The summary of a
# passed phase is the log's last line matching $2.
phase() {
  local name=$1 summary=$2
  shift 2
  local log="build-logs/${name// /-}.log" start=$SECONDS
  # In the background, so that `set -e` holds inside the phase's functions (it is off in the
  # condition of an if).
  "$@" >"$log" 2>&1 &
  if wait $!; then
    local detail
    detail=$( { [ -n "$summary" ] && grep -E "$summary" "$log" | tail -n 1; } || true)
    printf '%-16s ok (%ds)%s\n' "$name" $((SECONDS - start)) "${detail:+  $detail}"
  else
    printf '%-16s FAILED (%ds), end of %s:\n' "$name" $((SECONDS - start)) "$log"
    report "$log"
    exit 1
  fi
}

# The end of a failed phase's log, without libFuzzer's dictionary suggestions.
report() {
  sed '/^###### Recommended dictionary/,/^###### End of recommended dictionary/d' "$1" | tail -n 60
}

build_main() {
  cmake -S . -B build -G Ninja
  ninja -C build -j "$jobs"
}

sanitizer_tests() {
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DANKORADE_SANITIZE=ON -DANKORADE_BENCHMARKS=OFF
  ninja -C build-asan -j "$jobs" persistence_tests platform_tests printlib_tests
  for t in persistence_tests platform_tests printlib_tests; do
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ./build-asan/bin/$t --gtest_brief=1
  done
}

# The largest seed (a stream nested 3,000 levels deep, LZH-packed) is about 13 KB; the size limit
# admits it and what mutations grow from it, and keeps the runs fast enough to find something.
fuzz() {
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DANKORADE_FUZZ=ON -DANKORADE_BENCHMARKS=OFF
  ninja -C build-fuzz -j "$jobs" unilist_fuzz hostlist_fuzz
  mkdir -p build-fuzz/corpus build-fuzz/hostlist-corpus build-fuzz/artifacts
  cp persistence/fuzz/corpus/* build-fuzz/corpus/
  ./build-fuzz/bin/unilist_fuzz -max_total_time="$1" -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix=build-fuzz/artifacts/ -print_final_stats=1 build-fuzz/corpus
  # The host lists are persistence lists too: the loader's seeds are good ones.
  cp persistence/fuzz/corpus/* build-fuzz/hostlist-corpus/
  ./build-fuzz/bin/hostlist_fuzz -max_total_time="$1" -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix=build-fuzz/artifacts/hostlist- -print_final_stats=1 build-fuzz/hostlist-corpus
}

phase install "" ./scripts/install-deps.sh
phase build "" build_main
phase tests "tests passed" ctest --test-dir build --output-on-failure -j "$jobs"
phase "sanitizer tests" "PASSED" sanitizer_tests
if [ "${CI:-}" = "true" ] || [ "${ANKORADE_FUZZ_SECONDS:-0}" != "0" ]; then
  seconds=${ANKORADE_FUZZ_SECONDS:-60}
  phase fuzz "DONE +cov" fuzz "$seconds"
fi

# The closing line a reader of CI looks for: the counts of the main CTest run.
read -r failed total < <(sed -nE 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1 \2/p' build-logs/tests.log | tail -n 1)
echo "tests: $((total - failed)) passed, $failed failed"
