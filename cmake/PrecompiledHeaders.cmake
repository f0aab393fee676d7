# Precompiled headers for the targets whose sources spend most of their compile in third-party
# headers: those that link Qt or Google Test. Without them a Qt widget test source reads about
# 180,000 lines of Qt, Google Test and standard headers before its own first line; with them
# clang compiles such a source in under half the time, gcc in about seven eighths.
#
# The set per target follows its link closure (a Gui target gets no widget headers, a test without
# Qt gets Google Test and the standard library only), so that no source sees a header its target
# could not include anyway. QtTest stays out: its macros (QVERIFY, QCOMPARE) would reach every
# Google Test source of a widget suite. Targets without Qt or Google Test are left alone: their
# sources mostly read our own headers, which change too often to be worth a precompiled copy.

set(ankorade_pch_std <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional> <string>
                     <vector>)
set(ankorade_pch_qt_core <QObject> <QString>)
set(ankorade_pch_qt_gui <QColor> <QFont> <QImage> <QPainter> <QPixmap>)
set(ankorade_pch_qt_widgets <QApplication> <QLabel> <QWidget>)
set(ankorade_pch_gtest <gtest/gtest.h>)

# Writing the precompiled header costs about as much as compiling three of its target's sources
# with clang, where reading it is cheap; gcc writes a file five times larger, reads it back into
# every compile and saves each source about a tenth only, so that with gcc a target needs ten
# sources before the header pays. With clang most targets read a shared header instead (below);
# the count holds for the others (a tool with Google Test but no Qt).
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(ankorade_pch_min_sources 3)
else()
  set(ankorade_pch_min_sources 10)
endif()

# With clang the targets share their precompiled headers: one per set of headers, written once by
# a target compiled as its readers are and read by each of them, however few its sources (most have
# one or two batches, too few to pay for a header of their own). The test code shares one per set
# of Google Test alone or with Qt Core, Gui or Widgets; the libraries and programs that use Qt
# share one per Qt set, compiled as they are (optimised). clang accepts a precompiled header whose
# language options and macros the reading compile shares; a reader's further macros (its own
# paths, further Qt modules', QtTest's) are defined after the header, which does not use them. gcc
# would demand the same flags of every reader: there each target writes its own.
function(ankorade_shared_test_pch target qt_component)
  if(qt_component)
    string(TOLOWER ${qt_component} flavour)
    set(qt_library Qt6::${qt_component})
  else()
    set(flavour gtest)
    set(qt_library "")
  endif()
  set(provider ankorade_test_pch_${flavour})
  if(NOT TARGET ${provider})
    ankorade_pch_provider(${provider} "${qt_library};GTest::gtest")
    ankorade_test_optimisation(${provider})
    if(NOT qt_component)
      # Compiled as the programs that read it: Qt's targets make every reader position-independent
      # code (-fPIC), a program without Qt is a position-independent executable.
      target_compile_options(${provider} PRIVATE -fPIE)
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${provider})
endfunction()

# The shared header of the libraries and programs whose compile uses Qt up to `qt_component`.
function(ankorade_shared_qt_pch target qt_component)
  string(TOLOWER ${qt_component} flavour)
  set(provider ankorade_qt_pch_${flavour})
  if(NOT TARGET ${provider})
    ankorade_pch_provider(${provider} Qt6::${qt_component})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${provider})
endfunction()

# A target that writes the precompiled header of the links `libs` and compiles nothing else.
function(ankorade_pch_provider provider libs)
  set(source ${CMAKE_BINARY_DIR}/ankorade_test_pch.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// The precompiled header's own source: it holds nothing else.\n")
  endif()
  add_library(${provider} OBJECT ${source})
  foreach(lib IN LISTS libs)
    ankorade_qt_component_of("${lib}" component)
    if(component)
      # Qt's targets are known in the folders that found them; this one is the top folder.
      find_package(Qt6 REQUIRED COMPONENTS ${component})
    endif()
  endforeach()
  target_link_libraries(${provider} PRIVATE ${libs})
  ankorade_pch_headers_of("${libs}" cxx_headers)
  target_precompile_headers(${provider} PRIVATE ${cxx_headers})
endfunction()

# The most capable Qt component (Core, Gui, Widgets) whose compile usage reaches the target: its
# own links and the interface links of what it links, not a dependency's private links, which add
# no macro to the target's compile (a shared header's macros must be its reader's too).
function(ankorade_usage_qt_component target out)
  get_target_property(pending ${target} LINK_LIBRARIES)
  set(seen "")
  while(pending)
    list(POP_FRONT pending lib)
    if(NOT lib OR lib MATCHES "NOTFOUND$|^\\$<" OR lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    if(TARGET ${lib})
      get_target_property(interface ${lib} INTERFACE_LINK_LIBRARIES)
      if(interface)
        list(APPEND pending ${interface})
      endif()
    endif()
  endwhile()
  ankorade_top_qt_component("${seen}" top)
  set(${out} ${top} PARENT_SCOPE)
endfunction()

# The Qt component (Core, Gui, Widgets) a link names, without its $<LINK_ONLY:...>; empty for any
# other link.
function(ankorade_qt_component_of lib out)
  string(REGEX REPLACE "^\\$<LINK_ONLY:(.+)>$" "\\1" lib "${lib}")
  set(component "")
  if(lib MATCHES "^Qt6(::)?(Core|Gui|Widgets)$")
    set(component ${CMAKE_MATCH_2})
  endif()
  set(${out} ${component} PARENT_SCOPE)
endfunction()

# The most capable Qt component (Core, Gui, Widgets) in a link closure, empty without Qt.
function(ankorade_top_qt_component links out)
  set(components "")
  foreach(lib IN LISTS links)
    ankorade_qt_component_of("${lib}" component)
    list(APPEND components ${component})
  endforeach()
  set(top "")
  foreach(level Core Gui Widgets)
    if(level IN_LIST components)
      set(top ${level})
    endif()
  endforeach()
  set(${out} ${top} PARENT_SCOPE)
endfunction()

# The number of translation units a target compiles: one per batch, and one per C++ source in
# none (or every C++ source when the batches are off).
function(ankorade_compiled_units target out)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  get_target_property(unity ${target} UNITY_BUILD)
  get_target_property(dir ${target} SOURCE_DIR)
  set(units "")
  foreach(source IN LISTS sources)
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${dir})
    set(unit ${source})
    if(unity)
      get_source_file_property(batch ${source} TARGET_DIRECTORY ${target} UNITY_GROUP)
      if(batch)
        set(unit ${batch})
      endif()
    endif()
    list(APPEND units ${unit})
  endforeach()
  list(REMOVE_DUPLICATES units)
  list(LENGTH units count)
  set(${out} ${count} PARENT_SCOPE)
endfunction()

function(ankorade_precompile_headers)
  ankorade_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    set(links "")
    ankorade_collect_links(${target} links)
    get_target_property(test_code ${target} ANKORADE_TEST_CODE)
    if(type STREQUAL "EXECUTABLE" AND test_code AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      ankorade_top_qt_component("${links}" qt_component)
      ankorade_shared_test_pch(${target} "${qt_component}")
      continue()
    endif()
    # A library that hides its symbols (the loaded modules) compiles its headers otherwise.
    get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
    if(NOT test_code AND NOT visibility AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      ankorade_usage_qt_component(${target} qt_component)
      if(qt_component)
        ankorade_shared_qt_pch(${target} ${qt_component})
        continue()
      endif()
    endif()
    ankorade_compiled_units(${target} count)
    if(count LESS ankorade_pch_min_sources)
      continue()
    endif()
    ankorade_pch_headers_of("${links}" cxx_headers)
    if(cxx_headers)
      target_precompile_headers(${target} PRIVATE ${cxx_headers})
    endif()
  endforeach()
endfunction()

# The headers to precompile for a target of the link closure `links`, for its C++ sources only (a C
# source compiles as before); empty for a target without Qt or Google Test.
function(ankorade_pch_headers_of links out)
  set(headers "")
  foreach(lib IN LISTS links)
    ankorade_qt_component_of("${lib}" component)
    if(component STREQUAL "Core")
      list(APPEND headers ${ankorade_pch_qt_core})
    elseif(component STREQUAL "Gui")
      list(APPEND headers ${ankorade_pch_qt_core} ${ankorade_pch_qt_gui})
    elseif(component STREQUAL "Widgets")
      list(APPEND headers ${ankorade_pch_qt_core} ${ankorade_pch_qt_gui} ${ankorade_pch_qt_widgets})
    elseif(lib MATCHES "^(\\$<LINK_ONLY:)?GTest::")
      list(APPEND headers ${ankorade_pch_gtest})
    endif()
  endforeach()
  set(cxx_headers "")
  if(headers)
    list(REMOVE_DUPLICATES headers)
    foreach(header IN LISTS ankorade_pch_std headers)
      string(REPLACE ">" "$<ANGLE-R>" header "${header}")
      list(APPEND cxx_headers "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
    endforeach()
  endif()
  set(${out} ${cxx_headers} PARENT_SCOPE)
endfunction()
