# Deliverables are laid out as the program expects them at run time:
#   <build>/bin/Ankorade
#   <build>/common/Vandrek/DLL/*.so
#   <build>/common/Vandrek/Data/*.db
set(ANKORADE_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(ANKORADE_COMMON_DIR ${CMAKE_BINARY_DIR}/common)
set(ANKORADE_DLL_DIR ${ANKORADE_COMMON_DIR}/Vandrek/DLL)
set(ANKORADE_DATA_DIR ${ANKORADE_COMMON_DIR}/Vandrek/Data)
file(MAKE_DIRECTORY ${ANKORADE_DLL_DIR} ${ANKORADE_DATA_DIR})
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${ANKORADE_BIN_DIR})

# Every shared library the build makes to be loaded at run time (the calculation libraries, the
# language modules, the print library, and the tests' stand-ins for them) carries a checksum beside
# it, written after each build of the target (cmake/WriteChecksum.cmake): a module whose bytes
# differ from it is refused before it is loaded, and so is one without it (platform/ModuleFile.h).
# A step that changes a library after the build (stripping it, say) must write the checksum again.
#
# Every load hashes the whole file first, and in a build with debug information that was mostly
# debug information and symbols: three quarters of the calculation library even linked compressed
# (9.9 MB, 7 ms of a one-shot tool's 50 to hash). Before the checksum is written, they move into
# "<module>.debug" beside the module (cmake/SplitDebugInfo.cmake), which the module's debug link
# names: debuggers, profilers and the sanitizers' symbolizer find them there. The module keeps
# what it is loaded with (2.4 MB, 1.8 ms to hash).
find_program(ANKORADE_OBJCOPY NAMES ${CMAKE_OBJCOPY} llvm-objcopy objcopy)
function(ankorade_write_checksum target)
  if(ANKORADE_OBJCOPY)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -DOBJCOPY=${ANKORADE_OBJCOPY} -DFILE=$<TARGET_FILE:${target}>
              -P ${PROJECT_SOURCE_DIR}/cmake/SplitDebugInfo.cmake
      VERBATIM)
  else()
    # Without objcopy the debug information stays in the module: compressed, there is less to hash.
    target_link_options(${target} PRIVATE -Wl,--compress-debug-sections=zlib)
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DFILE=$<TARGET_FILE:${target}> -P ${PROJECT_SOURCE_DIR}/cmake/WriteChecksum.cmake
    VERBATIM)
endfunction()

# The libraries a host loads at run time (the calculation libraries, the print library) stay in
# the process once loaded: dlclose lets go of the handle but leaves the library where it is, and
# a later dlopen hands the same one back. A library unloaded and loaded again started its object
# pool, catalogues and worker threads afresh each time and left the memory of the last ones
# behind; and no thread's end (its thread-local caches handed back) can run after the code that
# handles it has gone.
function(ankorade_stay_loaded target)
  target_link_options(${target} PRIVATE -Wl,-z,nodelete)
endfunction()

# For tests of damaged modules: after each build of `target`, the first 5000 bytes of its file
# (the first half of a smaller one: a test's stand-in without its debug information is under 5 KB)
# are written to `destination`, a library cut short by a failed copy or a full disk. The cut lies
# within the loaded segments, where loading the file dies of SIGBUS.
function(ankorade_cut_copy target destination)
  get_filename_component(folder ${destination} DIRECTORY)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND sh -c "n=$(($(wc -c < \"$0\") / 2)); [ $n -gt 5000 ] && n=5000; head -c $n \"$0\" > \"$1\""
            $<TARGET_FILE:${target}> ${destination}
    VERBATIM)
endfunction()

# For tests of modules that cannot be checked: after each build of `target`, a whole copy of its
# file is written to `destination` without the checksum beside it.
function(ankorade_copy_without_checksum target destination)
  get_filename_component(folder ${destination} DIRECTORY)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> ${destination}
    VERBATIM)
endfunction()
