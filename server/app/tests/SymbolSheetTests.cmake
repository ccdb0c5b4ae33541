# The symbol configuration sheet in zorv.exe, with plkp.dll in the program's test install folder
# and the TWS simulator as the broker; included from server/app/CMakeLists.txt.
if(WIN32 AND ZORV_BUILD_TESTS)
  set(symbolsheet_driver_definitions "ZORV_PROGRAM=\"Z:$<TARGET_FILE:zorv>\"")

  add_executable(zorv_symbolsheet_scene tests/SymbolSheetScene.cpp tests/SymbolSheetDriver.cpp tests/MainWindowDriver.cpp)
  set_target_properties(zorv_symbolsheet_scene PROPERTIES OUTPUT_NAME zorv-symbolsheet-scene)
  target_include_directories(zorv_symbolsheet_scene PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(zorv_symbolsheet_scene PRIVATE gui_driver advapi32 tws_simulator)
  zorv_build_path(zorv_symbolsheet_scene ZORV_PROGRAM "$<TARGET_FILE:zorv>")
  zorv_test_install_folder(zorv_symbolsheet_scene FILES "$<TARGET_FILE:plkp>" RELATIVE)
  add_dependencies(zorv_symbolsheet_scene zorv)
endif()

zorv_test(zorv_symbolsheet_tests WINDOWS TIMEOUT 600
  SOURCES tests/ZorvSymbolSheetTest.cpp tests/SymbolSheetDriver.cpp tests/MainWindowDriver.cpp
  LIBS gui_driver advapi32 tws_simulator)
if(TARGET zorv_symbolsheet_tests)
  target_compile_definitions(zorv_symbolsheet_tests PRIVATE ${symbolsheet_driver_definitions})
  zorv_test_install_folder(zorv_symbolsheet_tests FILES "$<TARGET_FILE:plkp>")
  add_dependencies(zorv_symbolsheet_tests zorv desktop_run)
  set_tests_properties(zorv_symbolsheet_tests PROPERTIES ENVIRONMENT "ZORV_WINE_DESKTOP=1280x1024")
  zorv_test_shares(zorv_symbolsheet_tests "DODURE__EVENT" "zorv registry")
endif()
