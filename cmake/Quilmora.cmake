# Helpers shared by every folder of the project.

# Warnings on for our own code only; errors with QUILMORA_WERROR.
function(quilmora_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor -Woverloaded-virtual> -Wnull-dereference
    $<$<BOOL:${QUILMORA_WERROR}>:-Werror>
    # GCC 12 at -O3 reports overlapping copies inside libstdc++ for every "literal" +
    # std::string temporary (GCC bug 105651, fixed in 13). Release only: the -O2 and -O0
    # builds keep the warning for our own copies.
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>,$<CONFIG:Release>>:-Wno-restrict>)
endfunction()

# quilmora_library(name SOURCES a.cpp b.cpp DEPS lib1 lib2)
function(quilmora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  quilmora_warnings(${name})
endfunction()

# quilmora_bench(name SOURCES a.cpp DEPS lib1) — a Google Benchmark program in build/bench/.
function(quilmora_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  quilmora_warnings(${name})
endfunction()

# quilmora_test(name SOURCES a_test.cpp DEPS lib1) — a GoogleTest executable registered with CTest.
function(quilmora_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    QUILMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QUILMORA_PROGRAM_DIR="${QUILMORA_PROGRAM_DIR}")
  quilmora_warnings(${name})
  set(labels unit)
  if(ARG_LABELS)
    set(labels ${ARG_LABELS})
  endif()
  gtest_discover_tests(${name} PROPERTIES LABELS "${labels}" DISCOVERY_TIMEOUT 60)
endfunction()
