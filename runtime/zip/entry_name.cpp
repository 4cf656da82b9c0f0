/*
 * Decides whether an archive entry name is safe to extract. It splits the name into parts at
 * either slash and rejects rooted names, colons, ".." parts and device names, while keeping
 * double-byte characters whole.
 */
#include "entry_name.h"

#include <cstring>
#include <string>

namespace {
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Windows maps these names to devices in every folder, whatever follows the first dot;
// trailing blanks before the dot are dropped as well.
bool IsDeviceName(const std::string& part) {
  // Example: "com3 .txt" is cut to "com3 ", loses the blank, is uppercased to "COM3" and counts as
  // a device.
  std::string base = part.substr(0, part.find('.'));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (char& c : base) c = Upper(c);
  for (const char* device : {"CON", "PRN", "AUX", "NUL"})
    if (base == device) return true;
  if (base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0))
    return base[3] >= '1' && base[3] <= '9';
  return false;
}

bool IsSafePart(const std::string& part) { return part != ".." && !IsDeviceName(part); }
}  // namespace

bool IsGbkLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

bool IsSafeEntryName(const char* name, bool (*isLeadByte)(unsigned char)) {
  // A leading separator roots the name; drive letters are caught by the colon test below.
  if (!name || IsSeparator(name[0])) return false;
  std::string part;
  for (std::size_t i = 0; name[i] != '\0'; ++i) {
    const char c = name[i];
    if (isLeadByte(static_cast<unsigned char>(c)) && name[i + 1] != '\0') {
      part += c;
      part += name[++i];
      continue;
    }
    if (c == ':') return false;
    if (IsSeparator(c)) {
      if (!IsSafePart(part)) return false;
      part.clear();
    } else {
      part += c;
    }
  }
  // The text after the last separator is checked too, so "a/.." fails just as "../a" does.
  return IsSafePart(part);
}
