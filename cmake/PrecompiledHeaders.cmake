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

# Writing the precompiled header costs about as much as compiling three of its target's sources
# with clang, where reading it is cheap; gcc writes a file five times larger, reads it back into
# every compile and saves each source about a tenth only, so that with gcc a target needs ten
# sources before the header pays.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(ankorade_pch_min_sources 3)
else()
  set(ankorade_pch_min_sources 10)
endif()

function(ankorade_precompile_headers)
  ankorade_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    # A target compiled in batches compiles one source per batch.
    get_target_property(unity ${target} UNITY_BUILD)
    if(unity)
      get_target_property(batch ${target} UNITY_BUILD_BATCH_SIZE)
      if(batch GREATER 0)
        math(EXPR count "(${count} + ${batch} - 1) / ${batch}")
      endif()
    endif()
    if(count LESS ankorade_pch_min_sources)
      continue()
    endif()
    set(links "")
    ankorade_collect_links(${target} links)
    set(headers "")
    foreach(lib IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.+)>$" "\\1" lib "${lib}")
      if(lib MATCHES "^Qt6::Core$|^Qt6Core$")
        list(APPEND headers ${ankorade_pch_qt_core})
      elseif(lib MATCHES "^Qt6::Gui$|^Qt6Gui$")
        list(APPEND headers ${ankorade_pch_qt_core} ${ankorade_pch_qt_gui})
      elseif(lib MATCHES "^Qt6::Widgets$|^Qt6Widgets$")
        list(APPEND headers ${ankorade_pch_qt_core} ${ankorade_pch_qt_gui} ${ankorade_pch_qt_widgets})
      elseif(lib MATCHES "^GTest::")
        list(APPEND headers ${ankorade_pch_gtest})
      endif()
    endforeach()
    if(NOT headers)
      continue()
    endif()
    list(REMOVE_DUPLICATES headers)
    # C++ sources only: a C source in such a target compiles as before.
    set(cxx_headers "")
    foreach(header IN LISTS ankorade_pch_std headers)
      string(REPLACE ">" "$<ANGLE-R>" header "${header}")
      list(APPEND cxx_headers "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
    endforeach()
    target_precompile_headers(${target} PRIVATE ${cxx_headers})
  endforeach()
endfunction()
