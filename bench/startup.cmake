# Start-up to the window shown against an empty window program: bench/startup.sh runs it.
add_executable(startup_empty_window WIN32 startup_empty_window.cpp)
add_executable(startup_bench startup_bench.cpp)
