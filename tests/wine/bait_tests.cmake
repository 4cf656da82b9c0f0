# DLLs planted beside the installer: a bait DLL that leaves a marker when loaded, and a probe that
# shows which planted names this system would take from a program's folder at all.
add_library(bait_dll SHARED bait_dll.cpp)
add_executable(bait_probe bait_probe.cpp)
velkaro_test(wine_bait SOURCES bait_test.cpp LIBS e2e_driver DESKTOP)
target_compile_definitions(wine_bait PRIVATE
  "VELKARO_BAIT_DLL=\"$<TARGET_FILE:bait_dll>\"" "VELKARO_BAIT_PROBE=\"$<TARGET_FILE:bait_probe>\"")
add_dependencies(wine_bait bait_dll bait_probe)

# The product's own program file: its headers (the product preset builds it, as for resources_test).
velkaro_test(wine_product_headers SOURCES imports_test.cpp)
target_compile_definitions(wine_product_headers PRIVATE "VELKARO_PRODUCT_FILE=\"${CMAKE_SOURCE_DIR}/build/i686/Velkaro安装程序.exe\"")
