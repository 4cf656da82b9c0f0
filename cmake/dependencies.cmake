# Every dependency comes from Debian: zlib from libz-mingw-w64-dev, minizip from Debian's
# source package (unpacked by scripts/setup, patches applied), GoogleTest from /usr/src/googletest.

find_library(VELKARO_ZLIB NAMES libz.a z REQUIRED)
add_library(zlib_static STATIC IMPORTED GLOBAL)
set_target_properties(zlib_static PROPERTIES IMPORTED_LOCATION "${VELKARO_ZLIB}")

set(VELKARO_MINIZIP_DIR "${CMAKE_SOURCE_DIR}/build/deps/minizip" CACHE PATH "Debian's minizip source, patched")
if(NOT EXISTS "${VELKARO_MINIZIP_DIR}/unzip.c")
  message(FATAL_ERROR "minizip source not found in ${VELKARO_MINIZIP_DIR}: run scripts/setup")
endif()
add_library(minizip STATIC
  "${VELKARO_MINIZIP_DIR}/unzip.c"
  "${VELKARO_MINIZIP_DIR}/ioapi.c")
target_include_directories(minizip SYSTEM PUBLIC "${VELKARO_MINIZIP_DIR}")
# minizip's own file API on top of the C run time; no crypt, no 64-bit fopen variants on Windows.
target_compile_definitions(minizip PUBLIC NOUNCRYPT USE_FILE32API)
target_compile_options(minizip PRIVATE -w)
target_link_libraries(minizip PUBLIC zlib_static)

if(VELKARO_TESTS)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  # GoogleTest's own texts hold characters GBK lacks (the micro sign of <chrono>): keep it UTF-8.
  # The same goes for our GBK sources: they stay clear of <chrono> under C++20.
  target_compile_options(gtest PRIVATE -fexec-charset=UTF-8)
  target_compile_options(gtest_main PRIVATE -fexec-charset=UTF-8)
endif()
