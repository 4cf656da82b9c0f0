# The skin images in the installer's read-only data. Their sizes reach the compiler as well, so the
# window description that names them stays constant data; a changed image reconfigures the build.
set(skin_folder "${CMAKE_SOURCE_DIR}/resources/skin")
set(skin_images button_normal.png button_hover.png button_pressed.png
  close_normal.png close_hover.png close_pressed.png frame_background.jpg)
set(skin_image_paths "")
foreach(image IN LISTS skin_images)
  file(SIZE "${skin_folder}/${image}" size)
  string(MAKE_C_IDENTIFIER "${image}" name)
  string(TOUPPER "${name}" name)
  target_compile_definitions(velkaro_installer PRIVATE "SKIN_IMAGE_SIZE_${name}=${size}")
  list(APPEND skin_image_paths "${skin_folder}/${image}")
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${skin_image_paths})
target_sources(velkaro_installer PRIVATE "${CMAKE_SOURCE_DIR}/installer/skin_images.cpp")
set_source_files_properties("${CMAKE_SOURCE_DIR}/installer/skin_images.cpp" PROPERTIES
  OBJECT_DEPENDS "${skin_image_paths}"
  COMPILE_OPTIONS "-Wa,-I${skin_folder}")
# The resource compiler's dependency scan misses the icon the resource script names.
set_source_files_properties("${CMAKE_SOURCE_DIR}/resources/installer.rc" PROPERTIES
  OBJECT_DEPENDS "${CMAKE_SOURCE_DIR}/resources/icon/program.ico")
