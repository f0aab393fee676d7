#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, one line per phase:
#   install          Debian packages the build needs (scripts/install-deps.sh)
#   build            the main build (build/)
#   bench and tools  the benchmarks and the tools a developer runs by hand, compiled and
#                    linked in build/, never run
#   tests            every test through CTest, under one Xvfb server (xvfb-run -a)
#   sanitizer tests  every test under AddressSanitizer and UndefinedBehaviorSanitizer
#                    (build-asan/, a Debug build), on every run
#   fuzz             only with CI=true or ANKORADE_FUZZ_SECONDS set: the stream loader fuzzer, the
#                    fuzzers of the channel and bracket calculations' calc, the print library's
#                    host-list and report-archive fuzzers and the CAD stream readers' fuzzer
#                    (build-fuzz/, libFuzzer), sharing 120 seconds unless ANKORADE_FUZZ_SECONDS
#                    says otherwise
# A phase's full output goes to build-logs/<phase>.log; a failed phase prints its end and stops.
# From the build on, the run has a temporary folder of its own (TMPDIR), and the tests a home folder
# of their own: a phase that leaves anything in either (caches aside) fails, naming what it left.
set -euo pipefail
cd "$(dirname "$0")"

jobs=$(nproc)
mkdir -p build-logs

# The run's own temporary folder. Every test writes into a temporary folder of its own and removes
# it, and the compilers and xvfb-run tidy up after themselves: after each phase it must be empty
# again. Other programs on the machine (other builds) go on writing into /tmp, so whatever is found
# here the run left. Qt would make its runtime folder in the temporary folder when
# XDG_RUNTIME_DIR is not set (as under a CI user): it gets a place of its own beside it.
run_tmp=$PWD/build-logs/tmp
rm -rf "$run_tmp"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=$PWD/build-logs/runtime
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
fi

# The tests' home folder (HOME and the XDG folders, cmake's ANKORADE_TEST_HOME): no test, and no
# program a test runs, may keep settings of the user's, so after each phase it must hold nothing
# but caches (Mesa's compiled shaders, say).
run_home=$PWD/build-logs/home
rm -rf "$run_home"
# Mesa keeps its shader cache in the cache folder but makes only its own folder inside it: without
# the cache folder the first program to start says on its error output that it cannot, and a test
# reading a tool's one line of output sees two.
mkdir -p "$run_home/.cache"
test_home=(env "HOME=$run_home" "XDG_CONFIG_HOME=$run_home/.config" "XDG_DATA_HOME=$run_home/.local/share"
           "XDG_CACHE_HOME=$run_home/.cache")

# The X server the tests draw on, with xvfb-run's own screen. Without -noreset it resets whenever
# its last client leaves, and a test that connects in that moment is turned away.
xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset")

# Every build links with lld: the builds link over a hundred programs and libraries, and lld links
# them in less than two thirds of gold's CPU time (gold in less than half the default linker's).
link_flags=("-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld" "-DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld"
            "-DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=lld")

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
    local detail left
    left=$(leftovers)
    if [ -n "$left" ]; then
      printf '%-16s FAILED (%ds), left in the temporary folder %s or the home folder %s:\n%s\n' "$name" \
        $((SECONDS - start)) "$run_tmp" "$run_home" "$left"
      exit 1
    fi
    detail=$( { [ -n "$summary" ] && grep -E "$summary" "$log" | tail -n 1; } || true)
    printf '%-16s ok (%ds)%s\n' "$name" $((SECONDS - start)) "${detail:+  $detail}"
  else
    printf '%-16s FAILED (%ds), end of %s:\n' "$name" $((SECONDS - start)) "$log"
    report "$log"
    exit 1
  fi
}

# What the phase left in the run's temporary folder, one entry a line (nothing before the build),
# and the files it left in the tests' home folder outside its caches.
leftovers() {
  if [ -d "$run_tmp" ]; then (cd "$run_tmp" && find . -mindepth 1 -maxdepth 1 | sed 's|^\./||' | sort); fi
  if [ -d "$run_home" ]; then
    (cd "$run_home" && find . -path ./.cache -prune -o ! -type d -print | sed 's|^\./|home: |' | sort)
  fi
}

# The end of a failed phase's log, without libFuzzer's dictionary suggestions.
report() {
  sed '/^###### Recommended dictionary/,/^###### End of recommended dictionary/d' "$1" | tail -n 60
}

# Nothing in the run starts the benchmarks or the tools a developer runs by hand: the build phase
# leaves them to the next one, which only compiles them (a folder scripts/configure.sh configures
# builds them too). The test programs' own sources are compiled without optimisation (what they
# test keeps it; cmake/TestPrograms.cmake); every target compiles in the batches its folder names,
# as in any build (cmake/SourceBatches.cmake).
# Its tests run each test program in eight parts, as the sanitizer phase's do (main_tests).
# With CI=true the build is optimised as usual but without debug information: no phase reads it,
# and it is a quarter of the compiler's time. Like every build it is clang's (scripts/configure.sh):
# gcc needed two fifths more CPU time for it.
build_main() {
  local flags=()
  if [ "${CI:-}" = "true" ]; then
    flags=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")
  fi
  scripts/configure.sh build -DANKORADE_BENCHMARKS=OFF -DANKORADE_DEVELOPER_TOOLS=OFF \
    -DANKORADE_OPTIMISE_TESTS=OFF -DANKORADE_TEST_SHARDS=8 "-DANKORADE_TEST_HOME=$run_home" \
    "${link_flags[@]}" "${flags[@]}"
  ninja -C build -j "$jobs"
}

# The benchmarks and the tools a developer runs by hand, compiled and linked in the main build's
# folder with its flags and never run: some compile the tests' support sources, and nothing else
# in the run would notice a change that breaks them. Turning them on adds their targets and leaves
# every other target as the build phase built it.
build_benchmarks_and_tools() {
  cmake -DANKORADE_BENCHMARKS=ON -DANKORADE_DEVELOPER_TOOLS=ON build
  ninja -C build -j "$jobs"
}

# Every suite through CTest under the one X server (widget tests offscreen by their own test
# properties), each test program in eight parts (ANKORADE_TEST_SHARDS) rather than once per test:
# a test program's start (loading Qt and our libraries, the page faults of a large program) cost
# more CPU time than most of its tests, and one program per test made the phase cost 1,960
# CPU-seconds on an 8-core machine against 770 in parts. CTest's list names the parts; the phase's
# last line counts the tests they ran. A single test: docs/DEVELOPING.md, "Test programs in parts".
main_tests() {
  rm -rf build/test-results
  "${xvfb[@]}" "${test_home[@]}" ctest --test-dir build --output-on-failure -j "$jobs"
  count_tests build
}

# Every suite, through CTest as in the tests phase (widget tests offscreen by their own test
# properties, GL tests on the X server that xvfb-run starts), in a Debug build by clang with
# AddressSanitizer and UndefinedBehaviorSanitizer. Leaks inside Qt, fontconfig and Mesa are
# suppressed by scripts/lsan-suppressions.txt; ours are not. Unoptimised but for the calculations
# and the stream packer (ankorade_optimise_under_sanitizers): optimising everything would cost three
# quarters more compile than the tests' run saves. Line tables only: a sanitizer's report needs no
# more to name file and line. Each test program runs in eight parts (ANKORADE_TEST_SHARDS) rather
# than once per test: starting a sanitized program costs more than most of its tests.
sanitizer_tests() {
  scripts/configure.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DANKORADE_SANITIZE=ON \
    -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only \
    -DANKORADE_BENCHMARKS=OFF -DANKORADE_DEVELOPER_TOOLS=OFF -DANKORADE_TEST_SHARDS=8 \
    "-DANKORADE_TEST_HOME=$run_home" "${link_flags[@]}"
  ninja -C build-asan -j "$jobs"
  rm -rf build-asan/test-results
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0" \
    "${xvfb[@]}" "${test_home[@]}" ctest --test-dir build-asan --output-on-failure -j "$jobs"
  count_tests build-asan
}

# "N tests passed (...)": the tests of a passed CTest run in build folder $1 whose test programs ran
# in parts (ANKORADE_TEST_SHARDS), counted as in a run of one program per test: each part's Google
# Test report counts its tests instead of itself.
count_tests() {
  local reports=0 in_parts=0 total file
  total=$(ctest --test-dir "$1" -N | sed -nE 's/^Total Tests: ([0-9]+)$/\1/p')
  for file in "$1"/test-results/*.xml; do
    reports=$((reports + 1))
    in_parts=$((in_parts + $(grep -m 1 -oE '<testsuites tests="[0-9]+"' "$file" | grep -oE '[0-9]+')))
  done
  echo "$((total - reports + in_parts)) tests passed ($in_parts of them in $reports parts of the test programs)"
}

# The largest seed (a stream nested 3,000 levels deep, LZH-packed) is about 13 KB; the size limit
# admits it and what mutations grow from it, and keeps the runs fast enough to find something.
# The six fuzzers share the time, a sixth each: the stream loader, the print library's host
# lists and its report-archive reader, the CAD stream readers, the bracket calculation and the
# channel calculation (the slowest per input: it reads the catalogues and sweeps the load
# positions). The seed positions of the calculations are written by calc_fuzz_seeds. A
# calculation input slower than 60 s counts as a hang. Optimised: unoptimised, as the sanitizer
# build is, the fuzzers would run a half to a quarter of the inputs in their time.
fuzz() {
  local seconds=$1 share
  share=$(( (seconds + 5) / 6 ))
  # Line tables are all a fuzzer's report needs to name file and line.
  scripts/configure.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" \
    -DANKORADE_FUZZ=ON -DANKORADE_BENCHMARKS=OFF "${link_flags[@]}"
  ninja -C build-fuzz -j "$jobs" unilist_fuzz hostlist_fuzz archive_fuzz cad_streams_fuzz profilon_fuzz \
    konsolix_fuzz calc_fuzz_seeds
  mkdir -p build-fuzz/corpus build-fuzz/hostlist-corpus build-fuzz/archive-corpus build-fuzz/cad-corpus \
    build-fuzz/artifacts
  cp persistence/fuzz/corpus/* build-fuzz/corpus/
  ./build-fuzz/bin/calc_fuzz_seeds build-fuzz/corpus-profilon build-fuzz/corpus-konsolix
  ./build-fuzz/bin/unilist_fuzz -max_total_time="$share" -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix=build-fuzz/artifacts/ -print_final_stats=1 build-fuzz/corpus
  # The host lists are persistence lists too: the loader's seeds are good ones.
  cp persistence/fuzz/corpus/* build-fuzz/hostlist-corpus/
  # The host lists are laid out as a report too, and fontconfig keeps its caches to the end.
  LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0" \
    ./build-fuzz/bin/hostlist_fuzz -max_total_time="$share" -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix=build-fuzz/artifacts/hostlist- -print_final_stats=1 build-fuzz/hostlist-corpus
  # Archives are persistence lists too; the seed archive makes the reader's paths reachable.
  cp persistence/fuzz/corpus/* printlib/fuzz/archive-corpus/* build-fuzz/archive-corpus/
  LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0" QT_QPA_PLATFORM=offscreen \
    ./build-fuzz/bin/archive_fuzz -max_total_time="$share" -rss_limit_mb=2048 \
    -max_len=65536 -artifact_prefix=build-fuzz/artifacts/archive- -print_final_stats=1 build-fuzz/archive-corpus
  # The CAD readers (point and vertex lists, matrices, XML entity lists) start from nothing: any
  # byte string is an input of theirs.
  ./build-fuzz/bin/cad_streams_fuzz -max_total_time="$share" -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix=build-fuzz/artifacts/cad- -print_final_stats=1 build-fuzz/cad-corpus
  ./build-fuzz/bin/konsolix_fuzz -max_total_time="$share" -rss_limit_mb=2048 -max_len=65536 \
    -timeout=60 -artifact_prefix=build-fuzz/artifacts/konsolix- -print_final_stats=1 build-fuzz/corpus-konsolix
  ./build-fuzz/bin/profilon_fuzz -max_total_time="$share" -rss_limit_mb=2048 -max_len=65536 \
    -timeout=60 -artifact_prefix=build-fuzz/artifacts/profilon- -print_final_stats=1 build-fuzz/corpus-profilon
}

phase install "" ./scripts/install-deps.sh
# The package manager's temporary files are its own business; the run's folder starts here.
mkdir -p "$run_tmp"
export TMPDIR=$run_tmp
phase build "" build_main
phase "bench and tools" "" build_benchmarks_and_tools
# One X server for the whole run: the OpenGL tests draw through it (widget tests without OpenGL
# still use the offscreen platform).
phase tests "tests passed" main_tests
phase "sanitizer tests" "tests passed" sanitizer_tests
if [ "${CI:-}" = "true" ] || [ "${ANKORADE_FUZZ_SECONDS:-0}" != "0" ]; then
  seconds=${ANKORADE_FUZZ_SECONDS:-120}
  phase fuzz "DONE +cov" fuzz "$seconds"
fi

# The closing line a reader of CI looks for: the count of the main build's tests (a failed test
# ends the run before it).
passed=$(sed -nE 's/^([0-9]+) tests passed.*/\1/p' build-logs/tests.log | tail -n 1)
echo "tests: $passed passed, 0 failed"
rmdir "$run_tmp"
rm -rf "$run_home"
printf 'total            %ds\n' "$SECONDS"
