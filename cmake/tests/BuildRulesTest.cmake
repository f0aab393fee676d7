# cmake -DCASE=<name> -DRULES_DIR=<the project's cmake/> -P BuildRulesTest.cmake
#
# One case of the build's own checks (ankorade_check_batches, ankorade_check_layer_order): a small
# project written into a temporary folder of its own, configured with the project's functions, and
# the configure step's answer compared with what the case expects. The folder goes whatever the
# answer. Nothing is compiled: configuring and generating is all a check needs.

cmake_minimum_required(VERSION 3.25)

# Each case: the lines of its top CMakeLists.txt after the functions are included, those of its
# folders lower/ and upper/ (added in that order, after the top's own lines), and what configure
# answers: a regular expression of the refusal, or ACCEPTED.
set(a_second_source_without_a_batch_top [=[
add_library(lib OBJECT a.cpp)
target_sources(lib PRIVATE b.cpp)
]=])
set(a_second_source_without_a_batch_expect "a\\.cpp of lib is in no batch")

set(a_source_beside_named_batches_top [=[
add_library(lib OBJECT)
ankorade_sources(lib BATCH first a.cpp b.cpp)
target_sources(lib PRIVATE c.cpp)
]=])
set(a_source_beside_named_batches_expect "c\\.cpp of lib is in no batch")

set(a_cc_source_without_a_batch_top [=[
add_library(lib OBJECT)
ankorade_sources(lib BATCH first a.cpp b.cpp)
target_sources(lib PRIVATE j.cc)
]=])
set(a_cc_source_without_a_batch_expect "j\\.cc of lib is in no batch")

set(a_source_through_a_generator_expression_top [=[
add_library(lib OBJECT)
ankorade_sources(lib BATCH first a.cpp b.cpp)
target_sources(lib PRIVATE $<$<BOOL:ON>:c.cpp>)
]=])
set(a_source_through_a_generator_expression_expect
    "lib names a source through a generator expression \\(\\$<\\$<BOOL:ON>:c\\.cpp>\\)")

set(a_generator_expression_in_a_batch_top [=[
add_library(lib OBJECT)
ankorade_sources(lib BATCH first a.cpp $<$<BOOL:ON>:b.cpp>)
]=])
set(a_generator_expression_in_a_batch_expect
    "ankorade_sources\\(lib\\): \\$<\\$<BOOL:ON>:b\\.cpp> is a generator expression")

set(a_batch_of_nine_top [=[
add_library(lib OBJECT)
ankorade_sources(lib BATCH big a.cpp b.cpp c.cpp d.cpp e.cpp f.cpp g.cpp h.cpp i.cpp)
]=])
set(a_batch_of_nine_expect "the batch lib\\.big of lib holds 9 sources")

set(a_library_linking_a_later_folder_lower [=[
add_library(below OBJECT ../a.cpp)
target_link_libraries(below PUBLIC above)
]=])
set(a_library_linking_a_later_folder_upper [=[
add_library(above OBJECT ../b.cpp)
]=])
set(a_library_linking_a_later_folder_expect "below \\(lower/\\) links above \\(upper/\\), a folder the top")

# One source needs no batch; eight fill one, a .cc source among them; a source a neighbour of the
# folder batches keeps its batch in a second target; a library links one of its own folder or of a
# folder added before it, and a test program may reach further up.
set(what_the_rules_accept_top [=[
add_library(single OBJECT a.cpp)
add_library(eight OBJECT)
ankorade_sources(eight a.cpp b.cpp c.cpp d.cpp e.cpp f.cpp g.cpp j.cc)
add_library(sharing OBJECT)
ankorade_sources(sharing i.cpp)
target_sources(sharing PRIVATE b.cpp)
]=])
set(what_the_rules_accept_lower [=[
add_library(below OBJECT ../a.cpp)
add_library(beside OBJECT ../b.cpp)
target_link_libraries(beside PUBLIC below)
add_executable(below_tests ../c.cpp)
set_property(TARGET below_tests PROPERTY ANKORADE_TEST_CODE TRUE)
target_link_libraries(below_tests PRIVATE above)
]=])
set(what_the_rules_accept_upper [=[
add_library(above OBJECT ../d.cpp)
target_link_libraries(above PUBLIC below)
]=])
set(what_the_rules_accept_expect ACCEPTED)

if(NOT DEFINED CASE OR NOT DEFINED ${CASE}_expect)
  message(FATAL_ERROR "BuildRulesTest.cmake: no case named '${CASE}'")
endif()

set(temporary "$ENV{TMPDIR}")
if(NOT temporary)
  set(temporary /tmp)
endif()
string(RANDOM LENGTH 12 ALPHABET abcdefghijklmnopqrstuvwxyz0123456789 token)
set(dir "${temporary}/ankorade-build-rules-${CASE}-${token}")
foreach(source IN ITEMS a.cpp b.cpp c.cpp d.cpp e.cpp f.cpp g.cpp h.cpp i.cpp j.cc)
  file(WRITE ${dir}/${source} "")
endforeach()
foreach(folder IN ITEMS lower upper)
  file(WRITE ${dir}/${folder}/CMakeLists.txt "${${CASE}_${folder}}")
endforeach()
file(WRITE ${dir}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(BuildRules LANGUAGES NONE)
include(${RULES_DIR}/SourceBatches.cmake)
include(${RULES_DIR}/Layering.cmake)
${${CASE}_top}
add_subdirectory(lower)
add_subdirectory(upper)
ankorade_check_batches()
ankorade_check_layer_order()
message(STATUS \"the build rules hold\")
")

# Without a compiler the sources are only listed, never compiled: the checks read the lists.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${dir} -B ${dir}/build RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
file(REMOVE_RECURSE ${dir})
string(REGEX REPLACE "[ \n]+" " " answer "${out}")

# Generating fails without a compiler for the targets' language, after the checks have spoken.
if(${CASE}_expect STREQUAL "ACCEPTED")
  if(NOT answer MATCHES "the build rules hold")
    message(FATAL_ERROR "refused, but the rules accept it:\n${out}")
  endif()
elseif(code EQUAL 0 OR NOT answer MATCHES "${${CASE}_expect}")
  message(FATAL_ERROR "expected a refusal matching '${${CASE}_expect}', configure answered (${code}):\n${out}")
endif()
message(STATUS "${CASE}: as expected")
