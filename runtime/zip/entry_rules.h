// Pure decisions of the extraction, over plain data (no Win32). Whether a name is safe is
// decided in entry_name.h, which the build-time checker shares.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr std::uint32_t kExtractChunkBytes = 16384;

// Windows attributes from a ZIP entry's 32-bit external attributes (MS-DOS bits, Unix bits above).
std::uint32_t WindowsAttributes(std::uint32_t externalAttributes);
// True when those attributes make the entry a folder (the MS-DOS or the Unix directory bit).
bool IsFolderEntry(std::uint32_t externalAttributes);

// The percentage reported after entry `index` of `count`, truncated toward zero; 100 for no entries.
int ProgressPercent(std::uint32_t index, std::uint32_t count);

// The folders to make, outermost first, so that `path` exists as a folder: every prefix ending in
// a backslash ("C:\", "C:\a\", "C:\a\b\"). Empty gives "\"; a UNC path starts below its share.
std::vector<std::string> FolderPrefixes(const char* path, bool (*isLeadByte)(unsigned char));

// The "UT" extended-timestamp field of a local header's extra fields: the Unix times present.
struct UnixTimes {
  bool hasWrite = false, hasAccess = false, hasCreation = false;
  std::int64_t write = 0, access = 0, creation = 0;
};
UnixTimes ExtendedTimestamp(const unsigned char* extraFields, std::size_t size);

// Seconds since 1970-01-01 UTC as a FILETIME count of 100 ns since 1601-01-01 UTC.
std::uint64_t UnixTimeToFileTime(std::int64_t seconds);
