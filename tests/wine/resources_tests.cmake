# The 32-bit program file's own resources, read back through the system's resource and version APIs.
# The product comes from the product preset's own tree, which scripts/test builds first.
set(VELKARO_PRODUCT_FILE "${CMAKE_SOURCE_DIR}/build/i686/Velkaro安装程序.exe" CACHE FILEPATH
  "The 32-bit installer whose resources the resources test reads")
velkaro_test(resources_test SOURCES resources_test.cpp LIBS version)
target_compile_definitions(resources_test PRIVATE "VELKARO_PRODUCT_FILE=L\"${VELKARO_PRODUCT_FILE}\"")
