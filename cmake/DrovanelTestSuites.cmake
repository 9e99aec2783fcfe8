# Run by ctest (through a test folder's TEST_INCLUDE_FILES): one ctest test for each test suite
# of a test program. The program lists its suites the first time and again only after it was
# rebuilt; the list is kept in DROVANEL_TEST_CTEST_FILE. The build lists them right after each
# link (cmake -P with DROVANEL_TEST_LIST_ONLY), so ctest normally only reads the lists.
#
# In:  DROVANEL_TEST_TARGET, DROVANEL_TEST_EXECUTABLE, DROVANEL_TEST_WORKING_DIR,
#      DROVANEL_TEST_CTEST_FILE, DROVANEL_TEST_ENVIRONMENT (a list of NAME=value),
#      DROVANEL_TEST_LONG_SUITES (suites started first), DROVANEL_TEST_LIST_ONLY

function(_drovanel_write_suites)
  set(_exe "${DROVANEL_TEST_EXECUTABLE}")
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
    foreach(_suite IN LISTS _suites)
      set(_name "${DROVANEL_TEST_TARGET}.${_suite}")
      set(_cost "")
      list(FIND DROVANEL_TEST_LONG_SUITES "${_suite}" _long)
      if(_long GREATER -1)
        set(_cost " COST 1000")
      endif()
      string(APPEND _content
        "add_test([==[${_name}]==] [==[${_exe}]==] [==[--gtest_filter=${_suite}.*]==])\n"
        "set_tests_properties([==[${_name}]==] PROPERTIES ${_props}${_cost})\n")
    endforeach()
  else()
    # Not listable (it did not start, or it crashed): the whole program as one test, so the
    # run shows why.
    string(APPEND _content
      "add_test([==[${DROVANEL_TEST_TARGET}]==] [==[${_exe}]==])\n"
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
     OR "${CMAKE_PARENT_LIST_FILE}" IS_NEWER_THAN "${DROVANEL_TEST_CTEST_FILE}")
    _drovanel_write_suites()
  endif()
  include("${DROVANEL_TEST_CTEST_FILE}")
endif()
