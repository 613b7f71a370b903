# The tests that both builds run and their helpers, named once: the Linux build
# (tests/CMakeLists.txt) and the Windows one (tests/windows/, its host part too) each add
# their own beside them.
set(both_builds_unit_tests
  advisor_table_test.cpp
  advisor_test.cpp
  answered_questions_test.cpp
  bank_check_test.cpp
  io_failure_test.cpp
  kept_answers_test.cpp
  kept_match_test.cpp
  kept_name_test.cpp
  numbers_test.cpp
  order_draw_test.cpp
  previous_result_test.cpp
  questionnaire_dialog_test.cpp
  scores_test.cpp
  seam_fault_test.cpp
  text_read_test.cpp)
set(both_builds_program_tests
  program_advisor_test.cpp
  program_check_test.cpp
  program_convert_test.cpp
  program_options_test.cpp
  program_questionnaire_test.cpp
  program_records_test.cpp
  program_results_test.cpp)
# The helpers of every test binary, of the in-process tests, of the whole-program tests.
set(both_builds_support support/crlf_lines.cpp support/temp_dir.cpp)
set(both_builds_unit_support
  support/channels.cpp support/dialog_run.cpp support/fault_operations.cpp support/held_file.cpp
  support/questionnaire_run.cpp)
set(both_builds_program_support
  support/held_run.cpp support/run_program.cpp support/scoped_env.cpp support/tested_programs.cpp)
foreach(list both_builds_unit_tests both_builds_program_tests both_builds_support both_builds_unit_support
             both_builds_program_support)
  list(TRANSFORM ${list} PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
endforeach()
