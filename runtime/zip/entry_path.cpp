/*
 * Joins a target folder and an entry name into a Windows path and checks that the resolved path
 * stays inside the folder.
 */
#include "entry_path.h"

#include <windows.h>

#include "text.h"

namespace {
std::string FullPath(const std::string& path) {
  const DWORD size = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return {};
  std::string full(size, '\0');
  const DWORD length = GetFullPathNameA(path.c_str(), size, full.data(), nullptr);
  // A second call that returns the buffer size or more, or 0 for failure, leaves an empty path.
  full.resize(length < size ? length : 0);
  return full;
}
}  // namespace

std::string JoinEntryPath(const char* folder, const char* name, bool (*isLeadByte)(unsigned char)) {
  std::string path = folder ? folder : "";
  if (!EndsWithBackslash(path.c_str(), isLeadByte)) path += '\\';
  // "/" (0x2F) is never a trail byte of a double-byte code page, so bytes can be swapped as they come.
  for (const char* byte = name ? name : ""; *byte; ++byte) path += (*byte == '/') ? '\\' : *byte;
  return path;
}

bool StaysInsideFolder(const char* folder, const std::string& path) {
  const std::string base = FullPath(JoinEntryPath(folder, "", IsAnsiLeadByte));
  const std::string full = FullPath(path);
  // The base keeps its trailing backslash, so "C:\out" does not admit "C:\output\x"; the folder
  // itself is no longer than the base and is refused.
  return !base.empty() && full.size() > base.size() && full.compare(0, base.size(), base) == 0;
}
