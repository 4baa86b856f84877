# Build helpers shared by the whole tree.
#
# Every deliverable (bundle) and every platform library carries its own copy of
# the two base libraries: the bounds-checked C functions and the utility library.
# The copies are object libraries, one per variant, linked whole into the shared
# library that carries them and bound to it with -Bsymbolic.

set(QOVA_BOUNDS_CHECKED_VARIANTS full noprivacy quillane)
set(QOVA_UTILITY_VARIANTS full compact quillane)

if(QOVA_BUILD_FUZZ)
  # Coverage for the code under fuzzing; the fuzz targets add the driver.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

function(qova_add_subdirectory_if_present dir)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_BINARY_DIR}/${dir})
  endif()
endfunction()

# qova_embed_base(<target> [BOUNDS_CHECKED full|noprivacy|quillane] [UTILITY full|compact|quillane])
# Links a whole copy of both base libraries into <target>, exported and bound locally.
function(qova_embed_base target)
  cmake_parse_arguments(A "" "BOUNDS_CHECKED;UTILITY" "" ${ARGN})
  if(NOT A_BOUNDS_CHECKED)
    set(A_BOUNDS_CHECKED full)
  endif()
  if(NOT A_UTILITY)
    set(A_UTILITY full)
  endif()
  if(NOT A_BOUNDS_CHECKED IN_LIST QOVA_BOUNDS_CHECKED_VARIANTS)
    message(FATAL_ERROR "${target}: unknown bounds-checked variant '${A_BOUNDS_CHECKED}'")
  endif()
  if(NOT A_UTILITY IN_LIST QOVA_UTILITY_VARIANTS)
    message(FATAL_ERROR "${target}: unknown utility variant '${A_UTILITY}'")
  endif()
  target_link_libraries(${target} PRIVATE
    bounds_checked_objects_${A_BOUNDS_CHECKED}
    utility_objects_${A_UTILITY})
  target_link_libraries(${target} PUBLIC qova_log)
  target_link_options(${target} PRIVATE -Wl,-Bsymbolic)
endfunction()

# qova_add_gtest(<name> SOURCES ... [LIBS ...] [LABELS <label>])
# One label per program (the label "concurrency" also runs it under TSan).
function(qova_add_gtest name)
  if(NOT QOVA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gmock GTest::gtest_main)
  list(LENGTH A_LABELS count)
  if(count GREATER 1)
    message(FATAL_ERROR "${name}: one label only")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${A_LABELS}")
endfunction()

# qova_add_fuzzer(<name> SOURCES ... [LIBS ...] [SECONDS n])
# Builds a libFuzzer target and registers a short run of it as a test.
function(qova_add_fuzzer name)
  if(NOT QOVA_BUILD_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT A_SECONDS)
    set(A_SECONDS 30)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  set(seeds ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  add_test(NAME ${name}_smoke
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
      ${CMAKE_SOURCE_DIR}/scripts/fuzz-smoke.sh $<TARGET_FILE:${name}> ${corpus} ${seeds} ${A_SECONDS})
  set_tests_properties(${name}_smoke PROPERTIES LABELS fuzz TIMEOUT 600)
endfunction()

# qova_add_benchmark(<name> SOURCES ... [LIBS ...])
function(qova_add_benchmark name)
  if(NOT QOVA_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark)
endfunction()

include(QovaBundle)
