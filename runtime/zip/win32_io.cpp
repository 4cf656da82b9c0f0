/*
 * Gives minizip file callbacks over ANSI Win32 handles that can only read. Open accepts nothing
 * but read mode on an existing file. Write always reports zero bytes. Tell and Seek map minizip's
 * positions and origins onto SetFilePointerEx.
 */
#include "win32_io.h"

#include <windows.h>

namespace {
voidpf ZCALLBACK Open(voidpf, const char* fileName, int mode) {
  // Any mode whose read/write bits are not exactly read, such as create or update, gets no handle.
  if (!fileName || (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
  HANDLE file = CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  return file == INVALID_HANDLE_VALUE ? nullptr : file;
}

uLong ZCALLBACK Read(voidpf, voidpf stream, void* buffer, uLong size) {
  DWORD read = 0;
  // A failed read reports 0 bytes, the same answer as the end of the file.
  if (!ReadFile(static_cast<HANDLE>(stream), buffer, size, &read, nullptr)) return 0;
  return read;
}

uLong ZCALLBACK Write(voidpf, voidpf, const void*, uLong) { return 0; }

long ZCALLBACK Tell(voidpf, voidpf stream) {
  LARGE_INTEGER zero{}, position{};
  if (!SetFilePointerEx(static_cast<HANDLE>(stream), zero, &position, FILE_CURRENT)) return -1;
  // A 32-bit long cannot hold positions past 0x7FFFFFFF, so those report -1 as an error.
  return position.QuadPart > 0x7FFFFFFF ? -1 : static_cast<long>(position.QuadPart);
}

long ZCALLBACK Seek(voidpf, voidpf stream, uLong offset, int origin) {
  DWORD method = FILE_BEGIN;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) method = FILE_CURRENT;
  else if (origin == ZLIB_FILEFUNC_SEEK_END) method = FILE_END;
  else if (origin != ZLIB_FILEFUNC_SEEK_SET) return -1;
  LARGE_INTEGER distance{};
  distance.QuadPart = static_cast<LONGLONG>(offset);
  return SetFilePointerEx(static_cast<HANDLE>(stream), distance, nullptr, method) ? 0 : -1;
}

int ZCALLBACK Close(voidpf, voidpf stream) { return CloseHandle(static_cast<HANDLE>(stream)) ? 0 : EOF; }

int ZCALLBACK Error(voidpf, voidpf) { return 0; }
}  // namespace

zlib_filefunc_def Win32ReadFunctions() {
  return zlib_filefunc_def{Open, Read, Write, Tell, Seek, Close, Error, nullptr};
}
