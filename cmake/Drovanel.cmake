# Helpers shared by every folder's CMakeLists.txt.

# Precompiled headers: the standard library, Qt and GoogleTest are compiled once per build and
# reused by every library and test program (GCC and clang; the fuzz build goes without).
if(NOT DEFINED DROVANEL_PCH_DEFAULT)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT DROVANEL_FUZZ)
    set(DROVANEL_PCH_DEFAULT ON)
  else()
    set(DROVANEL_PCH_DEFAULT OFF)
  endif()
endif()
option(DROVANEL_PCH "Precompiled headers for the libraries and the tests" ${DROVANEL_PCH_DEFAULT})

# ccache caches compilations that use a precompiled header only when told that the header's
# macros and time stamps may be trusted. It keeps the hashes of the files a compile reads
# (CCACHE_INODECACHE) for the next compile: otherwise it reads the precompiled header (tens of
# megabytes) and every header again for each compile, which cost a third of the compile of one
# file after a change.
if(DROVANEL_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  find_program(DROVANEL_ENV_PROGRAM env REQUIRED)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${DROVANEL_ENV_PROGRAM}
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_INODECACHE=true
      ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# clang stamps a precompiled header with its header's time, which a header written again at
# every configure would fail; without the stamp the compiler cache can reuse it too.
if(DROVANEL_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

# The headers most files use. A precompiled header is refused (an error here) by a file that
# lacks a macro its owner had on the command line, so an owner defines only what all its users
# define (QT_CORE_LIB), and only headers that read no other QT_<module>_LIB macro go here.
set(DROVANEL_PCH_STD
  <algorithm> <array> <cmath> <functional> <map> <memory> <optional> <set> <stdexcept>
  <string> <utility> <vector>)
set(DROVANEL_PCH_QT_CORE
  <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash>
  <QList> <QObject> <QPointer> <QRegularExpression> <QSet> <QString> <QStringList>
  <QTemporaryDir> <QTimer> <QVariant>)
set(DROVANEL_PCH_QT_WIDGETS
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFont> <QGroupBox>
  <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QMainWindow> <QMdiArea>
  <QMenu> <QMenuBar> <QMouseEvent> <QPainter> <QPushButton> <QStyle> <QTableView>
  <QVBoxLayout> <QWidget>)
set(DROVANEL_PCH_GTEST <gtest/gtest.h> <gmock/gmock.h>)

# One library owns the precompiled header of all the libraries; it is a library of its own so
# that its compile options are the ones every library has.
if(DROVANEL_PCH)
  set(_pch_source ${CMAKE_BINARY_DIR}/drovanel_pch/pch.cpp)
  file(CONFIGURE OUTPUT ${_pch_source} CONTENT "// The owner of the libraries' precompiled header.\n")
  add_library(drovanel_pch STATIC ${_pch_source})
  # Qt Core's macro; the widgets' headers without their modules' macros.
  target_link_libraries(drovanel_pch PRIVATE Qt6::Core)
  target_include_directories(drovanel_pch PRIVATE
    $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  target_precompile_headers(drovanel_pch PRIVATE
    ${DROVANEL_PCH_STD} ${DROVANEL_PCH_QT_CORE} ${DROVANEL_PCH_QT_WIDGETS})
endif()

# moc, run by AUTOMOC on the libraries' headers, without Qt's own include folders: it then reads
# only this project's headers, in a quarter of the time (it read all of Qt's widget headers for
# each header it was given, about two seconds each), and writes the same code: moc knows Qt's
# macros without their headers, and the project's own headers (and macros) are still read.
set(DROVANEL_MOC "")
if(TARGET Qt6::moc AND TARGET Qt6::Core)
  get_target_property(_qt_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  if(_qt_includes AND NOT _qt_includes MATCHES "\\$<")
    set(_patterns "")
    foreach(_dir ${_qt_includes})
      string(APPEND _patterns "    -I'${_dir}'|-I'${_dir}'/*) continue ;;\n")
    endforeach()
    set(DROVANEL_MOC ${CMAKE_BINARY_DIR}/drovanel_moc/moc)
    file(GENERATE OUTPUT ${DROVANEL_MOC}
      CONTENT "#!/bin/sh
# Written by cmake/Drovanel.cmake: moc without Qt's include folders.
for arg do
  shift
  case \"$arg\" in
${_patterns}  esac
  set -- \"$@\" \"$arg\"
done
exec '$<TARGET_FILE:Qt6::moc>' \"$@\"
"
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endif()

# moc for the libraries and test programs without AUTOMOC: a target whose meta-object macros
# (Q_OBJECT and the like) are all in headers has one build step per such header, moc on that
# header alone, and the code it writes is compiled in the target's batches with the files that
# already read the header. AUTOMOC instead ran a step of its own for the whole target (most of
# a second each, whatever changed) and compiled the code apart, once more through the
# precompiled header and the project's headers: together a fifteenth of the test build's time.
# moc is given the compiler's predefined macros (as AUTOMOC gives them) and the project's
# include folders; its dependency file names the headers it read, so a change to one of them
# runs it again. A target with such a macro in a source file (or one made during the build)
# keeps AUTOMOC.
if(DROVANEL_MOC)
  set(DROVANEL_MOC_PREDEFS ${CMAKE_BINARY_DIR}/drovanel_moc/predefs.h)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -dM -E -x c++ /dev/null
    OUTPUT_VARIABLE _predefs RESULT_VARIABLE _predefs_rc ERROR_QUIET)
  if(_predefs_rc EQUAL 0)
    file(CONFIGURE OUTPUT ${DROVANEL_MOC_PREDEFS} CONTENT "${_predefs}")
  else()
    set(DROVANEL_MOC_PREDEFS "")
  endif()
endif()
# _drovanel_moc_scan(<prefix> <base folder> <sources>...)
# Reads a target's C++ files for moc's macros. Sets <prefix>_LEFT_OUT (the files without one),
# <prefix>_HEADERS (the headers with one), <prefix>_CPP (how many source files there are),
# <prefix>_IN_SOURCE (a source file has one) and <prefix>_MADE (a file is made during the build,
# so it cannot be read now). Objects of another target ($<...>) are passed over.
function(_drovanel_moc_scan prefix base_dir)
  set(_left_out "")
  set(_headers "")
  set(_cpp 0)
  set(_in_source FALSE)
  set(_made FALSE)
  foreach(_src ${ARGN})
    if(_src MATCHES "\\$<")
      continue()
    endif()
    get_filename_component(_path ${_src} ABSOLUTE BASE_DIR ${base_dir})
    if(NOT _path MATCHES "[.](c|cc|cpp|cxx|h|hh|hpp|hxx)$")
      continue()
    endif()
    if(NOT EXISTS ${_path})
      set(_made TRUE)
      continue()
    endif()
    set(_is_header FALSE)
    if(_path MATCHES "[.](h|hh|hpp|hxx)$")
      set(_is_header TRUE)
    else()
      math(EXPR _cpp "${_cpp} + 1")
    endif()
    file(STRINGS ${_path} _hits REGEX "${DROVANEL_MOC_MARKERS}" LIMIT_COUNT 1)
    if(NOT _hits)
      list(APPEND _left_out ${_path})
    elseif(_is_header)
      list(APPEND _headers ${_path})
    else()
      set(_in_source TRUE)
    endif()
  endforeach()
  set(${prefix}_LEFT_OUT "${_left_out}" PARENT_SCOPE)
  set(${prefix}_HEADERS "${_headers}" PARENT_SCOPE)
  set(${prefix}_CPP ${_cpp} PARENT_SCOPE)
  set(${prefix}_IN_SOURCE ${_in_source} PARENT_SCOPE)
  set(${prefix}_MADE ${_made} PARENT_SCOPE)
endfunction()

function(_drovanel_moc_headers target)
  if(NOT DROVANEL_MOC OR NOT DROVANEL_MOC_PREDEFS)
    return()
  endif()
  get_target_property(_sources ${target} SOURCES)
  _drovanel_moc_scan(_scan ${CMAKE_CURRENT_SOURCE_DIR} ${_sources})
  # A file made during the build, or moc code of a source file's own: AUTOMOC.
  if(_scan_MADE OR _scan_IN_SOURCE)
    return()
  endif()
  # drovanel_moc_where_needed() checks the files left out, as it does for AUTOMOC's targets.
  set_target_properties(${target} PROPERTIES AUTOMOC OFF DROVANEL_MOC_LEFT_OUT "${_scan_LEFT_OUT}")
  set(_names "")
  foreach(_header ${_scan_HEADERS})
    get_filename_component(_name ${_header} NAME_WE)
    set(_out_name moc_${_name})
    set(_n 1)
    while(_out_name IN_LIST _names)
      math(EXPR _n "${_n} + 1")
      set(_out_name moc_${_name}_${_n})
    endwhile()
    list(APPEND _names ${_out_name})
    set(_out ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc/${_out_name}.cpp)
    # moc writes its list of the headers it read as ninja reads it (the file it made named as
    # build.ninja names it, from the build folder), so ninja takes the list as it is: CMake would
    # otherwise rewrite it after every moc run with a second process (cmake -E
    # cmake_transform_depfile), which took twice moc's own time.
    file(RELATIVE_PATH _rule ${CMAKE_BINARY_DIR} ${_out})
    cmake_policy(PUSH)
    cmake_policy(SET CMP0116 OLD)
    add_custom_command(OUTPUT ${_out}
      COMMAND ${DROVANEL_MOC} --include ${DROVANEL_MOC_PREDEFS} -I${PROJECT_SOURCE_DIR}/src
              -I${PROJECT_SOURCE_DIR}/tests -I${CMAKE_CURRENT_SOURCE_DIR} --output-dep-file
              --dep-file-path ${_out}.d --dep-file-rule-name ${_rule} ${_header} -o ${_out}
      DEPENDS ${_header} ${DROVANEL_MOC} ${DROVANEL_MOC_PREDEFS}
      DEPFILE ${_out}.d
      COMMENT "moc ${_header}"
      VERBATIM)
    cmake_policy(POP)
    target_sources(${target} PRIVATE ${_out})
  endforeach()
  # moc's files join the batches already there rather than making one more (a compile through
  # the precompiled header and the project's headers again).
  if(DROVANEL_UNITY AND _scan_HEADERS AND _scan_CPP GREATER 0)
    list(LENGTH _scan_HEADERS _mocs)
    math(EXPR _batches "(${_scan_CPP} + ${DROVANEL_UNITY_BATCH} - 1) / ${DROVANEL_UNITY_BATCH}")
    math(EXPR _size "(${_scan_CPP} + ${_mocs} + ${_batches} - 1) / ${_batches}")
    if(_size GREATER DROVANEL_UNITY_BATCH)
      set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${_size})
    endif()
  endif()
endfunction()

# drovanel_use_pch(<target> [TEST_CORE|TEST_GUI])
# A program or library of its own (not made by drovanel_library or drovanel_test) reuses a
# precompiled header: the libraries' one, or with TEST_CORE/TEST_GUI a test program's one
# (which holds GoogleTest's headers too). A program under tests/ takes a test one: the tests'
# code is compiled with other sanitizer options than the libraries' (tests/CMakeLists.txt), and
# a header is reused only by code compiled as it was. The target links Qt Core, whose macro the
# header was made with.
function(drovanel_use_pch target)
  cmake_parse_arguments(ARG "TEST_CORE;TEST_GUI" "" "" ${ARGN})
  if(NOT DROVANEL_PCH)
    return()
  endif()
  target_link_libraries(${target} PRIVATE Qt6::Core)
  if(ARG_TEST_CORE)
    target_precompile_headers(${target} REUSE_FROM drovanel_test_pch_core)
  elseif(ARG_TEST_GUI)
    target_precompile_headers(${target} REUSE_FROM drovanel_test_pch_gui)
  else()
    target_precompile_headers(${target} REUSE_FROM drovanel_pch)
  endif()
endfunction()

# _drovanel_sources(<variable> <sub-folders>...)
# The .cpp and .h files of the calling folder and of the named sub-folders of it (each a room
# of one library or test program: a folder of its own, compiled in the same batches).
function(_drovanel_sources variable)
  set(_globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(_sub ${ARGN})
    if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_sub})
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}: no sub-folder ${_sub}")
    endif()
    list(APPEND _globs ${CMAKE_CURRENT_SOURCE_DIR}/${_sub}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${_sub}/*.h)
  endforeach()
  file(GLOB _sources CONFIGURE_DEPENDS ${_globs})
  set(${variable} ${_sources} PARENT_SCOPE)
endfunction()

# drovanel_library(<target> [DEPS <libs>...] [SUBFOLDERS <folders>...])
# One static library from the .cpp and .h files of the calling folder (not its sub-folders,
# but those named by SUBFOLDERS).
function(drovanel_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;EXTRA_SOURCES;SUBFOLDERS" ${ARGN})
  _drovanel_sources(_sources ${ARG_SUBFOLDERS})
  add_library(${target} STATIC ${_sources} ${ARG_EXTRA_SOURCES})
  # In the sanitized builds, UndefinedBehaviorSanitizer's checks of a null pointer and of a
  # misaligned one (each on every dereference, a fifth of a library's compile) are kept for the
  # data layer alone, whose embedded engine lays structures out in buffers by pointer arithmetic.
  # Nothing else casts one pointer type to another, so nothing else can misalign one; and a null
  # pointer dereferenced anywhere still stops the program (with AddressSanitizer's report of the
  # access and its trace in `make test-asan`). Every other check stays on for every library.
  if(DROVANEL_UBSAN AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND NOT target STREQUAL "platform_db")
    target_compile_options(${target} PRIVATE -fno-sanitize=null,alignment)
  endif()
  # The moc step of an already built folder does not notice a header that arrived since (a
  # pull, a merge): when the folder's files change, its stamp goes, and the step runs again.
  set(_list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_files.txt)
  set(_old_list "")
  if(EXISTS ${_list_file})
    file(READ ${_list_file} _old_list)
  endif()
  if(NOT _old_list STREQUAL "${_sources}")
    file(WRITE ${_list_file} "${_sources}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  if(DROVANEL_MOC)
    set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${DROVANEL_MOC})
  endif()
  _drovanel_moc_headers(${target})
  if(DROVANEL_PCH)
    # The header holds Qt Core, whose macro a library without Qt would lack.
    target_link_libraries(${target} PRIVATE Qt6::Core)
    target_precompile_headers(${target} REUSE_FROM drovanel_pch)
  endif()
endfunction()


# How many test suites one test process runs (cmake/DrovanelTestSuites.cmake); 1 runs each
# suite alone. A test process's start and end cost the sanitized programs close to a second of
# processor time (the loader's relocations, the sanitizers' start, the fonts, the leak check at
# the end) and a desktop of its own a little more: sixteen suites a process instead of eight
# left 62 processes of 83, and 48 (every program's suites in one process, the long ones apart)
# left 57 where sixteen left 65.
set(DROVANEL_TEST_SUITES_PER_PROCESS 48 CACHE STRING "Test suites run by one test process")

# The sanitizers' settings of every test process (the suites, the fault runs and the processes
# they start): the leak check, with the system libraries' own leaks left out, and
# AddressSanitizer's quarantine of freed memory at 16 MB instead of its 256 MB. A use of freed
# memory is caught while the memory is held in the quarantine, that is until 16 MB more have been
# freed after it; a test's use of what it freed comes far sooner. A larger quarantine keeps each
# test process on fresh memory for its whole run, and a first touch of a page is dear on this
# kind of virtual machine: 256 MB took 10 million page faults over the tests, 64 MB 7.5 million;
# at 16 MB the fault runs of the corrections took a third fewer page faults than at 64 MB.
# An UndefinedBehaviorSanitizer report (which ends the process) prints the trace of where it
# was met.
set(DROVANEL_TEST_SANITIZER_ENVIRONMENT
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0"
  "ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16"
  "UBSAN_OPTIONS=print_stacktrace=1")

# drovanel_test(<target> [GUI] [DESKTOP] LIBS <libs>... [LONG_SUITES <suite>...] [SUBFOLDERS <folders>...])
# One GoogleTest executable from the .cpp files of the calling folder (and of the sub-folders
# SUBFOLDERS names, as drovanel_library takes them). GUI tests get a
# QApplication (offscreen platform), the others a QCoreApplication.
# DESKTOP (with GUI): each of the program's test processes runs on a desktop of its own, a
# virtual X server and a window manager started for it (tests/support/desktop-run), on Qt's
# xcb platform, so its windows are activated and focused by the window manager as on a
# cashier's desktop; tests/support/Desktop.h has the helpers for such tests.
# The suites run a few to a process (DROVANEL_TEST_SUITES_PER_PROCESS), each group one ctest
# test named <target>.<SuiteA>+<SuiteB>... (--gtest_filter=SuiteA.*:SuiteB.*, the last group
# every test not run by another process); a failure's output names its tests. The suites are
# read from the program's source files (cmake/DrovanelTestSuites.cmake), not listed by running it.
# LONG_SUITES: suites that take much longer than the others (processes, many commits); each
# runs alone and ctest starts them first, so that a run on few cores does not end waiting for
# one of them.
function(drovanel_test target)
  cmake_parse_arguments(ARG "GUI;DESKTOP" "" "LIBS;EXTRA_SOURCES;LONG_SUITES;SUBFOLDERS" ${ARGN})
  if(ARG_DESKTOP AND NOT ARG_GUI)
    message(FATAL_ERROR "drovanel_test(${target}): DESKTOP is for GUI tests")
  endif()
  _drovanel_sources(_sources ${ARG_SUBFOLDERS})
  add_executable(${target} ${_sources} ${ARG_EXTRA_SOURCES})
  _drovanel_moc_headers(${target})
  if(ARG_GUI)
    # The widget tests read their printed papers through support/PdfText.h.
    set(_main test_main_gui test_support_pdf)
  else()
    set(_main test_main_core)
  endif()
  target_link_libraries(${target} PRIVATE ${_main})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  # A program that copies the demo data folder is linked once the build made the folder's
  # templates (tests/support/CMakeLists.txt); a link dependency, so no compile waits for them.
  if("test_support_db" IN_LIST ARG_LIBS AND DROVANEL_DEMO_TEMPLATES_STAMP)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${DROVANEL_DEMO_TEMPLATES_STAMP})
  endif()
  target_compile_definitions(${target} PRIVATE
    DROVANEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    DROVANEL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # The test programs' own files are compiled without line tables in the sanitized build (a
  # sixth of their compile time): a failed expectation names its file and line by itself, and a
  # sanitizer's report still has the line of every frame in the libraries and the function of
  # every frame in a test. DROVANEL_FULL_DEBUG_INFO gives them full debug information again.
  if(DROVANEL_UBSAN AND NOT DROVANEL_FULL_DEBUG_INFO AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -g0)
  endif()
  if(DROVANEL_PCH)
    if(ARG_GUI)
      target_precompile_headers(${target} REUSE_FROM drovanel_test_pch_gui)
    else()
      target_precompile_headers(${target} REUSE_FROM drovanel_test_pch_core)
    endif()
  endif()

  # The suites' environment: offscreen windows, the sanitizers' settings, the scratch folders in
  # memory where the system has them (see tests/CMakeLists.txt).
  set(_environment "QT_QPA_PLATFORM=offscreen" ${DROVANEL_TEST_SANITIZER_ENVIRONMENT})
  if(DROVANEL_TEST_TMPDIR)
    list(APPEND _environment "TMPDIR=${DROVANEL_TEST_TMPDIR}")
  endif()
  # On the desktop run the launcher starts the program with the xcb platform on a display of
  # its own; the listing of the suites runs offscreen.
  set(_launcher "")
  if(ARG_DESKTOP)
    set(_launcher "${PROJECT_SOURCE_DIR}/tests/support/desktop-run")
  endif()

  # ctest reads the suites from the program's own source files when their list is missing or
  # older than the program (all the programs' in well under a second, in ctest's own process: a
  # step of the build for each, a cmake process, cost a sixth of a second of processor time).
  set(_test_sources "")
  foreach(_src ${_sources} ${ARG_EXTRA_SOURCES})
    if(_src MATCHES "[.](c|cc|cpp|cxx)$")
      get_filename_component(_src ${_src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      list(APPEND _test_sources ${_src})
    endif()
  endforeach()
  set(_ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(_include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  file(GENERATE OUTPUT ${_include_file} CONTENT
"set(DROVANEL_TEST_TARGET \"${target}\")
set(DROVANEL_TEST_EXECUTABLE \"$<TARGET_FILE:${target}>\")
set(DROVANEL_TEST_SOURCES \"${_test_sources}\")
set(DROVANEL_TEST_WORKING_DIR \"${CMAKE_CURRENT_BINARY_DIR}\")
set(DROVANEL_TEST_CTEST_FILE \"${_ctest_file}\")
set(DROVANEL_TEST_ENVIRONMENT \"${_environment}\")
set(DROVANEL_TEST_LAUNCHER \"${_launcher}\")
set(DROVANEL_TEST_LONG_SUITES \"${ARG_LONG_SUITES}\")
set(DROVANEL_TEST_SUITES_PER_PROCESS \"${DROVANEL_TEST_SUITES_PER_PROCESS}\")
include(\"${PROJECT_SOURCE_DIR}/cmake/DrovanelTestSuites.cmake\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_include_file})
endfunction()

# drovanel_tool(<target> <sources>...)
# A program run by a script in tools/ (pictures, printed samples); not a test, and built only
# when its script asks for it.
function(drovanel_tool target)
  add_executable(${target} EXCLUDE_FROM_ALL ${ARGN})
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

# drovanel_moc_where_needed()
# Called once, after every folder was added. moc runs only on the files that need it: a file
# with none of Qt's meta-object macros (Q_OBJECT and the like) is left out of AUTOMOC, and a
# target with no such file has no moc step at all. Otherwise AUTOMOC reads the files of a
# library again whenever one of them changes (a step of its own before the changed file's
# compile), and every test program pays a moc step and a compile of an empty moc file.
# A file that gains such a macro after configuring would miss its moc code (the link fails on
# it), so a quick check of the files left out runs whenever one of them changes: it stops the
# build with a message naming the file, and the next build configures again, which gives the
# file back to moc.
set(DROVANEL_MOC_MARKERS
    "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA|Q_ENUM|Q_FLAG|moc_[A-Za-z0-9_]+[.]cpp|[.]moc[\">]")
function(drovanel_moc_where_needed)
  set(_rescan ${CMAKE_BINARY_DIR}/drovanel_moc/rescan)
  if(NOT EXISTS ${_rescan})
    file(WRITE ${_rescan} "Touched when a file left out of moc gained a meta-object macro.\n")
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_rescan})
  set(_check ${CMAKE_BINARY_DIR}/drovanel_moc/check)
  file(CONFIGURE OUTPUT ${_check} @ONLY CONTENT [=[#!/bin/sh
# Written by cmake/Drovanel.cmake. check <stamp> <file>...: the files were configured without
# moc, having no meta-object macro then; a file that has one now stops the build, and the
# next build configures again, giving it to moc.
stamp="$1"
shift
found=$(grep -l -E '@DROVANEL_MOC_MARKERS@' "$@")
if [ -n "$found" ]; then
  echo "error: a Qt meta-object macro (Q_OBJECT or the like) is new in:" >&2
  echo "$found" | sed 's/^/  /' >&2
  echo "These files were configured without moc. Build again: the build configures again first and runs moc on them." >&2
  touch '@_rescan@'
  exit 1
fi
touch "$stamp"
]=])
  file(CHMOD ${_check} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
       WORLD_READ WORLD_EXECUTE)

  set(_dirs ${PROJECT_SOURCE_DIR})
  set(_targets "")
  while(_dirs)
    list(POP_FRONT _dirs _dir)
    get_property(_sub DIRECTORY ${_dir} PROPERTY SUBDIRECTORIES)
    list(APPEND _dirs ${_sub})
    get_property(_in_dir DIRECTORY ${_dir} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND _targets ${_in_dir})
  endwhile()

  foreach(_target ${_targets})
    get_target_property(_type ${_target} TYPE)
    get_target_property(_automoc ${_target} AUTOMOC)
    if(_type STREQUAL "INTERFACE_LIBRARY" OR _type STREQUAL "UTILITY")
      continue()
    endif()
    # A target whose headers moc runs on one by one (_drovanel_moc_headers) left its list of the
    # files without a macro; AUTOMOC's targets are read here.
    get_target_property(_left_out ${_target} DROVANEL_MOC_LEFT_OUT)
    if(NOT _left_out)
      if(NOT _automoc)
        continue()
      endif()
      get_target_property(_sources ${_target} SOURCES)
      get_target_property(_source_dir ${_target} SOURCE_DIR)
      _drovanel_moc_scan(_scan ${_source_dir} ${_sources})
      set(_left_out ${_scan_LEFT_OUT})
      # A file made during the build, or one with a macro: moc decides for the others.
      set(_kept FALSE)
      if(_scan_MADE OR _scan_IN_SOURCE OR _scan_HEADERS)
        set(_kept TRUE)
      endif()
      if(NOT _left_out)
        continue()
      endif()
      if(_kept)
        set_source_files_properties(${_left_out} DIRECTORY ${_source_dir} PROPERTIES SKIP_AUTOMOC ON)
      else()
        set_target_properties(${_target} PROPERTIES AUTOMOC OFF)
      endif()
    endif()
    set(_stamp ${CMAKE_BINARY_DIR}/drovanel_moc/${_target}.checked)
    add_custom_command(OUTPUT ${_stamp}
      COMMAND ${_check} ${_stamp} ${_left_out}
      DEPENDS ${_check} ${_left_out}
      COMMENT "Checking that ${_target}'s files need no moc"
      VERBATIM)
    add_custom_target(${_target}_moc_check DEPENDS ${_stamp})
    add_dependencies(${_target} ${_target}_moc_check)
  endforeach()
endfunction()
