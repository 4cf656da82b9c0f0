// The payload archive the program carries, field by field against the archive table, and the
// build-time checker's refusals.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "payload.h"
#include "../../tools/payload_check.h"
#include "../../tools/zip_layout.h"

namespace {
std::vector<unsigned char> PayloadBytes() {
  const ByteArray& payload = Payload();
  return {payload.Elements(), payload.Elements() + payload.count};
}

struct TableRow {
  const char* name;
  bool folder;
  std::uint16_t dosDate, dosTime;
  std::uint32_t external;
};
constexpr std::uint16_t Date(int y, int m, int d) { return static_cast<std::uint16_t>(((y - 1980) << 9) | (m << 5) | d); }
constexpr std::uint16_t Time(int h, int m, int s) { return static_cast<std::uint16_t>((h << 11) | (m << 5) | (s / 2)); }
const TableRow kTable[] = {
    {"Velkaro/", true, Date(2015, 8, 24), Time(3, 0, 54), 0x10},
    {"Velkaro/bangzhu.txt", false, Date(2015, 8, 23), Time(6, 48, 0), 0x80},
    {"Velkaro/g.exe", false, Date(2015, 8, 23), Time(6, 50, 8), 0x80},
    {"Velkaro/s/", true, Date(2015, 8, 23), Time(13, 57, 24), 0x10},
    {"Velkaro/s/banben.ini", false, Date(2015, 8, 11), Time(13, 42, 30), 0x80},
    {"Velkaro/s/m.txt", false, Date(2015, 8, 8), Time(15, 5, 26), 0x80},
    {"Velkaro/Velkaro.exe", false, Date(2015, 8, 24), Time(3, 0, 54), 0x20},
};

std::string Inflate(const unsigned char* data, std::size_t size, std::size_t expected) {
  std::string out(expected + 1, '\0');
  z_stream stream{};
  inflateInit2(&stream, -MAX_WBITS);
  stream.next_in = const_cast<unsigned char*>(data);
  stream.avail_in = static_cast<uInt>(size);
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  inflateEnd(&stream);
  return status == Z_STREAM_END ? out : std::string("<bad deflate stream>");
}

std::vector<unsigned char> UnicodePath(const std::string& name) {
  std::vector<unsigned char> field = {0x75, 0x70, static_cast<unsigned char>(5 + name.size()), 0, 1};
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size()));
  for (int i = 0; i < 4; ++i) field.push_back(static_cast<unsigned char>(crc >> (8 * i)));
  field.insert(field.end(), name.begin(), name.end());
  return field;
}

// Catches: the byte-array header wrong (dimension count, element count), bytes before the
// first header or after the end record, an entry out of order or with a wrong field, data
// descriptors, comments, missing or misplaced extra fields, sizes or CRCs that lie.
TEST(PayloadArchive, MatchesTheArchiveTableFieldByField) {
  EXPECT_EQ(Payload().dimensions, 1u);
  const std::vector<unsigned char> bytes = PayloadBytes();
  ZipLayout layout;
  std::string error;
  ASSERT_TRUE(ReadZipLayout(bytes, layout, error)) << error;
  EXPECT_EQ(layout.local.front().offset, 0u);
  EXPECT_EQ(layout.end.offset + 22, bytes.size()) << "nothing may follow the end record";
  EXPECT_EQ(layout.end.disk, 0);
  EXPECT_EQ(layout.end.centralDisk, 0);
  EXPECT_EQ(layout.end.entriesOnDisk, 7);
  EXPECT_EQ(layout.end.commentLength, 0);
  EXPECT_FALSE(layout.hasZip64Locator);
  ASSERT_EQ(layout.central.size(), std::size(kTable));
  std::size_t nextLocal = 0;
  for (std::size_t i = 0; i < std::size(kTable); ++i) {
    SCOPED_TRACE(kTable[i].name);
    const TableRow& row = kTable[i];
    const ZipCentralRecord& c = layout.central[i];
    const ZipLocalHeader& l = layout.local[i];
    EXPECT_EQ(c.name, row.name);
    EXPECT_EQ(c.versionMadeBy, 31);
    EXPECT_EQ(c.versionNeeded, row.folder ? 10 : 20);
    EXPECT_EQ(c.flags, 0);
    EXPECT_EQ(c.method, row.folder ? 0 : 8);
    EXPECT_EQ(c.dosDate, row.dosDate);
    EXPECT_EQ(c.dosTime, row.dosTime);
    EXPECT_EQ(c.externalAttributes, row.external);
    EXPECT_EQ(c.internalAttributes, 0);
    EXPECT_EQ(c.diskStart, 0);
    EXPECT_TRUE(c.comment.empty());
    // The local header repeats the central record; entries follow one another without gaps.
    EXPECT_EQ(l.offset, nextLocal);
    EXPECT_EQ(l.name, c.name);
    EXPECT_EQ(l.versionNeeded, c.versionNeeded);
    EXPECT_EQ(l.flags, c.flags);
    EXPECT_EQ(l.method, c.method);
    EXPECT_EQ(l.dosDate, c.dosDate);
    EXPECT_EQ(l.dosTime, c.dosTime);
    EXPECT_EQ(l.crc, c.crc);
    EXPECT_EQ(l.compressedSize, c.compressedSize);
    EXPECT_EQ(l.uncompressedSize, c.uncompressedSize);
    nextLocal = l.dataOffset + c.compressedSize;
    // Extra fields: Unicode Path alone in the local header; NTFS, then Unicode Path, centrally.
    EXPECT_EQ(l.extra, UnicodePath(row.name));
    std::vector<ZipExtraField> fields;
    ASSERT_TRUE(SplitExtraFields(c.extra, fields));
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].tag, 0x000A);
    ASSERT_EQ(fields[0].data.size(), 32u);
    EXPECT_EQ(std::vector<unsigned char>(fields[0].data.begin(), fields[0].data.begin() + 8),
              (std::vector<unsigned char>{0, 0, 0, 0, 1, 0, 24, 0}));
    std::vector<unsigned char> unicode = {0x75, 0x70, static_cast<unsigned char>(fields[1].data.size()), 0};
    unicode.insert(unicode.end(), fields[1].data.begin(), fields[1].data.end());
    EXPECT_EQ(unicode, UnicodePath(row.name));
    // Sizes and CRC are those of the data.
    const std::string data = row.folder ? std::string()
                                        : Inflate(&bytes[l.dataOffset], c.compressedSize, c.uncompressedSize);
    EXPECT_EQ(data.size(), c.uncompressedSize);
    EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())), c.crc);
    if (row.folder) {
      EXPECT_EQ(c.compressedSize, 0u);
    }
  }
  EXPECT_EQ(layout.end.centralOffset, nextLocal);
}

// Catches: help text or list not in GBK with CRLF, the wrong number of lines, an INI without
// its single dotted version, programs that are not Windows programs.
TEST(PayloadArchive, CarriesTheStandInProduct) {
  const std::vector<unsigned char> bytes = PayloadBytes();
  ZipLayout layout;
  std::string error;
  ASSERT_TRUE(ReadZipLayout(bytes, layout, error)) << error;
  auto content = [&](std::size_t i) {
    return Inflate(&bytes[layout.local[i].dataOffset], layout.central[i].compressedSize, layout.central[i].uncompressedSize);
  };
  auto crlfLines = [](const std::string& text) {
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; ++at, ++lines)
      if (at == 0 || text[at - 1] != '\r') return std::size_t{0};
    return lines;
  };
  const std::string help = content(1), version = content(4), list = content(5);
  EXPECT_EQ(crlfLines(help), 14u);
  EXPECT_NE(help.find("使用帮助"), std::string::npos);  // GBK bytes: this source's texts are compiled to GBK
  EXPECT_EQ(crlfLines(list), 130u);
  EXPECT_NE(list.find("文件"), std::string::npos);
  EXPECT_EQ(crlfLines(version), 2u);
  EXPECT_EQ(version.rfind("[", 0), 0u);
  EXPECT_NE(version.find("=1.0.0.0\r\n"), std::string::npos);
  for (std::size_t program : {std::size_t{2}, std::size_t{6}}) EXPECT_EQ(content(program).substr(0, 2), "MZ");
}

// Catches: a checker that lets through an archive breaking one of the installer's assumptions
// (data that does not decode to its declared size and CRC-32 among them), or that refuses the
// good one; and a refusal that does not name its rule.
TEST(PayloadChecker, RefusesEachBrokenAssumptionByName) {
  const std::vector<unsigned char> good = PayloadBytes();
  EXPECT_EQ(FirstBrokenRule(good), "");
  ZipLayout layout;
  std::string error;
  ASSERT_TRUE(ReadZipLayout(good, layout, error));
  auto patch16 = [](std::vector<unsigned char> bytes, std::size_t at, unsigned value) {
    bytes[at] = static_cast<unsigned char>(value);
    bytes[at + 1] = static_cast<unsigned char>(value >> 8);
    return bytes;
  };
  auto patchBoth16 = [&](std::size_t entry, std::size_t centralField, std::size_t localField, unsigned value) {
    return patch16(patch16(good, layout.central[entry].offset + centralField, value), layout.local[entry].offset + localField, value);
  };
  auto rename = [&](std::size_t entry, const char* name) {  // same length, both headers
    std::vector<unsigned char> bytes = good;
    std::memcpy(&bytes[layout.central[entry].offset + 46], name, std::strlen(name));
    std::memcpy(&bytes[layout.local[entry].offset + 30], name, std::strlen(name));
    return bytes;
  };
  auto external = [&](std::size_t entry, std::uint32_t value) {
    return patch16(patch16(good, layout.central[entry].offset + 38, value & 0xFFFF), layout.central[entry].offset + 40, value >> 16);
  };
  // Both headers' copy of a 32-bit field (CRC-32 or a size), so that they still agree.
  auto patchBoth32 = [&](std::size_t entry, std::size_t centralField, std::size_t localField, std::uint32_t value) {
    std::vector<unsigned char> bytes = good;
    for (std::size_t at : {layout.central[entry].offset + centralField, layout.local[entry].offset + localField})
      bytes = patch16(patch16(std::move(bytes), at, value & 0xFFFF), at + 2, value >> 16);
    return bytes;
  };
  auto crc = [&](std::size_t entry, std::uint32_t value) { return patchBoth32(entry, 16, 14, value); };
  auto compressedSize = [&](std::size_t entry, std::uint32_t value) { return patchBoth32(entry, 20, 18, value); };
  auto uncompressedSize = [&](std::size_t entry, std::uint32_t value) { return patchBoth32(entry, 24, 22, value); };
  std::vector<unsigned char> badBlockType = good;
  badBlockType[layout.local[1].dataOffset] = 0x07;  // a final block of the reserved type 3
  const ZipCentralRecord& help = layout.central[1];
  std::vector<unsigned char> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<unsigned char> trailing = good;
  trailing.push_back(0);
  struct Case {
    const char* what;
    std::vector<unsigned char> archive;
    const char* rule;
    const char* culprit = nullptr;  // the entry the refusal must name
  };
  const Case cases[] = {
      {"first name empty", patch16(good, 26, 0), "rule 1"},
      {"no local header first", std::vector<unsigned char>(good.begin() + 1, good.end()), "rule 1"},
      {"truncated", truncated, "rule 0"},
      {"bytes after the end record", trailing, "rule 0"},
      {"local name differs", patch16(good, layout.local[1].offset + 30, 'v'), "rule 0"},
      {"bzip2 method", patchBoth16(1, 10, 8, 12), "rule 4"},
      {"encrypted", patchBoth16(2, 8, 6, 1), "rule 4"},
      {"second disk", patch16(good, layout.end.offset + 4, 1), "rule 4"},
      {"no help text", rename(1, "Velkaro/bangzhu.txx"), "rule 2"},
      {"no program", rename(6, "Velkaro/Velkaro.exx"), "rule 2"},
      {"top folder not flagged", external(0, 0x20), "rule 2"},
      {"sub-folder not flagged", external(3, 0x20), "rule 3"},
      {"file outside any folder entry", rename(4, "Velkaro/t/banben.ini"), "rule 3"},
      {"climbs out", rename(5, "Velkaro/s/../mt"), "rule 5"},
      {"stream name", rename(5, "Velkaro/s:m.txt"), "rule 5"},
      {"not GBK", rename(5, "Velkaro/s/m.tx\x81"), "rule 5"},
      {"damaged deflate stream", badBlockType, "rule 0", "\"Velkaro/bangzhu.txt\""},
      {"deflate stream cut short", compressedSize(1, help.compressedSize - 10), "rule 0", "\"Velkaro/bangzhu.txt\""},
      // Every byte of the text comes out without the last byte, but the final block never ends.
      {"deflate stream without its end", compressedSize(1, help.compressedSize - 1), "rule 0", "\"Velkaro/bangzhu.txt\""},
      {"deflate stream ends before its compressed size", compressedSize(1, help.compressedSize + 1), "rule 0",
       "\"Velkaro/bangzhu.txt\""},
      {"declared size too small", uncompressedSize(1, help.uncompressedSize - 1), "rule 0", "\"Velkaro/bangzhu.txt\""},
      {"declared size too large", uncompressedSize(1, help.uncompressedSize + 1), "rule 0", "\"Velkaro/bangzhu.txt\""},
      {"wrong CRC-32", crc(1, help.crc ^ 1), "rule 0", "\"Velkaro/bangzhu.txt\""},
      {"stored entry with a wrong CRC-32", crc(3, 1), "rule 0", "\"Velkaro/s/\""},
      {"stored entry declaring bytes it lacks", uncompressedSize(3, 5), "rule 0", "\"Velkaro/s/\""},
  };
  for (const Case& c : cases) {
    const std::string broken = FirstBrokenRule(c.archive);
    EXPECT_EQ(broken.rfind(c.rule, 0), 0u) << c.what << ": " << broken;
    if (c.culprit) {
      EXPECT_NE(broken.find(c.culprit), std::string::npos) << c.what << ": " << broken;
    }
  }
  // The Unix directory bit counts as a folder's flag.
  EXPECT_EQ(FirstBrokenRule(external(3, 0x40000000)), "");
}
}  // namespace
