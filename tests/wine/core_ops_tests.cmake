# The core operations' test; its message boxes stand where the installer window would, so it runs alone.
velkaro_test(wine_core_ops SOURCES core_ops_test.cpp ../support/no_windows.cpp LIBS velkaro_runtime e2e_driver DESKTOP)
