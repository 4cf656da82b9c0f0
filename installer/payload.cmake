# The payload archive in read-only data: an object of its own, so tests can link it alone; it
# is rebuilt whenever the checked archive changes, and the installer's library carries it.
get_filename_component(payload_folder "${VELKARO_CHECKED_PAYLOAD}" DIRECTORY)
add_library(velkaro_payload OBJECT payload.cpp)
target_include_directories(velkaro_payload PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/runtime")
target_compile_options(velkaro_payload PRIVATE -Wall -Wextra "-Wa,-I${payload_folder}")
set_source_files_properties(payload.cpp PROPERTIES OBJECT_DEPENDS "${VELKARO_CHECKED_PAYLOAD}")
add_dependencies(velkaro_payload velkaro_payload_archive)
target_sources(velkaro_installer PRIVATE $<TARGET_OBJECTS:velkaro_payload>)
