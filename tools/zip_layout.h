// A ZIP archive's records as they stand in its bytes: local headers, central records and the
// end record. Plain C++, shared by the build-time packer and checker and by the tests.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ZipLocalHeader {
  std::size_t offset = 0;
  std::uint16_t versionNeeded = 0, flags = 0, method = 0, dosTime = 0, dosDate = 0;
  std::uint32_t crc = 0, compressedSize = 0, uncompressedSize = 0;
  std::string name;
  std::vector<unsigned char> extra;
  std::size_t dataOffset = 0;
};

struct ZipCentralRecord {
  std::size_t offset = 0;
  std::uint16_t versionMadeBy = 0, versionNeeded = 0, flags = 0, method = 0, dosTime = 0, dosDate = 0;
  std::uint32_t crc = 0, compressedSize = 0, uncompressedSize = 0;
  std::string name;
  std::vector<unsigned char> extra;
  std::string comment;
  std::uint16_t diskStart = 0, internalAttributes = 0;
  std::uint32_t externalAttributes = 0, localHeaderOffset = 0;
};

struct ZipEndRecord {
  std::size_t offset = 0;
  std::uint16_t disk = 0, centralDisk = 0, entriesOnDisk = 0, entries = 0, commentLength = 0;
  std::uint32_t centralSize = 0, centralOffset = 0;
};

struct ZipExtraField {
  std::uint16_t tag = 0;
  std::vector<unsigned char> data;
};

struct ZipLayout {
  ZipEndRecord end;
  std::vector<ZipCentralRecord> central;  // in central-directory order
  std::vector<ZipLocalHeader> local;      // the local header each central record points at
  bool hasZip64Locator = false;
};

// Reads the whole structure; false with a reason when a record is missing, damaged or out of
// the file's bounds.
bool ReadZipLayout(const std::vector<unsigned char>& bytes, ZipLayout& layout, std::string& error);
// Splits an extra-field block into its fields; false when a field overruns the block.
bool SplitExtraFields(const std::vector<unsigned char>& extra, std::vector<ZipExtraField>& fields);

std::uint32_t ReadLittle32(const unsigned char* p);
std::uint16_t ReadLittle16(const unsigned char* p);
