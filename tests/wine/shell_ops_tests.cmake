# The shell operations' test and the small program it starts to see how programs are started.
add_executable(shell_ops_witness WIN32 shell_ops_witness.cpp)
velkaro_test(wine_shell_ops SOURCES shell_ops_test.cpp ../support/no_windows.cpp LIBS velkaro_runtime e2e_driver)
target_compile_definitions(wine_shell_ops PRIVATE "VELKARO_WITNESS=\"Z:$<TARGET_FILE:shell_ops_witness>\"")
add_dependencies(wine_shell_ops shell_ops_witness)
