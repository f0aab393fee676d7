# Libraries and programs compile their sources in batches of eight (CMake's unity builds): most of
# a source's compile goes to the headers, templates and inline functions it shares with its
# neighbours, and a batch compiles them once. On by default, so that the program run.sh builds is
# compiled as the one test.sh tests. The test programs follow ANKORADE_UNITY_TESTS instead
# (cmake/TestSources.cmake).
#
# A batch is one translation unit: the file-local names of its sources (anonymous namespaces,
# statics, using-directives, macros) meet there. Two sources that define the same name do not
# compile together; such a source is compiled alone, named in its folder with
# ankorade_compile_alone().
option(ANKORADE_UNITY_BUILD "Compile the sources of libraries and programs in batches" ON)
set(CMAKE_UNITY_BUILD ${ANKORADE_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)

function(ankorade_compile_alone)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
