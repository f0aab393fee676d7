# The test programs' own sources, compiled without optimisation when ANKORADE_OPTIMISE_TESTS is OFF
# (test.sh turns it off). They are two thirds of the build's compiler time, and optimising them costs
# half as much again as compiling them: gtest's macros, case tables of lambdas and fixtures give the
# optimiser much to do and the run little to gain. What the tests check is built as before: the
# libraries and programs under test keep the build type's optimisation.
#
# A target counts as a test program when it links Google Test itself; its precompiled header follows
# its flags, so it stays valid.

function(ankorade_unoptimised_tests)
  if(ANKORADE_OPTIMISE_TESTS)
    return()
  endif()
  ankorade_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    if(links MATCHES "GTest::")
      target_compile_options(${target} PRIVATE -O0)
    endif()
  endforeach()
endfunction()
