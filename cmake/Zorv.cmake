# Shared build settings and the helpers every folder uses.
#
# Three configurations use this tree:
#   i686    the shipped 32-bit Windows build (tests are not built: nothing here runs 32-bit code)
#   x86_64  the 64-bit Windows build whose tests run under wine64 (tools/wine-run.sh)
#   native  the portable core built with the host compiler, ASan and UBSan
#
# Portable core libraries (zorv_core_library) build in all three; Windows libraries and
# programs (zorv_windows_library, zorv_windows_program) only in the two Windows builds.

if(WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(ZORV_TARGET i686)
  else()
    set(ZORV_TARGET x86_64)
  endif()
else()
  set(ZORV_TARGET native)
endif()

set(ZORV_CMAKE_DIR "${CMAKE_CURRENT_LIST_DIR}")

option(ZORV_FUZZ "Build the libFuzzer targets instead of the tests (clang, native only)" OFF)

if(ZORV_TARGET STREQUAL "i686" OR ZORV_FUZZ)
  option(ZORV_BUILD_TESTS "Build the unit and integration tests" OFF)
else()
  option(ZORV_BUILD_TESTS "Build the unit and integration tests" ON)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports impossible overlaps inside std::string copies at -O2 (a known false alarm).
  add_compile_options(-Wno-restrict)
endif()

if(WIN32)
  # ANSI Win32 API, Windows 7 and later; link the C and C++ runtimes in, so the install
  # folder needs no runtime DLLs.
  add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 NOMINMAX STRICT)
  add_link_options(-static -static-libgcc -static-libstdc++)
  if(CMAKE_CROSSCOMPILING AND ZORV_TARGET STREQUAL "x86_64")
    # The tests' prefix gets a network of its own, so the fixed ports of its programs never
    # meet those of another build's tests on the same machine (tools/wine-run.sh).
    set(CMAKE_CROSSCOMPILING_EMULATOR
        "/usr/bin/env;ZORV_WINE_NETWORK=private;${CMAKE_SOURCE_DIR}/tools/wine-run.sh;${CMAKE_BINARY_DIR}")
  endif()
else()
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  if(ZORV_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
    enable_testing()
  endif()
endif()

if(ZORV_BUILD_TESTS)
  enable_testing()
  if(WIN32)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
  else()
    find_package(GTest REQUIRED)
  endif()
endif()

if(WIN32)
  # Resource scripts (dialogs, menus, tool bars, strings) are compiled by windres.
  enable_language(RC)
endif()

# zorv_resources(target file.rc ...): compiles the resource scripts into a Windows target; the
# scripts include headers from the source root (framework/afx/AfxRes.h for the standard ids).
function(zorv_resources target)
  if(NOT WIN32 OR NOT TARGET ${target})
    return()
  endif()
  target_sources(${target} PRIVATE ${ARGN})
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
endfunction()

# zorv_core_library(name SOURCES ... [LIBS ...]): portable code, no windows.h.
function(zorv_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# zorv_windows_library(name SOURCES ... [LIBS ...]): Win32 code; nothing in the native build.
function(zorv_windows_library name)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# zorv_windows_program(name [GUI] [CONSOLE] DESTINATION dir SOURCES ... [LIBS ...]):
# a program that ships in the install folder (dist/<target>/<dir>).
function(zorv_windows_program name)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(ARG "GUI" "DESTINATION;OUTPUT_NAME" "SOURCES;LIBS" ${ARGN})
  if(ARG_GUI)
    add_executable(${name} WIN32 ${ARG_SOURCES})
  else()
    add_executable(${name} ${ARG_SOURCES})
  endif()
  if(ARG_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME})
  endif()
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(NOT ARG_DESTINATION)
    set(ARG_DESTINATION .)
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION ${ARG_DESTINATION})
endfunction()

# zorv_test(name [WINDOWS] SOURCES ... [LIBS ...]): a GoogleTest program registered with CTest.
# Without WINDOWS it is a test of portable code and runs natively and under Wine.
function(zorv_test name)
  if(NOT ZORV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "WINDOWS" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(ARG_WINDOWS AND NOT WIN32)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()

# zorv_fuzz_target(name SOURCES ... [LIBS ...] [RUNS n]): a libFuzzer target of a parser of
# outside input. Built only in the fuzz configuration (-DZORV_FUZZ=ON with clang), where CTest
# runs it for a number of inputs or 30 seconds, whichever ends first. It starts from the real
# inputs checked in beside it, fuzz/corpus/<name>/ (a few files each; configuring warns about a
# target without them); what it finds goes to a folder of the build, emptied before each run,
# so runs repeat and the tree is never written.
function(zorv_fuzz_target name)
  if(NOT ZORV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "RUNS" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_RUNS)
    set(ARG_RUNS 200000)
  endif()
  set(seeds "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name}")
  if(NOT IS_DIRECTORY "${seeds}")
    # Every target should have seeds; one being written runs from nothing until it has them.
    message(WARNING "fuzz target ${name} has no seed corpus in ${seeds}")
    set(seeds "")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_test(NAME ${name} COMMAND "${CMAKE_COMMAND}"
    "-DFUZZER=$<TARGET_FILE:${name}>"
    "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus"
    "-DSEEDS=${seeds}"
    "-DOPTIONS=-runs=${ARG_RUNS};-max_total_time=30;-max_len=4096;-rss_limit_mb=1024"
    -P "${ZORV_CMAKE_DIR}/RunFuzzTarget.cmake")
  set_tests_properties(${name} PROPERTIES TIMEOUT 900)
endfunction()

# zorv_benchmark(name [WINDOWS] SOURCES ... [LIBS ...]): a benchmark program. Built with the
# rest so it keeps compiling; run by hand (under tools/wine-run.sh for Windows ones), never
# as a test.
function(zorv_benchmark name)
  cmake_parse_arguments(ARG "WINDOWS" "" "SOURCES;LIBS" ${ARGN})
  if((ARG_WINDOWS AND NOT WIN32) OR ZORV_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()
