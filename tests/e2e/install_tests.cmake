# The install button end to end. Scenarios install into C:\Velkaro and onto the desktop, so they
# run one after the other in one program that holds the desktop.
velkaro_test(e2e_install SOURCES install_test.cpp LIBS e2e_driver DESKTOP)
target_compile_definitions(e2e_install PRIVATE "VELKARO_PAYLOAD_ARCHIVE=\"Z:${VELKARO_CHECKED_PAYLOAD}\"")
set_tests_properties(e2e_install PROPERTIES ENVIRONMENT "GTEST_FILTER=-ProductInstall.*")
# The same installation with the 32-bit product (the i686 preset's build), as users run it.
add_test(NAME e2e_install_i686 COMMAND e2e_install --gtest_filter=ProductInstall.*)
set_tests_properties(e2e_install_i686 PROPERTIES LABELS i686 RESOURCE_LOCK desktop TIMEOUT 1800)
