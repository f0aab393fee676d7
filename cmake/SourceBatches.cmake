# Every target compiles its sources in named batches (CMake's unity builds in GROUP mode): most of
# a source's compile goes to the headers, templates and inline functions it shares with its
# neighbours, and a batch compiles them once. A folder's CMakeLists.txt names each batch and its
# sources with ankorade_sources(), so that a batch's members are written where a reader sees them
# and stay the same when a source is added elsewhere: a new source meets only the batch it is put
# in, and a clash shows in that batch, in every build (run.sh's, test.sh's and a developer's).
#
# A batch is one translation unit: the file-local names of its sources (anonymous namespaces,
# statics, using-declarations, macros) meet there. The rules an author follows:
#   1. Every C/C++ source of a target of two or more sources is named in its folder's
#      ankorade_sources(), in a batch of at most eight sources of one subject (the configure step
#      refuses a source in no batch, one given through a generator expression and a batch of nine:
#      ankorade_check_batches below). A new source
#      joins a batch with room, or starts a batch of its own; moving sources between batches is a
#      change of its own, never a side effect.
#   2. A helper two sources need lives once, in a header (inline) or in a source with a declaration
#      in a header, never as a copy: copies under one name clash in a batch, copies under other
#      names drift apart.
#   3. A source's file-local helpers carry names that say what they do, not short ones a neighbour
#      may use too (Q, Sub, Header).
#   4. No `using namespace` at file scope in a source: using-declarations of the names it uses
#      (`using CADUtilities::DotProduct;`), or the directive inside a function or a named namespace.
#   5. A macro defined in a source is #undef'd at its end, or is a constant or a function instead.
#   6. Each source includes what it uses: a build with -DANKORADE_UNITY_BUILD=OFF
#      -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON compiles every source alone and shows a missing include.

set(CMAKE_UNITY_BUILD ${ANKORADE_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_MODE GROUP)

# ankorade_sources(<target> [<source>...] [BATCH <name> <source>...]...)
#
# Adds the sources to the target, each in its batch: those before the first BATCH form one batch
# named after the target (enough for a target of up to eight sources), those after BATCH <name>
# the batch <name>. A batch holds up to eight sources of one subject. Headers may be listed with
# their sources; they are not compiled.
function(ankorade_sources target)
  set(batch ${target})
  set(expect_name FALSE)
  set(sources "")
  foreach(arg IN LISTS ARGN)
    if(expect_name)
      set(batch ${target}.${arg})
      set(expect_name FALSE)
      continue()
    elseif(arg STREQUAL "BATCH")
      set(expect_name TRUE)
      continue()
    elseif(arg MATCHES "\\$<")
      message(FATAL_ERROR "ankorade_sources(${target}): ${arg} is a generator expression; name each source as "
                          "it is, in its batch (docs/DEVELOPING.md, \"Batches and headers\")")
    endif()
    get_filename_component(source ${arg} ABSOLUTE)
    # A source property holds one batch per folder: a source compiled into two targets of one
    # folder must not be given a batch by both.
    get_source_file_property(earlier ${source} ANKORADE_BATCH)
    if(earlier AND NOT earlier STREQUAL batch)
      message(FATAL_ERROR "${arg} is in the batches ${earlier} and ${batch}: a source shared by two "
                          "targets is named in the batches of one of them only")
    endif()
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${batch} ANKORADE_BATCH ${batch})
    list(APPEND sources ${source})
  endforeach()
  if(expect_name)
    message(FATAL_ERROR "ankorade_sources(${target}): BATCH without a name")
  endif()
  target_sources(${target} PRIVATE ${sources})
endfunction()

# Once every target is known: every target of two or more C and C++ sources of its own compiles
# each of them in a named batch of at most eight. A source added without a batch would be compiled
# alone, unseen, and a batch past eight grows by whatever lands beside it. A source another target
# of the folder names in a batch keeps that batch in each target that compiles it. A source given
# through a generator expression is refused: which file it stands for is known only when the build
# is generated, after this check, so it could not be held to a batch.
function(ankorade_check_batches)
  ankorade_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    ankorade_own_sources(${target} sources)
    list(LENGTH sources count)
    if(count LESS 2)
      continue()
    endif()
    set(batches "")
    foreach(source IN LISTS sources)
      get_source_file_property(batch ${source} TARGET_DIRECTORY ${target} ANKORADE_BATCH)
      if(NOT batch)
        file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${source})
        message(FATAL_ERROR "${shown} of ${target} is in no batch: a target of two or more sources names "
                            "each in its ankorade_sources() (docs/DEVELOPING.md, \"Batches and headers\")")
      endif()
      list(APPEND batches ${batch})
    endforeach()
    ankorade_check_batch_sizes(${target} "${batches}")
  endforeach()
endfunction()

# The batch of each of a target's sources, one entry per source: no batch holds more than eight.
function(ankorade_check_batch_sizes target batches)
  set(seen "")
  foreach(batch IN LISTS batches)
    if(batch IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${batch})
    set(members 0)
    foreach(other IN LISTS batches)
      if(other STREQUAL batch)
        math(EXPR members "${members} + 1")
      endif()
    endforeach()
    if(members GREATER 8)
      message(FATAL_ERROR "the batch ${batch} of ${target} holds ${members} sources: a batch holds at most "
                          "eight, of one subject; split it by subject (docs/DEVELOPING.md, \"Batches and headers\")")
    endif()
  endforeach()
endfunction()

# The target's own C and C++ sources (every extension CMake compiles as C or C++) as absolute
# paths, generated ones (moc, resources) left out. A source given by a generator expression stops
# the configuration; another target's objects ($<TARGET_OBJECTS:...>) are no source of its own.
function(ankorade_own_sources target out)
  set(own "")
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<TARGET_OBJECTS:[^$]*>$")
      continue()
    elseif(source MATCHES "\\$<")
      message(FATAL_ERROR "${target} names a source through a generator expression (${source}): the batch "
                          "check cannot see which file it compiles; name each source in its "
                          "ankorade_sources() (docs/DEVELOPING.md, \"Batches and headers\")")
    elseif(NOT source MATCHES "\\.(c|C|cc|cpp|cxx|c\\+\\+)$")
      continue()
    endif()
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${dir})
    get_source_file_property(generated ${source} TARGET_DIRECTORY ${target} GENERATED)
    if(NOT generated)
      list(APPEND own ${source})
    endif()
  endforeach()
  set(${out} ${own} PARENT_SCOPE)
endfunction()

# Every target defined in `dir` and the folders below it.
function(ankorade_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    ankorade_targets_below(${subdir} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()
