# cmake -DOBJCOPY=<tool> -DFILE=<path> -P SplitDebugInfo.cmake: moves the debug information and the
# symbol table of a loaded module into <path>.debug beside it, named in the module's debug link
# (.gnu_debuglink), where debuggers, profilers and the sanitizers' symbolizer look for them. The
# module keeps what it is loaded with (its dynamic symbols among them).
if(NOT OBJCOPY OR NOT FILE)
  message(FATAL_ERROR "SplitDebugInfo.cmake: OBJCOPY and FILE must be set")
endif()
get_filename_component(name "${FILE}" NAME)
execute_process(COMMAND "${OBJCOPY}" --only-keep-debug --compress-debug-sections=zlib "${FILE}" "${FILE}.debug"
                RESULT_VARIABLE kept)
if(NOT kept EQUAL 0)
  message(FATAL_ERROR "SplitDebugInfo.cmake: the debug information of ${name} could not be copied")
endif()
# Stripped through a copy renamed over the module: a failed step leaves the module as linked.
execute_process(COMMAND "${OBJCOPY}" --strip-all "--add-gnu-debuglink=${FILE}.debug" "${FILE}" "${FILE}.stripped"
                RESULT_VARIABLE stripped)
if(NOT stripped EQUAL 0)
  file(REMOVE "${FILE}.stripped")
  message(FATAL_ERROR "SplitDebugInfo.cmake: ${name} could not be stripped")
endif()
file(RENAME "${FILE}.stripped" "${FILE}")
