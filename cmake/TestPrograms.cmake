# Test programs: Google Test suites, one program per folder (or per kind of test in it), each
# registered with CTest through ankorade_add_test(). The rules an author follows:
#   1. A test program's sources are named in batches with ankorade_sources(), as every target's
#      (cmake/SourceBatches.cmake): the same batches in run.sh's, test.sh's and a developer's build.
#   2. Each test file wraps everything after its includes in a namespace named after the file
#      (FooBarTest.cpp: `namespace foo_bar_test {`), with its fixtures and helpers in an anonymous
#      namespace inside it: row structs and helpers keep short names (Row, Case, Header) without
#      meeting a neighbour's. Test suite names stay unique within the program.
#   3. Helpers shared by the tests of a folder go into its test-support header (AppTestSupport.h,
#      CalcUiTestSupport.h, ReferenceAnswerFiles.h, ...), never copied under another name.
#   4. A program is registered with ankorade_add_test(<target> [OFFSCREEN | GL] [NEEDS ...]
#      [SCREENSHOTS <filter>]), never with gtest_discover_tests() or add_test() of its own: the
#      tests' home folder, the offscreen platform, the X server's late listing, the sanitizer's leak
#      check, the parts of ANKORADE_TEST_SHARDS, the screenshot label and the test programs' compile
#      (ankorade_test_code below) come with it. NEEDS names what the tests load
#      (language modules, catalogue files, calculation libraries), so that they are built first.
#   5. Codes in tests by their named constants: change ids (ciNormalbeton), construction sort orders
#      (soMassC22, HighlightCall(soMassC22)), never bare numbers.

enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

# The home folder the tests run with: HOME and the XDG folders point into it for every test program
# and every program a test runs (an external reader, Qt's file dialogs), so that no test reads or
# writes the user's own settings. test.sh points it into the run's own folder and fails a phase
# after which a test left anything there but caches.
set(ANKORADE_TEST_HOME "${CMAKE_BINARY_DIR}/test-home" CACHE PATH "The home folder of the tests")
set(ANKORADE_TEST_HOME_ENVIRONMENT
  "HOME=${ANKORADE_TEST_HOME}"
  "XDG_CONFIG_HOME=${ANKORADE_TEST_HOME}/.config"
  "XDG_DATA_HOME=${ANKORADE_TEST_HOME}/.local/share"
  "XDG_CACHE_HOME=${ANKORADE_TEST_HOME}/.cache")

# ankorade_add_test(<target> [OFFSCREEN | GL] [NEEDS <target>...] [SCREENSHOTS <gtest filter>]
#                   [ENVIRONMENT <VAR=value>...])
#
# Registers the tests of a Google Test program with CTest, one CTest test per Google Test test
# (their names without the dump of their parameter, which changes from run to run), or in
# ANKORADE_TEST_SHARDS parts of the program.
#   OFFSCREEN    widget tests: they run on Qt's offscreen platform.
#   GL           tests that draw with OpenGL: they need an X server (test.sh runs CTest under
#                xvfb-run) and are listed when CTest runs them, under that server. Mesa's driver is
#                unloaded before the leak check of a sanitizer build runs, so what it keeps has no
#                name a suppression could match: GL programs run without the leak check there, and
#                leaks of our own code are caught by the suites without GL.
#   NEEDS        what the tests load or run (language modules, catalogue files, calculation
#                libraries, tools): built before the program.
#   SCREENSHOTS  the tests whose only output is a picture for a person to look at: they are no
#                checks and carry the CTest label "screenshot" (`ctest -LE screenshot` runs the
#                checks alone, `ctest -N -L screenshot` lists the pictures).
#   ENVIRONMENT  further variables of the tests' environment (beside the home folder's).
function(ankorade_add_test target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "OFFSCREEN;GL" "SCREENSHOTS" "NEEDS;ENVIRONMENT")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "ankorade_add_test(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  ankorade_test_code(${target})
  if(arg_NEEDS)
    add_dependencies(${target} ${arg_NEEDS})
  endif()
  set(environment ${ANKORADE_TEST_HOME_ENVIRONMENT} ${arg_ENVIRONMENT})
  if(arg_OFFSCREEN)
    list(APPEND environment QT_QPA_PLATFORM=offscreen)
  endif()
  set(discovery "")
  if(arg_GL)
    set(discovery DISCOVERY_MODE PRE_TEST)
    if(ANKORADE_SANITIZE)
      list(APPEND environment ASAN_OPTIONS=detect_leaks=0)
    endif()
  endif()
  if(ANKORADE_TEST_SHARDS GREATER 0)
    ankorade_add_test_shards(${target} "${arg_SCREENSHOTS}" "${environment}")
    return()
  endif()
  # Listing the tests of a sanitizer build on a busy machine can take longer than the module's
  # five-second default, which fails the build although nothing is wrong.
  set(common NO_PRETTY_VALUES DISCOVERY_TIMEOUT 120 ${discovery})
  if(NOT arg_SCREENSHOTS)
    gtest_discover_tests(${target} ${common} TEST_LIST ${target}_TESTS)
    ankorade_set_discovered_environment(${target} "${target}_TESTS" "${environment}")
    return()
  endif()
  gtest_discover_tests(${target} ${common} TEST_FILTER "-${arg_SCREENSHOTS}" TEST_LIST ${target}_CHECKS)
  gtest_discover_tests(${target} ${common} PROPERTIES LABELS screenshot TEST_FILTER "${arg_SCREENSHOTS}"
                       TEST_LIST ${target}_SCREENSHOTS)
  ankorade_set_discovered_environment(${target} "${target}_CHECKS;${target}_SCREENSHOTS" "${environment}")
endfunction()

# Google Test's discovery hands each property on as one value, so a list of variables cannot go
# through it: the tests it lists (in the variables named by `lists`) get their environment from a
# file that CTest reads after the discovery's own.
function(ankorade_set_discovered_environment target lists environment)
  set(script "")
  foreach(list IN LISTS lists)
    string(APPEND script "if(${list})\n  set_tests_properties(\${${list}} PROPERTIES ENVIRONMENT [==[${environment}]==])\nendif()\n")
  endforeach()
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake")
  file(WRITE "${file}" "${script}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
endfunction()

# With ANKORADE_TEST_SHARDS=N each test program is run by CTest in N parts (Google Test's own
# sharding) instead of once per test: every test still runs, in a program shared with the other
# tests of its part. Starting a test program costs more than most of its tests (a sanitized one
# more still), and both test phases of test.sh run over six thousand. Each part writes Google Test's XML report into
# <build>/test-results, whose counts give the number of tests run (test.sh's count_tests). The
# screenshots of a program, if it has any, run as one more part with their label.
function(ankorade_add_test_shards target screenshots environment)
  set(results ${CMAKE_BINARY_DIR}/test-results)
  set(checks_filter "*")
  if(screenshots)
    set(checks_filter "-${screenshots}")
    set(part_environment ${environment} GTEST_OUTPUT=xml:${results}/${target}.screenshots.xml)
    add_test(NAME ${target}.screenshots COMMAND ${target} "--gtest_filter=${screenshots}")
    set_tests_properties(${target}.screenshots PROPERTIES LABELS screenshot ENVIRONMENT "${part_environment}")
  endif()
  math(EXPR last "${ANKORADE_TEST_SHARDS} - 1")
  foreach(index RANGE ${last})
    set(name ${target}.part-${index})
    set(part_environment ${environment} GTEST_TOTAL_SHARDS=${ANKORADE_TEST_SHARDS} GTEST_SHARD_INDEX=${index}
                         GTEST_OUTPUT=xml:${results}/${name}.xml)
    add_test(NAME ${name} COMMAND ${target} "--gtest_filter=${checks_filter}")
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${part_environment}")
  endforeach()
endfunction()

# The test programs' own sources are compiled without optimisation when ANKORADE_OPTIMISE_TESTS
# is OFF (test.sh turns it off). They are two thirds of the build's compiler time, and optimising
# them costs half as much again as compiling them: gtest's macros, case tables of lambdas and
# fixtures give the optimiser much to do and the run little to gain. What the tests check is built
# as before: the libraries and programs under test keep the build type's optimisation.
function(ankorade_test_optimisation target)
  if(NOT ANKORADE_OPTIMISE_TESTS)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# ankorade_test_code(<target>)
#
# Marks a target as test code: a test program (ankorade_add_test() marks each) or a library of
# test support that such programs link (cad_scene_testsupport). Its own sources compile as
# ANKORADE_OPTIMISE_TESTS says, and with clang the test programs share a precompiled header per set
# of headers (cmake/PrecompiledHeaders.cmake). A benchmark or tool that compiles test-support
# sources or links Google Test stays a program like any other: optimised as its build says.
function(ankorade_test_code target)
  set_property(TARGET ${target} PROPERTY ANKORADE_TEST_CODE TRUE)
  ankorade_test_optimisation(${target})
  if(ANKORADE_UNITY_BUILD)
    # gcc would warn of every test whose fixture lives in an anonymous namespace of a source
    # that is not the batch's own file, as it does for headers.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()
