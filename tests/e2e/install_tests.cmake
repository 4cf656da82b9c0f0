# The install button end to end. Scenarios install into C:\Velkaro and onto the desktop, so they
# run one after the other in one program that holds the desktop.
velkaro_test(e2e_install SOURCES install_test.cpp LIBS e2e_driver DESKTOP)
target_compile_definitions(e2e_install PRIVATE "VELKARO_PAYLOAD_ARCHIVE=\"Z:${VELKARO_CHECKED_PAYLOAD}\""
  # The shipped program's own, from the product preset's tree.
  "VELKARO_PRODUCT_PAYLOAD_ARCHIVE=\"Z:${CMAKE_SOURCE_DIR}/build/i686/payload/payload.zip\"")
target_link_libraries(e2e_install PRIVATE minizip)
