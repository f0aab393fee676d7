# The compiler's settings for every target: the language, warnings, the compiler cache, and the
# instrumentation of the sanitizer and fuzzer builds. Every build is clang's (scripts/configure.sh).

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # ccache caches a compile that uses a precompiled header (cmake/PrecompiledHeaders.cmake) only
  # when told to leave the header's macros and time stamps to the header's own hash; no source
  # here uses __DATE__ or __TIME__. In depend mode it hashes the headers named by the compiler's
  # own dependency list (every compile here writes one, for Ninja) instead of running the
  # preprocessor over each source first: that pass was a sixteenth of a cold build's CPU time.
  set(ankorade_ccache env CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_DEPEND=1 ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${ankorade_ccache})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ankorade_ccache})
endif()

add_compile_options(-Wall -Wextra)
# Before clang 15 the address sanitizer's runtime leaves stack-use-after-return unchecked unless
# ASAN_OPTIONS asks for it, and no run here asks: its fake-stack code in every function with locals
# is a tenth of a test source's compile, for nothing. Later runtimes check it by default.
if((ANKORADE_FUZZ OR ANKORADE_SANITIZE) AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 15)
  add_compile_options(-fsanitize-address-use-after-return=never)
endif()
if(ANKORADE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ANKORADE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Programs and the libraries they load share the runtime's shared library, as they do with gcc:
    # clang would link its runtime into programs only, and a library linked with
    # -Wl,--no-undefined (the calculation and print libraries) could not be linked at all.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-resource-dir
                    OUTPUT_VARIABLE ankorade_clang_resources OUTPUT_STRIP_TRAILING_WHITESPACE)
    add_link_options(-shared-libasan -Wl,-rpath,${ankorade_clang_resources}/lib/linux)
  endif()
endif()

# For the libraries whose code the longest tests run (the calculations' sweeps over the load
# positions, the stream packer): a Debug build with the sanitizers compiles them with -O1, which
# costs their compile about two fifths more and saves the sanitizer test run several times that.
function(ankorade_optimise_under_sanitizers target)
  if(ANKORADE_SANITIZE AND CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${target} PRIVATE -O1)
  endif()
endfunction()
