# Run by ctest (through a test folder's TEST_INCLUDE_FILES): one ctest test for each test suite
# of a test program. The program lists its suites the first time and again only after it was
# rebuilt; the list is kept in DROVANEL_TEST_CTEST_FILE. The build lists them right after each
# link (cmake -P with DROVANEL_TEST_LIST_ONLY), so ctest normally only reads the lists.
#
# In:  DROVANEL_TEST_TARGET, DROVANEL_TEST_EXECUTABLE, DROVANEL_TEST_WORKING_DIR,
#      DROVANEL_TEST_CTEST_FILE, DROVANEL_TEST_ENVIRONMENT (a list of NAME=value),
#      DROVANEL_TEST_LONG_SUITES (suites started first), DROVANEL_TEST_SUITES_PER_PROCESS,
#      DROVANEL_TEST_LAUNCHER (a program each test process is started through, or empty),
#      DROVANEL_TEST_LIST_ONLY

function(_drovanel_write_suites)
  set(_exe "${DROVANEL_TEST_EXECUTABLE}")
  # The command of a test process: the program, or the launcher that starts it.
  set(_command "[==[${_exe}]==]")
  if(DROVANEL_TEST_LAUNCHER)
    set(_command "[==[${DROVANEL_TEST_LAUNCHER}]==] [==[${_exe}]==]")
  endif()
  set(_props "WORKING_DIRECTORY [==[${DROVANEL_TEST_WORKING_DIR}]==] ENVIRONMENT [==[${DROVANEL_TEST_ENVIRONMENT}]==]")
  set(_content "")

  # The listing runs with the tests' environment (offscreen windows, the leak suppressions).
  set(_saved "")
  foreach(_pair IN LISTS DROVANEL_TEST_ENVIRONMENT)
    string(FIND "${_pair}" "=" _eq)
    string(SUBSTRING "${_pair}" 0 ${_eq} _name)
    math(EXPR _from "${_eq} + 1")
    string(SUBSTRING "${_pair}" ${_from} -1 _value)
    list(APPEND _saved "${_name}")
    set(_old_${_name} "$ENV{${_name}}")
    set(ENV{${_name}} "${_value}")
  endforeach()
  # Without the leak check at its end (a twentieth of a second of each listing): every test
  # process checks the same start for leaks.
  if(DEFINED ENV{ASAN_OPTIONS})
    list(FIND _saved "ASAN_OPTIONS" _listed)
    if(_listed EQUAL -1)
      list(APPEND _saved "ASAN_OPTIONS")
      set(_old_ASAN_OPTIONS "$ENV{ASAN_OPTIONS}")
    endif()
    set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")
  endif()
  execute_process(COMMAND "${_exe}" --gtest_list_tests
    WORKING_DIRECTORY "${DROVANEL_TEST_WORKING_DIR}"
    OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _rc TIMEOUT 120)
  foreach(_name IN LISTS _saved)
    set(ENV{${_name}} "${_old_${_name}}")
  endforeach()

  set(_suites "")
  if(_rc EQUAL 0)
    string(REPLACE ";" "\\;" _out "${_out}")
    string(REPLACE "\n" ";" _lines "${_out}")
    foreach(_line IN LISTS _lines)
      # "Suite." or "Prefix/Suite." or "Typed/0.  # TypeParam = int"; the tests are indented.
      if(_line MATCHES "^([^ #]+)\\.( |$)")
        list(APPEND _suites "${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endif()

  if(_suites)
    # A long suite runs as a process of its own, started first. The others run a few suites
    # to a process, in the order the program lists them: a test process's start and its leak
    # check at the end cost a quarter of a second with the sanitizers, more than most suites
    # take, and paid once per suite they were a third of the whole test run on two cores.
    # The ctest name lists the suites (program.SuiteA+SuiteB), so -R finds each of them.
    set(_others "")
    foreach(_suite IN LISTS _suites)
      list(FIND DROVANEL_TEST_LONG_SUITES "${_suite}" _long)
      if(_long GREATER -1)
        string(APPEND _content
          "add_test([==[${DROVANEL_TEST_TARGET}.${_suite}]==] ${_command} [==[--gtest_filter=${_suite}.*]==])\n"
          "set_tests_properties([==[${DROVANEL_TEST_TARGET}.${_suite}]==] PROPERTIES ${_props} COST 1000)\n")
      else()
        list(APPEND _others "${_suite}")
      endif()
    endforeach()
    # A program on the desktop run waits much of its time (for the window manager, for the
    # desktop to catch up with each key): its processes start right after the long ones, so that their waits
    # overlap the work of the quick processes that follow rather than end the run.
    set(_group_props "${_props}")
    if(DROVANEL_TEST_LAUNCHER)
      string(APPEND _group_props " COST 500")
    endif()
    # As few processes as the limit allows, their suites shared out evenly (9 suites with a
    # limit of 8: 5 and 4).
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
        list(TRANSFORM _members APPEND ".*")
        string(REPLACE ";" ":" _filter "${_members}")
        string(APPEND _content
          "add_test([==[${_name}]==] ${_command} [==[--gtest_filter=${_filter}]==])\n"
          "set_tests_properties([==[${_name}]==] PROPERTIES ${_group_props})\n")
      endforeach()
    endif()
  else()
    # Not listable (it did not start, or it crashed): the whole program as one test, so the
    # run shows why.
    string(APPEND _content
      "add_test([==[${DROVANEL_TEST_TARGET}]==] ${_command})\n"
      "set_tests_properties([==[${DROVANEL_TEST_TARGET}]==] PROPERTIES ${_props})\n")
  endif()
  file(WRITE "${DROVANEL_TEST_CTEST_FILE}" "${_content}")
endfunction()

if(DROVANEL_TEST_LIST_ONLY)
  _drovanel_write_suites()
  return()
endif()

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
