# Helpers shared by every folder's CMakeLists.txt.

# drovanel_library(<target> [DEPS <libs>...])
# One static library from the .cpp and .h files of the calling folder (not its sub-folders).
function(drovanel_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;EXTRA_SOURCES" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${_sources} ${ARG_EXTRA_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# drovanel_test(<target> [GUI] LIBS <libs>...)
# One GoogleTest executable from the .cpp files of the calling folder. GUI tests get a
# QApplication (offscreen platform), the others a QCoreApplication.
function(drovanel_test target)
  cmake_parse_arguments(ARG "GUI" "" "LIBS;EXTRA_SOURCES" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${target} ${_sources} ${ARG_EXTRA_SOURCES})
  if(ARG_GUI)
    target_link_libraries(${target} PRIVATE test_main_gui)
  else()
    target_link_libraries(${target} PRIVATE test_main_core)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    DROVANEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    DROVANEL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0;ASAN_OPTIONS=detect_leaks=1")
endfunction()

# Adds every immediate sub-folder of the calling folder that has a CMakeLists.txt,
# recursively through folders that only group others.
function(drovanel_add_subfolders)
  file(GLOB _children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_child ${_children})
    if(_child STREQUAL "support" AND CMAKE_CURRENT_SOURCE_DIR STREQUAL "${PROJECT_SOURCE_DIR}/tests")
      continue()  # added first by tests/CMakeLists.txt
    endif()
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endfunction()
