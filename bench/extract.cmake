# The extraction benchmark: bench/extract.sh runs it against Info-ZIP's unzip.
add_executable(extract_bench extract_bench.cpp ../tests/support/zip_maker.cpp ../tests/support/files.cpp ../tests/support/no_windows.cpp)
target_link_libraries(extract_bench PRIVATE velkaro_runtime)
