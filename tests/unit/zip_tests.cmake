# The extraction's pure decisions.
velkaro_test(zip_unit_tests
  SOURCES zip_entry_rules_test.cpp ../support/no_windows.cpp
  LIBS velkaro_runtime)
# The payload archive as carried, field by field, and the checker's refusals (in-process and as the build runs it).
velkaro_test(zip_payload_tests
  SOURCES zip_payload_test.cpp ../../tools/zip_layout.cpp ../../tools/payload_check.cpp ../../runtime/zip/entry_name.cpp
          ../../runtime/zip/entry_decoding.cpp
  LIBS velkaro_payload zlib_static)
add_test(NAME zip_checker_cli COMMAND sh "${CMAKE_CURRENT_SOURCE_DIR}/zip_checker_cli_test.sh" "${VELKARO_CHECK_PAYLOAD}" "${VELKARO_STANDIN_ARCHIVE}")
add_test(NAME zip_packer_reproducible COMMAND sh "${CMAKE_CURRENT_SOURCE_DIR}/zip_packer_reproducible_test.sh" "${VELKARO_PACK_PAYLOAD}"
  "${VELKARO_STANDIN_ARCHIVE}" "${CMAKE_SOURCE_DIR}/resources/payload" "$<TARGET_FILE:standin_g>" "$<TARGET_FILE:standin_velkaro>")
