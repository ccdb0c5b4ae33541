# Shared build settings and the helpers every folder uses.
#
# Three configurations use this tree:
#   i686    the shipped 32-bit Windows build (tests are not built: nothing here runs 32-bit code)
#   x86_64  the 64-bit Windows build whose tests run under wine64 (tools/wine-run.sh)
#   native  the portable core built with clang, ASan and UBSan: its tests, and (ZORV_FUZZ) the
#           libFuzzer targets of the parsers, from one set of instrumented libraries
#
# Portable core libraries (zorv_core_library) build in all three; Windows libraries and
# programs (zorv_windows_library, zorv_windows_program) only in the two Windows builds.
#
# Every target compiles as unity sources (a few .cpp files to one compiler run): the headers
# that dominate a run (windows.h, the C++ library, GoogleTest) are then read once per batch
# instead of once per file. So file-local names (anonymous namespaces, statics) must be unique
# within a target. -DCMAKE_UNITY_BUILD=OFF builds file by file, for a quick rebuild of one file.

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

set(CMAKE_UNITY_BUILD ON CACHE BOOL "Compile each target's sources in batches")
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16 CACHE STRING "Sources per unity batch")

option(ZORV_FUZZ "Also build the libFuzzer targets (clang, native only)" OFF)

# The data files and the sample set are written at build time by programs of the build machine.
# A Windows build compiles them as host projects of its own, unless this names a native build of
# the same tree that has them (tools/build.sh builds that first and names it).
set(ZORV_HOST_TOOLS "" CACHE PATH "A native build of this tree whose zorv_datagen and zorv_samplegen the Windows builds run")

if(ZORV_TARGET STREQUAL "i686")
  option(ZORV_BUILD_TESTS "Build the unit and integration tests" OFF)
else()
  option(ZORV_BUILD_TESTS "Build the unit and integration tests" ON)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports impossible overlaps, bounds, reads and writes inside the C++ library's string code at
  # -O2 (known false alarms; the library's own lines, which a precompiled header no longer marks
  # as a system header's). The clang build with AddressSanitizer checks bounds for real.
  add_compile_options(-Wno-restrict -Wno-array-bounds -Wno-stringop-overread -Wno-stringop-overflow)
  # In a unity batch every file is an included one, and GCC takes a test fixture from an
  # anonymous namespace for one that a header exposes.
  add_compile_options(-Wno-subobject-linkage)
endif()

if(WIN32)
  # ANSI Win32 API, Windows 7 and later; link the C and C++ runtimes in, so the install
  # folder needs no runtime DLLs. -O2 rather than CMake's -O3 for Release: what programs of
  # this kind ship with, and quicker to build.
  add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 NOMINMAX STRICT)
  add_link_options(-static -static-libgcc -static-libstdc++)
  string(REPLACE "-O3" "-O2" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")
  string(REPLACE "-O3" "-O2" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
  if(CMAKE_CROSSCOMPILING AND ZORV_TARGET STREQUAL "x86_64")
    # The tests' prefix gets a network of its own, so the fixed ports of its programs never
    # meet those of another build's tests on the same machine; and a test's status is its
    # program's own exit code, also when Wine kills the process on its way out (tools/wine-run.sh).
    set(CMAKE_CROSSCOMPILING_EMULATOR
        "/usr/bin/env;ZORV_WINE_NETWORK=private;ZORV_WINE_KEEP_EXIT=1;${CMAKE_SOURCE_DIR}/tools/wine-run.sh;${CMAKE_BINARY_DIR}")
  endif()
else()
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  if(ZORV_FUZZ)
    # Coverage for libFuzzer in every library; the test programs link the sanitizers'
    # runtime, which answers the coverage calls when no fuzzer is linked.
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_link_options(-fsanitize=fuzzer-no-link)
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

# Test code is compiled at -O1: the assertion macros make large functions that -O2 takes a third
# longer over, for nothing a test needs; the code under test keeps the build's -O2. The tests'
# precompiled header is made the same way, as GCC takes one only with the options it was made with.
function(zorv_test_optimisation target)
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(${target} PRIVATE -O1)
  endif()
endfunction()

# Precompiled headers (Windows builds): windows.h and the test framework's headers take longer
# to read than most files' own code, so each Windows target reuses one of two headers built
# once, for programs and libraries or for tests. Sockets need winsock2.h ahead of windows.h (it
# would otherwise bring the old winsock.h), and in a unity batch a file that includes windows.h
# may come first: so winsock2.h leads both, and every file starts with it.
if(WIN32)
  set(zorv_pch_headers <winsock2.h> <windows.h> <algorithm> <cstdint> <functional> <map> <memory> <string> <vector>)
  add_library(zorv_pch STATIC "${ZORV_CMAKE_DIR}/pch/PchAnchor.cpp")
  target_precompile_headers(zorv_pch PRIVATE ${zorv_pch_headers})
  if(ZORV_BUILD_TESTS)
    add_library(zorv_pch_tests STATIC "${ZORV_CMAKE_DIR}/pch/PchAnchor.cpp")
    target_link_libraries(zorv_pch_tests PRIVATE GTest::gtest GTest::gmock)
    target_precompile_headers(zorv_pch_tests PRIVATE ${zorv_pch_headers} <gtest/gtest.h> <gmock/gmock.h>)
    zorv_test_optimisation(zorv_pch_tests)
  endif()
endif()

# zorv_precompile_all(): run once, after every folder is added. Each Windows target of this tree
# compiles with one of the two precompiled headers: a target that links the test framework with
# the tests' one, any other with the plain one. A target that must see the platform headers
# with other settings (FD_SETSIZE, say) opts out with zorv_first_header_only(target).
function(zorv_precompile_all)
  if(NOT TARGET zorv_pch)
    return()
  endif()
  zorv_targets_below("${CMAKE_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(opted_out ${target} DISABLE_PRECOMPILE_HEADERS)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY)$" OR opted_out
       OR target MATCHES "^zorv_pch")
      continue()
    endif()
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(TARGET zorv_pch_tests AND libraries MATCHES "GTest::|gtest|gmock")
      target_precompile_headers(${target} REUSE_FROM zorv_pch_tests)
      zorv_test_optimisation(${target})
    else()
      target_precompile_headers(${target} REUSE_FROM zorv_pch)
    endif()
  endforeach()
endfunction()

# The targets defined in DIR and the folders below it that belong to this tree.
function(zorv_targets_below dir out)
  get_property(found DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${child}" NORMALIZE inside)
    if(inside)
      zorv_targets_below("${child}" below)
      list(APPEND found ${below})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(zorv_first_header_only target)
  set_target_properties(${target} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-includewinsock2.h>)
endfunction()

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

# `dist`: everything the install folder takes, without the tests, so that a build of this target
# alone is enough for `cmake --install` (the run command builds no more before it runs the
# programs). Install rules of built files go through the two functions below, which make `dist`
# depend on what they install.
add_custom_target(dist)

# zorv_install_targets(dir target...): installs the targets' programs and libraries in dir.
function(zorv_install_targets destination)
  install(TARGETS ${ARGN} RUNTIME DESTINATION ${destination})
  add_dependencies(dist ${ARGN})
endfunction()

# zorv_install_generated(target dir file...): installs files that target writes at build time.
function(zorv_install_generated target destination)
  install(FILES ${ARGN} DESTINATION ${destination})
  add_dependencies(dist ${target})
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
  zorv_install_targets(${ARG_DESTINATION} ${name})
endfunction()

# zorv_test(name [WINDOWS] SOURCES ... [LIBS ...]): a GoogleTest program registered with CTest.
# Without WINDOWS it is a test of portable code and runs natively and under Wine.
# zorv_build_path(target DEFINITION path): DEFINITION holds `path` relative to the target's
# own folder, for programs that run from a build folder wherever it lies (the screenshot
# scenes); they resolve it with gui_driver::GetBuildPath.
function(zorv_build_path target definition path)
  target_compile_definitions(${target} PRIVATE
    "${definition}=\"$<PATH:RELATIVE_PATH,${path},$<TARGET_FILE_DIR:${target}>>\"")
endfunction()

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
  # test_folder: the one guarded way tests delete files (framework/testing/TestFolder.h).
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_folder GTest::gtest_main GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()

# What the Wine tests can meet one another in: they all run in the build's one prefix, so they
# share its registry, its named kernel objects, the loopback's ports and the files beside the
# programs. A test that uses one of these, itself or through a program it starts (zorv.exe and
# fnk.exe read the server's keys as they start), names it with zorv_test_shares(); CTest then
# never runs two tests that name the same one at once. Every such test also sets what it reads
# before it reads it, so none depends on what ran before it.
set(ZORV_SHARED_RESOURCES
  # HKCU\Software\Kestrane Software and \Quoriant RT 3.0 for IB: the server's and the loader's
  # options; HKLM\SOFTWARE\Parvell, where the setup library records the direct output.
  "zorv registry"
  # zorv.exe's single-instance event (and its override TALU__EVENT, which lets a second copy
  # run), and with it the server's fixed ports 2189 and 2192-2194.
  "DODURE__EVENT"
  # fnk.exe's single-instance event, and its ready event with the mapping "Fennick".
  "FENNICK_APP__EVENT"
  "FENNICK__EVENT"
  # HKCU\Software\Omega Research, the plug-in's class and type library, the platform host's
  # sub-server library beside it.
  "quillon registry"
  # The data-access stand-in's class "ORDAM.ORSyncConnection.1", which registering rewrites,
  # and its local server ordam-server.exe.
  "data-access registration"
  # The log viewer's mapping, and the trace viewer's port.
  "TRACEWELL_NAME"
  "port 4228"
  "GROMMET__EVENT"
  # The GUI driver's demo program and its settings.
  "GUI_DRIVER_DEMO"
  # Pellicot.txt, written beside pellicot.exe.
  "PELLICOT_RESULT_FILE"
  # The prefix's default printer (HKCU), which the shell's print verb prints on.
  "default printer")

# zorv_test_shares(test resource...): the test uses these of ZORV_SHARED_RESOURCES. A name that
# is not in the list stops the configuration: a misspelt lock would protect nothing.
function(zorv_test_shares name)
  foreach(resource IN LISTS ARGN)
    if(NOT resource IN_LIST ZORV_SHARED_RESOURCES)
      message(FATAL_ERROR "zorv_test_shares(${name}): \"${resource}\" is not in ZORV_SHARED_RESOURCES")
    endif()
  endforeach()
  set_property(TEST ${name} APPEND PROPERTY RESOURCE_LOCK ${ARGN})
endfunction()

# zorv_fuzz_target(name SOURCES ... [LIBS ...] [RUNS n] [OPTIONS ...]): a libFuzzer target of a
# parser of outside input, with libFuzzer OPTIONS of its own if any. Built only with
# -DZORV_FUZZ=ON (clang, the native build), where CTest runs it for a number of inputs or
# 10 seconds, whichever ends first: on every run the seeds must still pass and nothing shallow
# may have broken; a long search is run by hand. It starts from the real inputs checked in
# beside it, fuzz/corpus/<name>/ (a few files each; configuring warns about a target without
# them); what it finds goes to a folder of the build, emptied before each run, so runs repeat
# and the tree is never written.
function(zorv_fuzz_target name)
  if(NOT ZORV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "RUNS" "SOURCES;LIBS;OPTIONS" ${ARGN})
  if(NOT ARG_RUNS)
    set(ARG_RUNS 200000)
  endif()
  set(seeds "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name}")
  if(NOT IS_DIRECTORY "${seeds}")
    # Every target should have seeds; one being written runs from nothing until it has them.
    message(WARNING "fuzz target ${name} has no seed corpus in ${seeds}")
    set(seeds "")
  endif()
  add_executable(${name} ${ARG_SOURCES} "${ZORV_CMAKE_DIR}/FuzzSanitizerOptions.cpp")
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_test(NAME ${name} COMMAND "${CMAKE_COMMAND}"
    "-DFUZZER=$<TARGET_FILE:${name}>"
    "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus"
    "-DSEEDS=${seeds}"
    "-DOPTIONS=-runs=${ARG_RUNS};-max_total_time=10;-max_len=4096;-rss_limit_mb=1024;${ARG_OPTIONS}"
    -P "${ZORV_CMAKE_DIR}/RunFuzzTarget.cmake")
  set_tests_properties(${name} PROPERTIES TIMEOUT 900)
endfunction()

# zorv_benchmark(name [WINDOWS] SOURCES ... [LIBS ...]): a benchmark program. Built with the
# tests (x86_64, and native for portable ones) so it keeps compiling, not in the shipped build;
# run by hand (under tools/wine-run.sh for Windows ones), never as a test.
function(zorv_benchmark name)
  cmake_parse_arguments(ARG "WINDOWS" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ZORV_BUILD_TESTS OR (ARG_WINDOWS AND NOT WIN32))
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_folder)
endfunction()
