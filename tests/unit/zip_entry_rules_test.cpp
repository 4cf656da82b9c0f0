// The extraction's pure decisions, table by table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zip/entry_decoding.h"
#include "zip/entry_name.h"
#include "zip/entry_path.h"
#include "zip/entry_rules.h"

// Names a decision in a failure message instead of its bytes.
void PrintTo(EntryDecoding decoding, std::ostream* out) {
  const char* names[] = {"Decodable", "Encrypted", "UnknownMethod"};
  *out << names[static_cast<int>(decoding)];
}

namespace {
// A GBK character whose second byte is 0x5C, the backslash's byte.
#define TRAIL_5C "\x95\x5c"

TEST(WindowsAttributes, MapsEveryBitOfTheTable) {
  // Fault caught: a bit mapped to the wrong attribute, or the owner-write rule inverted.
  struct Case { std::uint32_t external, expected; };
  const Case cases[] = {
      {0x00000010, 0x91},  // MS-DOS folder, no Unix bits: read-only too
      {0x00000080, 0x81},  // the payload's "normal" files come out read-only
      {0x00000020, 0xA1},  // archive
      {0x00000002, 0x83},  // hidden
      {0x00000004, 0x85},  // system
      {0x00000001, 0x81},  // read-only
      {0x00000027, 0xA7},
      {0x41ED0000, 0x90},  // Unix folder 040755: directory bit 30, owner may write
      {0x81A40000, 0x80},  // Unix file 0100644
      {0x81240000, 0x81},  // Unix file 0100444: no owner-write bit
      {0x81A40001, 0x81},  // MS-DOS read-only wins over the Unix write bit
  };
  for (const Case& c : cases) EXPECT_EQ(WindowsAttributes(c.external), c.expected) << std::hex << c.external;
  EXPECT_TRUE(IsFolderEntry(0x10));
  EXPECT_TRUE(IsFolderEntry(0x40000000));
  EXPECT_FALSE(IsFolderEntry(0x80));
}

TEST(ProgressPercent, TruncatesTheFloatingQuotient) {
  // Fault caught: rounding instead of truncating, integer order of operations, 0/0.
  struct Case { std::uint32_t index, count; int expected; };
  const Case cases[] = {{0, 7, 0},   {1, 7, 14},  {2, 7, 28},   {3, 7, 42},  {4, 7, 57},
                        {5, 7, 71},  {6, 7, 85},  {7, 7, 100},  {1, 3, 33},  {2, 3, 66},
                        {29, 100, 28},  // 0.29 * 100 is 28.999... in floating point
                        {0, 0, 100}};
  for (const Case& c : cases) EXPECT_EQ(ProgressPercent(c.index, c.count), c.expected) << c.index << "/" << c.count;
}

TEST(JoinEntryPath, AddsABackslashOnlyWhenTheFolderLacksOne) {
  // Fault caught: a doubled or missing separator; a trail byte 0x5C taken for a backslash.
  struct Case { const char* folder; const char* name; std::string expected; };
  const Case cases[] = {
      {"C:\\", "Velkaro/Velkaro.exe", "C:\\Velkaro\\Velkaro.exe"},
      {"C:\\Apps", "Velkaro/", "C:\\Apps\\Velkaro\\"},
      {"C:\\Apps\\", "Velkaro/s/m.txt", "C:\\Apps\\Velkaro\\s\\m.txt"},
      {"", "Velkaro/bangzhu.txt", "\\Velkaro\\bangzhu.txt"},
      {"D:\\" TRAIL_5C, "a", "D:\\" TRAIL_5C "\\a"},
      {"D:\\" TRAIL_5C "\\", "a", "D:\\" TRAIL_5C "\\a"},
      {"D:\\安装", "Velkaro/帮助.txt", "D:\\安装\\Velkaro\\帮助.txt"},
      {"D:\\x", "\xb1\xed/" TRAIL_5C ".txt", "D:\\x\\\xb1\xed\\" TRAIL_5C ".txt"},  // trail byte kept as it is
  };
  for (const Case& c : cases) EXPECT_EQ(JoinEntryPath(c.folder, c.name, IsGbkLeadByte), c.expected) << c.folder;
}

TEST(IsSafeEntryName, RefusesNamesThatLeaveTheFolderOrNameADevice) {
  // Fault caught: an entry written outside the target folder, or to a device or a stream.
  struct Case { const char* name; bool safe; };
  const Case cases[] = {
      {"Velkaro/", true},
      {"Velkaro/s/banben.ini", true},
      {"Velkaro/帮助.txt", true},
      {"a/..b", true},
      {"a/b..", true},
      {"...", true},
      {"CONSOLE.txt", true},
      {"COM0", true},
      {"LPT10", true},
      {"x.con", true},
      {TRAIL_5C "..", true},  // one character then two dots: no ".." part
      {"a/.hidden", true},
      {"a..b/c...d", true},
      {"CONFIG.SYS", true},
      {"LPT0.txt", true},
      {"a/CONSOLE", true},
      {"../x", false},
      {"..\\x", false},
      {"..", false},
      {"a/..", false},
      {"a/../../x", false},
      {"a\\..\\..\\x", false},
      {"/x", false},
      {"\\x", false},
      {"C:x", false},
      {"C:\\x", false},
      {"x:stream", false},
      {"C:/x", false},
      {"a/b:c", false},
      {"Aux.", false},
      {"PRN/x", false},
      {"lpt9.x.y", false},
      {"Velkaro/x.txt:$DATA", false},
      {"CON", false},
      {"con.txt", false},
      {"Velkaro/NUL", false},
      {"aux.tar.gz", false},
      {"Prn", false},
      {"PRN .txt", false},
      {"COM1", false},
      {"com9.log", false},
      {"LPT1/x", false},
      {"Velkaro/lpt9.txt", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSafeEntryName(c.name, IsGbkLeadByte), c.safe) << c.name;
  EXPECT_FALSE(IsSafeEntryName(nullptr, IsGbkLeadByte));
}

TEST(DecodingOf, OnlyPlainStoredAndDeflatedDataDecodes) {
  // Fault caught: an entry handed to minizip that it cannot decode: a method it copies raw
  // without a CRC check or does not know, or encrypted data it would read as plain.
  constexpr auto kDecodable = EntryDecoding::Decodable, kEncrypted = EntryDecoding::Encrypted,
                 kUnknownMethod = EntryDecoding::UnknownMethod;
  struct Case { std::uint16_t method, flags; EntryDecoding expected; };
  const Case cases[] = {
      {0, 0x0000, kDecodable},
      {8, 0x0000, kDecodable},
      {8, 0x0006, kDecodable},      // deflate's speed option bits
      {8, 0x0008, kDecodable},      // sizes in a data descriptor
      {0, 0x0800, kDecodable},      // UTF-8 name
      {1, 0x0000, kUnknownMethod},  // shrunk
      {9, 0x0000, kUnknownMethod},  // deflate64
      {12, 0x0000, kUnknownMethod}, // bzip2
      {14, 0x0000, kUnknownMethod}, // LZMA
      {0xFFFF, 0x0000, kUnknownMethod},
      {8, 0x0001, kEncrypted},
      {0, 0x0001, kEncrypted},
      {8, 0x0040, kEncrypted},      // strong encryption alone
      {8, 0x0041, kEncrypted},
      {99, 0x0001, kEncrypted},     // AES: encrypted wins over the unknown method
      {12, 0x0009, kEncrypted},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecodingOf(c.method, c.flags), c.expected) << "method " << c.method << ", flags " << std::hex << c.flags;
}

TEST(FolderPrefixes, WalksEveryFolderOutermostFirst) {
  // Fault caught: a parent left out, a trail byte 0x5C taken for a separator, a UNC share made.
  struct Case { const char* path; std::vector<std::string> expected; };
  const Case cases[] = {
      {"C:\\Apps\\New", {"C:\\", "C:\\Apps\\", "C:\\Apps\\New\\"}},
      {"C:\\Apps\\New\\", {"C:\\", "C:\\Apps\\", "C:\\Apps\\New\\"}},
      {"", {"\\"}},
      {"\\Velkaro\\", {"\\", "\\Velkaro\\"}},
      {"D:\\" TRAIL_5C "a", {"D:\\", "D:\\" TRAIL_5C "a\\"}},
      {"D:\\" TRAIL_5C, {"D:\\", "D:\\" TRAIL_5C "\\"}},
      {"rel\\dir", {"rel\\", "rel\\dir\\"}},
      {"\\\\server\\share\\a\\b", {"\\\\server\\share\\", "\\\\server\\share\\a\\", "\\\\server\\share\\a\\b\\"}},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderPrefixes(c.path, IsGbkLeadByte), c.expected) << c.path;
}

std::vector<unsigned char> Field(std::uint16_t tag, std::vector<unsigned char> data) {
  std::vector<unsigned char> field = {static_cast<unsigned char>(tag), static_cast<unsigned char>(tag >> 8),
                                      static_cast<unsigned char>(data.size()), static_cast<unsigned char>(data.size() >> 8)};
  field.insert(field.end(), data.begin(), data.end());
  return field;
}

TEST(ExtendedTimestamp, ReadsTheTimesTheFlagsAnnounce) {
  // Fault caught: times taken in the wrong order, read past the field, or from another field.
  const std::vector<unsigned char> t1 = {0x00, 0x00, 0x00, 0x55}, t2 = {0x01, 0x00, 0x00, 0x55},
                                   t3 = {0x02, 0x00, 0x00, 0x55};
  auto join = [](std::initializer_list<std::vector<unsigned char>> parts) {
    std::vector<unsigned char> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  struct Case {
    const char* what;
    std::vector<unsigned char> extra;
    bool write, access, creation;
  };
  const Case cases[] = {
      {"write only", Field(0x5455, join({{0x01}, t1})), true, false, false},
      {"all three", Field(0x5455, join({{0x07}, t1, t2, t3})), true, true, true},
      {"access and creation", Field(0x5455, join({{0x06}, t2, t3})), false, true, true},
      {"flags promise more than the field holds", Field(0x5455, join({{0x07}, t1})), true, false, false},
      {"after a Unicode Path field", join({Field(0x7075, {1, 0, 0, 0, 0, 'a'}), Field(0x5455, join({{0x01}, t1}))}), true, false, false},
      {"no UT field", Field(0x7075, {1, 0, 0, 0, 0, 'a'}), false, false, false},
      {"UT field cut short by the block", {0x55, 0x54, 0x09, 0x00, 0x01, 0x00}, false, false, false},
  };
  for (const Case& c : cases) {
    const UnixTimes times = ExtendedTimestamp(c.extra.data(), c.extra.size());
    EXPECT_EQ(times.hasWrite, c.write) << c.what;
    EXPECT_EQ(times.hasAccess, c.access) << c.what;
    EXPECT_EQ(times.hasCreation, c.creation) << c.what;
    if (times.hasWrite) EXPECT_EQ(times.write, 0x55000000) << c.what;
    if (times.hasAccess) EXPECT_EQ(times.access, 0x55000001) << c.what;
    if (times.hasCreation) EXPECT_EQ(times.creation, 0x55000002) << c.what;
  }
  const std::vector<unsigned char> largest = Field(0x5455, {0x01, 0xFF, 0xFF, 0xFF, 0x7F});
  EXPECT_EQ(ExtendedTimestamp(largest.data(), largest.size()).write, 0x7FFFFFFF);
  EXPECT_EQ(UnixTimeToFileTime(0), 116444736000000000ULL);
}
}  // namespace

TEST(StaysInsideFolder, TheResolvedPathMustLieBelowTheTarget) {
  struct Case { const char* folder; const char* path; bool inside; };
  const Case cases[] = {
      {"C:\\t", "C:\\t\\Velkaro\\Velkaro.exe", true},
      {"C:\\t\\", "C:\\t\\x", true},
      {"C:\\", "C:\\Velkaro", true},
      {"C:\\t", "C:\\t\\a\\..\\x", true},
      {"C:\\t", "C:\\t\\..\\x", false},           // folded out of the target
      {"C:\\t", "C:\\t\\a\\..\\..\\x", false},
      {"C:\\t", "C:\\tx\\y", false},                // a sibling that only shares the prefix
      {"C:\\t", "C:\\t", false},                      // the target itself is no entry
      {"C:\\t", "D:\\t\\x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(StaysInsideFolder(c.folder, c.path), c.inside) << c.folder << " " << c.path;
}
