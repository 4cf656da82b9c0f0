# Extraction and the payload's write to disk, on real files under Wine.
velkaro_test(extract_tests
  SOURCES extract_test.cpp write_bytes_test.cpp ../support/zip_maker.cpp ../support/files.cpp ../support/no_windows.cpp
  LIBS velkaro_payload velkaro_runtime)
# Local time 8 hours off UTC, so DOS times that skip the conversion show.
set_tests_properties(extract_tests PROPERTIES ENVIRONMENT "TZ=Asia/Shanghai")
# The same through a ZIP component on a loaded window.
velkaro_test(extract_component_tests
  SOURCES extract_component_test.cpp ../support/zip_maker.cpp ../support/files.cpp
  LIBS velkaro_payload velkaro_runtime)
