# The run time's lifecycle through child processes: a host program of its own on the run time,
# started once per scenario by the test.
add_executable(lifecycle_host WIN32 lifecycle_host.cpp)
target_link_libraries(lifecycle_host PRIVATE velkaro_host velkaro_runtime)
target_compile_options(lifecycle_host PRIVATE -Wall -Wextra)

velkaro_test(wine_lifecycle SOURCES lifecycle_test.cpp ../support/no_windows.cpp
  LIBS e2e_driver velkaro_runtime DESKTOP)
target_compile_definitions(wine_lifecycle PRIVATE "VELKARO_LIFECYCLE_HOST=\"$<TARGET_FILE:lifecycle_host>\"")
add_dependencies(wine_lifecycle lifecycle_host)
