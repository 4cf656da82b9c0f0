# The extraction's pure decisions.
velkaro_test(zip_unit_tests
  SOURCES zip_entry_rules_test.cpp ../support/no_windows.cpp
  LIBS velkaro_runtime)
