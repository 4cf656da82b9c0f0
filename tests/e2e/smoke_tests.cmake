# The 32-bit product under 32-bit Wine. Labelled i686: scripts/test leaves it out where 32-bit code
# runs only emulated (minutes a process) and runs it with --i686.
velkaro_test(e2e_smoke_i686 SOURCES smoke_test.cpp LIBS e2e_driver LABELS i686 DESKTOP)
set_tests_properties(e2e_smoke_i686 PROPERTIES TIMEOUT 1800)
