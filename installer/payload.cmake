# The payload archive in the installer's read-only data, rebuilt whenever the checked archive changes.
target_sources(velkaro_installer PRIVATE payload.cpp)
get_filename_component(payload_folder "${VELKARO_CHECKED_PAYLOAD}" DIRECTORY)
set_source_files_properties(payload.cpp PROPERTIES
  OBJECT_DEPENDS "${VELKARO_CHECKED_PAYLOAD}"
  COMPILE_OPTIONS "-Wa,-I${payload_folder}")
add_dependencies(velkaro_installer velkaro_payload_archive)
