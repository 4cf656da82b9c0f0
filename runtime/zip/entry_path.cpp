#include "entry_path.h"

#include "text.h"

std::string JoinEntryPath(const char* folder, const char* name, bool (*isLeadByte)(unsigned char)) {
  std::string path = folder ? folder : "";
  if (!EndsWithBackslash(path.c_str(), isLeadByte)) path += '\\';
  // "/" (0x2F) is never a trail byte of a double-byte code page, so bytes can be swapped as they come.
  for (const char* byte = name ? name : ""; *byte; ++byte) path += (*byte == '/') ? '\\' : *byte;
  return path;
}
