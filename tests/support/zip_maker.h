// Small ZIP archives made by the tests themselves, every field under the test's control,
// including the ones a good archive never has (wrong CRCs, hostile names, cut-off data).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "files.h"

struct ZipMakerEntry {
  std::string name;                    // bytes as they go into the archive
  std::string data;                    // the file's content; empty for a folder
  bool deflate = true;                 // method 8, else 0 (stored)
  std::uint32_t external = 0x20;       // external attributes
  std::uint16_t dosDate = (35 << 9) | (8 << 5) | 24;  // 2015-08-24
  std::uint16_t dosTime = (3 << 11) | (0 << 5) | 27;  // 03:00:54
  std::string localExtra;              // extra fields of the local header
  bool wrongCrc = false;               // both headers claim a CRC the data does not have
  std::int64_t declaredSize = -1;      // the uncompressed size both headers claim; -1: the real one
  int declaredMethod = -1;             // the method both headers claim; -1: the one the data has
  std::uint16_t flags = 0;             // general-purpose flags of both headers
};

std::string MakeZip(const std::vector<ZipMakerEntry>& entries);
ZipMakerEntry FolderEntry(const std::string& name, std::uint32_t external = 0x10);
ZipMakerEntry FileEntry(const std::string& name, const std::string& data, std::uint32_t external = 0x20);

// An Info-ZIP "UT" field with the given Unix times (write, access, creation), each optional.
std::string ExtendedTimestampField(const std::int64_t* write, const std::int64_t* access, const std::int64_t* creation);

