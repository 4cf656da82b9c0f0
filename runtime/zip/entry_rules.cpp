/*
 * Turns an archive entry's header fields into what extraction needs on Windows: attributes, the
 * folder test, progress, the folders to create and the file times.
 */
#include "entry_rules.h"

#include "text.h"

namespace {
constexpr std::uint32_t Bit(int number) { return std::uint32_t{1} << number; }

std::uint32_t ReadLittleEndian(const unsigned char* bytes, int count) {
  std::uint32_t value = 0;
  // Bytes are read from last to first, so {0x55, 0x54} gives 0x5455.
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}
}  // namespace

std::uint32_t WindowsAttributes(std::uint32_t external) {
  // The low byte of external holds the MS-DOS attributes and the high 16 bits a Unix mode, in
  // which bit 23 is owner-write. Example: 0x10 gives 0x80 | 0x10 | 0x01 = 0x91.
  std::uint32_t attributes = 0x80;                                  // FILE_ATTRIBUTE_NORMAL
  if (IsFolderEntry(external)) attributes |= 0x10;                  // FILE_ATTRIBUTE_DIRECTORY
  if (external & Bit(5)) attributes |= 0x20;                        // FILE_ATTRIBUTE_ARCHIVE
  if (external & Bit(1)) attributes |= 0x02;                        // FILE_ATTRIBUTE_HIDDEN
  if ((external & Bit(0)) || !(external & Bit(23))) attributes |= 0x01;  // READONLY: no owner-write bit
  if (external & Bit(2)) attributes |= 0x04;                        // FILE_ATTRIBUTE_SYSTEM
  return attributes;
}

// Bit 4 is the MS-DOS folder attribute; bit 30 is the directory type in the Unix mode.
bool IsFolderEntry(std::uint32_t external) { return (external & (Bit(4) | Bit(30))) != 0; }

int ProgressPercent(std::uint32_t index, std::uint32_t count) {
  if (count == 0) return 100;
  // The fraction is cut, not rounded: index 1 of 3 gives 33.
  return static_cast<int>(static_cast<double>(index) / static_cast<double>(count) * 100.0);
}

std::vector<std::string> FolderPrefixes(const char* path, bool (*isLeadByte)(unsigned char)) {
  std::string full = path ? path : "";
  if (!EndsWithBackslash(full.c_str(), isLeadByte)) full += '\\';
  // "\\server\share\" cannot be made, only reached: the walk starts below the share.
  const bool unc = full.size() >= 2 && full[0] == '\\' && full[1] == '\\';
  int backslashes = 0;
  std::vector<std::string> prefixes;
  for (std::size_t i = 0; i < full.size(); i += CharacterLength(full.c_str(), i, isLeadByte)) {
    if (full[i] != '\\') continue;
    ++backslashes;
    // Example: "\\srv\share\d" gives "\\srv\share\" and "\\srv\share\d\", and "C:\a" gives "C:\"
    // and "C:\a\".
    if (unc && backslashes < 4) continue;
    prefixes.push_back(full.substr(0, i + 1));
  }
  return prefixes;
}

UnixTimes ExtendedTimestamp(const unsigned char* extra, std::size_t size) {
  UnixTimes times;
  for (std::size_t at = 0; extra && at + 4 <= size;) {
    const std::uint32_t tag = ReadLittleEndian(extra + at, 2);
    const std::size_t length = ReadLittleEndian(extra + at + 2, 2);
    const unsigned char* data = extra + at + 4;
    if (at + 4 + length > size) break;
    // Only the first extended-timestamp block is read; its flag bits 0 to 2 say which of the
    // write, access and creation times follow, in that order.
    if (tag == 0x5455 && length >= 1) {
      const unsigned flags = data[0];
      std::size_t offset = 1;
      bool* present[] = {&times.hasWrite, &times.hasAccess, &times.hasCreation};
      std::int64_t* value[] = {&times.write, &times.access, &times.creation};
      for (int which = 0; which < 3; ++which) {
        if (!(flags & (1u << which))) continue;
        // A flagged time without its four bytes stops the read and is left absent.
        if (offset + 4 > length) break;
        *value[which] = static_cast<std::int32_t>(ReadLittleEndian(data + offset, 4));
        *present[which] = true;
        offset += 4;
      }
      return times;
    }
    at += 4 + length;
  }
  return times;
}

std::uint64_t UnixTimeToFileTime(std::int64_t seconds) {
  constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600LL;
  // FILETIME counts 100-nanosecond ticks from 1601, so 0 seconds gives 116444736000000000.
  return static_cast<std::uint64_t>(seconds + kSecondsFrom1601To1970) * 10000000ULL;
}
