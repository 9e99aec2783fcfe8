# Run by ctest (through a test folder's TEST_INCLUDE_FILES): one ctest test for each group of
# test suites of a test program. The suites are read from the program's source files (its
# TEST, TEST_F and TEST_P macros and the INSTANTIATE_TEST_SUITE_P of each TEST_P suite): the
# first time, and again only after the program was rebuilt; the list is kept in
# DROVANEL_TEST_CTEST_FILE. Running each sanitized program to list its suites (as the build
# did after each link) cost half a second of processor time a program with widgets; reading
# the files costs a fiftieth.
# The suites read only name the groups and split them: the last group of a program runs every
# test that no other process of it runs (a negative filter), so a suite the reading missed
# still runs.
#
# In:  DROVANEL_TEST_TARGET, DROVANEL_TEST_EXECUTABLE, DROVANEL_TEST_SOURCES, DROVANEL_TEST_WORKING_DIR,
#      DROVANEL_TEST_CTEST_FILE, DROVANEL_TEST_ENVIRONMENT (a list of NAME=value),
#      DROVANEL_TEST_LONG_SUITES (suites started first), DROVANEL_TEST_SUITES_PER_PROCESS,
#      DROVANEL_TEST_LAUNCHER (a program each test process is started through, or empty)

# _drovanel_suites_of(<variable> <source files>...): the suites the files define, as the program
# names them: a TEST_P suite under each of its instantiations' prefixes ("Prefix/Suite"), after
# the others, as GoogleTest registers them.
function(_drovanel_suites_of variable)
  set(_plain "")
  set(_param "")
  set(_instances "")
  set(_id "[A-Za-z_][A-Za-z0-9_]*")
  set(_s "[ \t\r\n]*")
  foreach(_file IN LISTS ARGN)
    if(NOT EXISTS "${_file}")
      continue()
    endif()
    file(READ "${_file}" _text)
    # Line comments and texts: a macro's name in either defines nothing.
    string(REGEX REPLACE "//[^\n]*" "" _text "${_text}")
    string(REGEX REPLACE "\"([^\"\\\n]|\\\\.)*\"" "\"\"" _text "${_text}")
    string(REGEX MATCHALL "(^|[^A-Za-z0-9_])(TEST|TEST_F|TEST_P|TYPED_TEST)${_s}\\(${_s}${_id}" _hits "${_text}")
    foreach(_hit IN LISTS _hits)
      string(REGEX REPLACE "^.*(TEST|TEST_F|TEST_P|TYPED_TEST)${_s}\\(${_s}(${_id})$" "\\1;\\2" _pair "${_hit}")
      list(GET _pair 0 _macro)
      list(GET _pair 1 _suite)
      if(_macro STREQUAL "TEST_P")
        list(APPEND _param "${_suite}")
      else()
        list(APPEND _plain "${_suite}")
      endif()
    endforeach()
    string(REGEX MATCHALL "(^|[^A-Za-z0-9_])INSTANTIATE_TEST_SUITE_P${_s}\\(${_s}${_id}${_s},${_s}${_id}" _hits "${_text}")
    foreach(_hit IN LISTS _hits)
      string(REGEX REPLACE "^.*INSTANTIATE_TEST_SUITE_P${_s}\\(${_s}(${_id})${_s},${_s}(${_id})$" "\\2/\\1" _pair "${_hit}")
      list(APPEND _instances "${_pair}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES _plain)
  list(REMOVE_DUPLICATES _param)
  set(_suites ${_plain})
  foreach(_suite IN LISTS _param)
    foreach(_instance IN LISTS _instances)
      string(REGEX REPLACE "/.*$" "" _of "${_instance}")
      if(_of STREQUAL _suite)
        string(REGEX REPLACE "^[^/]*/" "" _prefix "${_instance}")
        list(APPEND _suites "${_prefix}/${_suite}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES _suites)
  set(${variable} "${_suites}" PARENT_SCOPE)
endfunction()

function(_drovanel_write_suites)
  set(_exe "${DROVANEL_TEST_EXECUTABLE}")
  # The command of a test process: the program, or the launcher that starts it.
  set(_command "[==[${_exe}]==]")
  if(DROVANEL_TEST_LAUNCHER)
    set(_command "[==[${DROVANEL_TEST_LAUNCHER}]==] [==[${_exe}]==]")
  endif()
  set(_props "WORKING_DIRECTORY [==[${DROVANEL_TEST_WORKING_DIR}]==] ENVIRONMENT [==[${DROVANEL_TEST_ENVIRONMENT}]==]")
  set(_content "")

  _drovanel_suites_of(_suites ${DROVANEL_TEST_SOURCES})

  # A long suite runs as a process of its own, started first. The others run a few suites to a
  # process, in the order the files define them: a test process's start and its leak check at
  # the end cost a quarter of a second with the sanitizers, more than most suites take, and
  # paid once per suite they were a third of the whole test run on two cores. The ctest name
  # lists the suites (program.SuiteA+SuiteB), so -R finds each of them.
  set(_others "")
  set(_apart "")
  foreach(_suite IN LISTS DROVANEL_TEST_LONG_SUITES)
    string(APPEND _content
      "add_test([==[${DROVANEL_TEST_TARGET}.${_suite}]==] ${_command} [==[--gtest_filter=${_suite}.*]==])\n"
      "set_tests_properties([==[${DROVANEL_TEST_TARGET}.${_suite}]==] PROPERTIES ${_props} COST 1000)\n")
    list(APPEND _apart "${_suite}.*")
  endforeach()
  foreach(_suite IN LISTS _suites)
    list(FIND DROVANEL_TEST_LONG_SUITES "${_suite}" _long)
    if(_long EQUAL -1)
      list(APPEND _others "${_suite}")
    endif()
  endforeach()
  # A program on the desktop run waits much of its time (for the window manager, for the
  # desktop to catch up with each key): its processes start right after the long ones, so that
  # their waits overlap the work of the quick processes that follow rather than end the run.
  set(_group_props "${_props}")
  if(DROVANEL_TEST_LAUNCHER)
    string(APPEND _group_props " COST 500")
  endif()
  # As few processes as the limit allows, their suites shared out evenly (9 suites with a
  # limit of 8: 5 and 4). The last runs every test of the program that no other process runs.
  set(_per_process ${DROVANEL_TEST_SUITES_PER_PROCESS})
  if(NOT _per_process GREATER 0)
    set(_per_process 1)
  endif()
  list(LENGTH _others _count)
  if(_count GREATER 0)
    math(EXPR _processes "(${_count} + ${_per_process} - 1) / ${_per_process}")
    math(EXPR _per_process "(${_count} + ${_processes} - 1) / ${_processes}")
    math(EXPR _last "${_count} - 1")
    foreach(_first RANGE 0 ${_last} ${_per_process})
      list(SUBLIST _others ${_first} ${_per_process} _members)
      string(REPLACE ";" "+" _name "${DROVANEL_TEST_TARGET}.${_members}")
      math(EXPR _next "${_first} + ${_per_process}")
      if(_next LESS _count)
        list(TRANSFORM _members APPEND ".*")
        string(REPLACE ";" ":" _filter "${_members}")
        list(APPEND _apart ${_members})
      else()
        string(REPLACE ";" ":" _filter "-${_apart}")
        if(_filter STREQUAL "-")
          set(_filter "*")
        endif()
      endif()
      string(APPEND _content
        "add_test([==[${_name}]==] ${_command} [==[--gtest_filter=${_filter}]==])\n"
        "set_tests_properties([==[${_name}]==] PROPERTIES ${_group_props})\n")
    endforeach()
  endif()
  file(WRITE "${DROVANEL_TEST_CTEST_FILE}" "${_content}")
endfunction()

if(NOT EXISTS "${DROVANEL_TEST_EXECUTABLE}")
  # Not built: ctest reports the missing program as a failure.
  add_test("${DROVANEL_TEST_TARGET}" "${DROVANEL_TEST_EXECUTABLE}")
else()
  if(NOT EXISTS "${DROVANEL_TEST_CTEST_FILE}"
     OR "${DROVANEL_TEST_EXECUTABLE}" IS_NEWER_THAN "${DROVANEL_TEST_CTEST_FILE}"
     OR "${CMAKE_PARENT_LIST_FILE}" IS_NEWER_THAN "${DROVANEL_TEST_CTEST_FILE}"
     OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${DROVANEL_TEST_CTEST_FILE}")
    _drovanel_write_suites()
  endif()
  include("${DROVANEL_TEST_CTEST_FILE}")
endif()
