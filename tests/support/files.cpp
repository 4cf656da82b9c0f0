/*
 * Whole-file writes and reads, plus recursive deletion, done through the ANSI Win32 calls.
 * WriteWholeFile creates or truncates the file and succeeds only if every byte was written and the
 * handle closed. ReadWholeFile reads in 64 KiB chunks until a zero-byte read, and gives an empty
 * string when the open fails. RemoveTree clears attributes before deleting, and empties folders
 * depth-first.
 */
#include "files.h"

#include <windows.h>

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // A short write counts as failure, not just a failed call.
  const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  // The handle is closed even when the write failed, so nothing leaks; both must succeed for true.
  return CloseHandle(file) && ok;
}

std::string ReadWholeFile(const std::string& path) {
  // These share modes let a test read a file that another open handle may still be writing.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "";
  std::string bytes;
  char chunk[65536];
  DWORD read = 0;
  while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) bytes.append(chunk, read);
  CloseHandle(file);
  return bytes;
}

void RemoveTree(const std::string& path) {
  // Clearing attributes first lets read-only files and folders be deleted; the directory bit still
  // reads back afterwards.
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // A missing path also lands here, where DeleteFileA simply fails and nothing is reported.
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    DeleteFileA(path.c_str());
    return;
  }
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      // Skipping "." and ".." keeps the recursion from turning on the folder itself or its parent.
      if (name != "." && name != "..") RemoveTree(path + "\\" + name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  // Runs only after the children are gone, because RemoveDirectoryA refuses a non-empty folder.
  RemoveDirectoryA(path.c_str());
}
