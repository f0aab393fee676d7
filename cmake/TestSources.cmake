# The test programs' own sources, compiled without optimisation when ANKORADE_OPTIMISE_TESTS is OFF
# (test.sh turns it off). They are two thirds of the build's compiler time, and optimising them costs
# half as much again as compiling them: gtest's macros, case tables of lambdas and fixtures give the
# optimiser much to do and the run little to gain. What the tests check is built as before: the
# libraries and programs under test keep the build type's optimisation.
#
# A program counts as a test program when Google Test is in its link closure (the OpenGL suites get it
# through their shared main), a library when it links Google Test itself (test support); a precompiled
# header follows its target's flags, so it stays valid.
#
# With ANKORADE_UNITY_TESTS (test.sh turns it on) a test program's sources are compiled in batches of
# ANKORADE_UNITY_TESTS_BATCH: they read the same Google Test, Qt and standard headers, and a batch
# reads them once. The helpers of one test source therefore need names of their own within their
# program: two sources defining the same name in their anonymous namespaces do not compile together.

# The optimisation of a test program's own sources (and of what is compiled to be read by them, such
# as their shared precompiled headers).
function(ankorade_test_optimisation target)
  if(NOT ANKORADE_OPTIMISE_TESTS)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

function(ankorade_configure_test_sources)
  ankorade_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    if(type STREQUAL "EXECUTABLE")
      set(links "")
      ankorade_collect_links(${target} links)
    endif()
    if(NOT links MATCHES "GTest::")
      continue()
    endif()
    ankorade_test_optimisation(${target})
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${ANKORADE_UNITY_TESTS})
    if(ANKORADE_UNITY_TESTS)
      set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${ANKORADE_UNITY_TESTS_BATCH})
      # gcc would warn of every test whose fixture lives in an anonymous namespace of a source that
      # is not the batch's own file, as it does for headers.
      target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
  endforeach()
endfunction()
