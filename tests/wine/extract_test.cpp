// ExtractArchive against real files under Wine: the carried payload and archives the tests make.
// Runs with TZ=Asia/Shanghai (see extract_tests.cmake), so local time and UTC differ by 8 hours.
#include <gtest/gtest.h>
#include <windows.h>
#include <unzip.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

#include "core_ops.h"
#include "payload.h"
#include "zip/entry_rules.h"
#include "zip/extract.h"
#include "../support/zip_maker.h"

namespace {
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Made normal after writing: neither read-only, hidden nor system (Wine adds "archive" to every file).
bool IsPlainFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         !(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY));
}

std::uint64_t Ticks(const FILETIME& time) { return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime; }

struct FileTimes {
  std::uint64_t creation = 0, access = 0, write = 0;
};
FileTimes TimesOf(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  FILETIME creation{}, access{}, write{};
  GetFileTime(file, &creation, &access, &write);
  CloseHandle(file);
  return {Ticks(creation), Ticks(access), Ticks(write)};
}

std::uint64_t UtcTicks(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
  SYSTEMTIME time{year, month, 0, day, hour, minute, second, 0};
  FILETIME result;
  SystemTimeToFileTime(&time, &result);
  return Ticks(result);
}

std::uint32_t Crc(const std::string& bytes) {
  return crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
}

// What a central directory lists, read with minizip apart from the code under test.
struct ListedEntry {
  std::string name;
  std::uint32_t crc, size, dosDate, external;
};
std::vector<ListedEntry> ListArchive(const std::string& path) {
  std::vector<ListedEntry> entries;
  unzFile archive = unzOpen(path.c_str());
  for (int at = archive ? unzGoToFirstFile(archive) : UNZ_BADZIPFILE; at == UNZ_OK; at = unzGoToNextFile(archive)) {
    unz_file_info info;
    char name[1024] = {};
    unzGetCurrentFileInfo(archive, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0);
    entries.push_back({name, static_cast<std::uint32_t>(info.crc), static_cast<std::uint32_t>(info.uncompressed_size),
                       static_cast<std::uint32_t>(info.dosDate), static_cast<std::uint32_t>(info.external_fa)});
  }
  if (archive) unzClose(archive);
  return entries;
}

std::string Backslashed(std::string name) {
  for (char& c : name)
    if (c == '/') c = '\\';
  return name;
}

class Extract : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    root_ = std::string(temp) + "extract_test_" + std::to_string(GetCurrentProcessId()) + "\\";
    RemoveTree(root_.substr(0, root_.size() - 1));
    ASSERT_TRUE(CreateDirectoryA(root_.c_str(), nullptr));
    payloadZip_ = root_ + "d.zip";
    ASSERT_TRUE(WriteBytesToFile(payloadZip_.c_str(), {&Payload()}));
  }
  void TearDown() override { RemoveTree(root_.substr(0, root_.size() - 1)); }

  // Runs the extraction, recording every progress event; the handler answers false at `stopAt`.
  int Run(const std::string& zip, const std::string& target, int stopAt = -1) {
    events_.clear();
    return ExtractArchive(zip.c_str(), target.c_str(), [this, stopAt](int percent) {
      events_.push_back(percent);
      return percent != stopAt;
    });
  }
  std::string MakeArchive(const std::string& name, const std::vector<ZipMakerEntry>& entries) {
    const std::string path = root_ + name;
    EXPECT_TRUE(WriteWholeFile(path, MakeZip(entries)));
    return path;
  }
  // Every entry of the payload in place under the target: kind, content, attributes, times.
  // `base` is the target folder with exactly one backslash after it.
  void ExpectPayloadInstalled(const std::string& base) {
    const std::vector<ListedEntry> entries = ListArchive(payloadZip_);
    ASSERT_EQ(entries.size(), 7u);
    for (const ListedEntry& entry : entries) {
      const std::string path = base + Backslashed(entry.name);
      SCOPED_TRACE(path);
      if (IsFolderEntry(entry.external)) {
        EXPECT_TRUE(IsFolder(path));
        continue;
      }
      const FileTimes times = TimesOf(path);  // before the read below moves the access time
      FILETIME local, utc;
      DosDateTimeToFileTime(HIWORD(entry.dosDate), LOWORD(entry.dosDate), &local);
      LocalFileTimeToFileTime(&local, &utc);
      EXPECT_EQ(times.write, Ticks(utc));
      EXPECT_EQ(times.access, Ticks(utc));
      const std::string content = ReadWholeFile(path);
      EXPECT_EQ(content.size(), entry.size);
      EXPECT_EQ(Crc(content), entry.crc);
      EXPECT_TRUE(IsPlainFile(path));
    }
  }

  std::string root_, payloadZip_;
  std::vector<int> events_;
};

const std::vector<int> kPayloadEvents = {0, 14, 28, 42, 57, 71, 85, 100};

TEST_F(Extract, PayloadLandsInAnyTargetFolder) {
  // Fault caught: a separator doubled or missed, parents not made, GBK paths mangled.
  struct Case { const char* target; const char* installedUnder; };
  const Case cases[] = {
      {"fresh", "fresh\\"},
      {"missing\\parents\\all\\the\\way", "missing\\parents\\all\\the\\way\\"},
      {"trailing backslash\\", "trailing backslash\\"},
      {"安装 目录", "安装 目录\\"},
      {"ends in \x95\x5c", "ends in \x95\x5c\\"},  // the last character's second byte is 0x5C
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(Run(payloadZip_, root_ + c.target), 1);
    EXPECT_EQ(events_, kPayloadEvents);
    ExpectPayloadInstalled(root_ + c.installedUnder);
  }
}

TEST_F(Extract, DosTimesAreLocalTimesMadeUtc) {
  // Fault caught: DOS times set as if they were UTC (Explorer would show them 8 hours off here).
  ASSERT_EQ(Run(payloadZip_, root_ + "t"), 1);
  EXPECT_EQ(TimesOf(root_ + "t\\Velkaro\\Velkaro.exe").write, UtcTicks(2015, 8, 23, 19, 0, 54));
  EXPECT_EQ(TimesOf(root_ + "t\\Velkaro\\s\\banben.ini").write, UtcTicks(2015, 8, 11, 5, 42, 30));
}

TEST_F(Extract, ReplacesAnEarlierInstallationAndKeepsForeignFiles) {
  // Fault caught: a read-only or hidden file of an earlier installation stopping the update.
  const std::string target = root_ + "over";
  ASSERT_EQ(Run(payloadZip_, target), 1);
  const std::string help = target + "\\Velkaro\\bangzhu.txt";
  ASSERT_TRUE(WriteWholeFile(help, "old help"));
  SetFileAttributesA(help.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
  ASSERT_TRUE(WriteWholeFile(target + "\\Velkaro\\mine.txt", "the user's"));
  EXPECT_EQ(Run(payloadZip_, target), 1);
  EXPECT_EQ(events_, kPayloadEvents);
  ExpectPayloadInstalled(target + "\\");
  EXPECT_EQ(ReadWholeFile(target + "\\Velkaro\\mine.txt"), "the user's");
}

TEST_F(Extract, MissingArchiveOrArgument) {
  // Fault caught: a missing archive reported as a failed (0) or good one, target made for nothing.
  EXPECT_EQ(Run(root_ + "absent.zip", root_ + "a"), -1);
  EXPECT_EQ(events_, std::vector<int>{0});
  EXPECT_FALSE(Exists(root_ + "a"));
  EXPECT_EQ(Run("", root_ + "b"), -1);
  EXPECT_EQ(events_, std::vector<int>{0});
  int raised = 0;
  EXPECT_EQ(ExtractArchive(nullptr, "x", [&](int) { return ++raised, true; }), -1);
  EXPECT_EQ(ExtractArchive(payloadZip_.c_str(), nullptr, [&](int) { return ++raised, true; }), -1);
  EXPECT_EQ(raised, 0) << "a missing argument raises no event";
}

TEST_F(Extract, UnusableArchivesFailAfterTheTargetFolderIsMade) {
  // Fault caught: a damaged archive reported as success, or the target folder not made first;
  // an entry that cannot be decoded handed to minizip anyway (bzip2 copied raw, encrypted data
  // written as if it were plain, another method left to minizip's local-header check alone).
  const std::string payload = ReadWholeFile(payloadZip_);
  std::string emptyName = MakeZip({FileEntry("a", "x")});
  emptyName[26] = 0;  // name length 0 and size below 65,536: fails the 32-byte test
  std::string lostCentral = MakeZip({FolderEntry("d/"), FileEntry("d/a", "a"), FileEntry("d/b", "b")});
  lostCentral[lostCentral.find("PK\x01\x02", lostCentral.find("PK\x01\x02") + 1) + 2] = 'X';
  std::string localDisagrees = MakeZip({FolderEntry("d/"), FileEntry("d/a", "a")});
  localDisagrees[localDisagrees.find("PK\x03\x04", 4) + 8] = 0;  // method 0 here, 8 in the central record
  // A good deflated entry, then one whose headers claim a method or flags the extraction cannot decode.
  auto undecodable = [](int method, std::uint16_t flags) {
    ZipMakerEntry second = FileEntry("b.txt", "second entry");
    second.declaredMethod = method;
    second.flags = flags;
    return MakeZip({FileEntry("a.txt", "first entry"), second});
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<int> events;
    const char* extracted = nullptr;     // a file that must be in place, finished
    const char* notExtracted = nullptr;  // a file that must not exist at all
  };
  const Case cases[] = {
      {"shorter than 32 bytes", "PK\x03\x04 short", {0}},
      {"no local header first", std::string(64, 'z'), {0}},
      {"empty first name", emptyName, {0}},
      {"truncated (no end record)", payload.substr(0, payload.size() / 2), {0}},
      {"second central record damaged", lostCentral, {0, 100}},
      {"local header disagrees with its central record", localDisagrees, {0, 100}},
      {"deflate64 entry", undecodable(9, 0), {0, 100}, "a.txt", "b.txt"},
      {"bzip2 entry", undecodable(12, 0), {0, 100}, "a.txt", "b.txt"},
      {"LZMA entry", undecodable(14, 0), {0, 100}, "a.txt", "b.txt"},
      {"encrypted entry", undecodable(-1, 0x0001), {0, 100}, "a.txt", "b.txt"},
      {"strongly encrypted entry", undecodable(-1, 0x0041), {0, 100}, "a.txt", "b.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string zip = root_ + "bad.zip";
    ASSERT_TRUE(WriteWholeFile(zip, c.bytes));
    const std::string target = root_ + "new\\parent\\target";
    EXPECT_EQ(Run(zip, target), 0);
    EXPECT_EQ(events_, c.events);
    EXPECT_TRUE(IsFolder(target));
    if (c.extracted) {
      EXPECT_TRUE(IsPlainFile(target + "\\" + c.extracted));
    }
    if (c.notExtracted) {
      EXPECT_FALSE(Exists(target + "\\" + c.notExtracted));
    }
    RemoveTree(root_ + "new");
  }
}

TEST_F(Extract, HostileNamesAreRefusedAndNothingLeavesTheTarget) {
  // Fault caught: an archive writing outside the folder the user chose (zip slip), or to a device.
  const char* names[] = {"../x", "..\\x", "/x", "\\x", "C:x", "a/../../x", "x:stream", "ok/CON", "nul.txt"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string zip = MakeArchive("hostile.zip", {FolderEntry("ok/"), FileEntry("ok/a.txt", "a"), FileEntry(name, "x")});
    const std::string target = root_ + "t";
    EXPECT_EQ(Run(zip, target), 0);
    EXPECT_EQ(events_, (std::vector<int>{0, 33, 100}));
    EXPECT_EQ(ReadWholeFile(target + "\\ok\\a.txt"), "a");
    EXPECT_FALSE(Exists(root_ + "x"));
    EXPECT_FALSE(Exists(target + "\\x"));
    EXPECT_FALSE(Exists("C:x"));
    RemoveTree(target);
  }
}

TEST_F(Extract, DataThatDoesNotCheckOutFailsTheEntry) {
  // Fault caught: a corrupt entry installed as if it were good (minizip reports a short deflate
  // stream as a clean end and leaves the CRC verdict to the close).
  ZipMakerEntry wrongCrc = FileEntry("d/a.txt", "payload bytes", 0x22);
  wrongCrc.wrongCrc = true;
  ZipMakerEntry shortStream = FileEntry("d/a.txt", "payload bytes", 0x22);
  shortStream.declaredSize = 100;
  for (const ZipMakerEntry& bad : {wrongCrc, shortStream}) {
    const std::string zip = MakeArchive("bad.zip", {FolderEntry("d/"), bad, FileEntry("d/b.txt", "b")});
    EXPECT_EQ(Run(zip, root_ + "t"), 0);
    EXPECT_EQ(events_, (std::vector<int>{0, 100}));
    // The failed file keeps what was written and the attributes it was created with.
    EXPECT_EQ(ReadWholeFile(root_ + "t\\d\\a.txt"), "payload bytes");
    EXPECT_EQ(GetFileAttributesA((root_ + "t\\d\\a.txt").c_str()),
              static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_FALSE(Exists(root_ + "t\\d\\b.txt"));
    RemoveTree(root_ + "t");
  }
}

TEST_F(Extract, AFileThatCannotBeWrittenStopsTheExtraction) {
  // Fault caught: a failed write reported as success, or entries after it still written.
  const std::string target = root_ + "busy";
  ASSERT_EQ(Run(payloadZip_, target), 1);
  RemoveTree(target + "\\Velkaro\\bangzhu.txt");
  RemoveTree(target + "\\Velkaro\\Velkaro.exe");
  {
    // Held open without sharing, as a running program holds its file.
    HANDLE held = CreateFileA((target + "\\Velkaro\\s\\m.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Run(payloadZip_, target), 0);
    CloseHandle(held);
  }
  EXPECT_EQ(events_, (std::vector<int>{0, 14, 28, 42, 57, 100}));
  EXPECT_TRUE(Exists(target + "\\Velkaro\\bangzhu.txt")) << "entries before the failure are in place";
  EXPECT_FALSE(Exists(target + "\\Velkaro\\Velkaro.exe")) << "entries after it are not";

  // A folder where a file should go.
  const std::string blocked = root_ + "blocked";
  ASSERT_TRUE(CreateDirectoryA(blocked.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((blocked + "\\Velkaro").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((blocked + "\\Velkaro\\g.exe").c_str(), nullptr));
  EXPECT_EQ(Run(payloadZip_, blocked), 0);
  EXPECT_EQ(events_, (std::vector<int>{0, 14, 100}));

  // A path beyond MAX_PATH: the ANSI calls cannot make it.
  const std::string zip = MakeArchive("long.zip", {FolderEntry("ok/"), FileEntry("ok/a.txt", "a"),
                                                   FileEntry("ok/" + std::string(250, 'n'), "x"), FileEntry("ok/z", "z")});
  EXPECT_EQ(Run(zip, root_ + "long"), 0);
  EXPECT_EQ(events_, (std::vector<int>{0, 25, 100}));
  EXPECT_EQ(ReadWholeFile(root_ + "long\\ok\\a.txt"), "a");
  EXPECT_FALSE(Exists(root_ + "long\\ok\\z"));

  // A target folder that cannot be made: its parent is a file.
  ASSERT_TRUE(WriteWholeFile(root_ + "file", "f"));
  EXPECT_EQ(Run(payloadZip_, root_ + "file\\sub"), 0);
  EXPECT_EQ(events_, std::vector<int>{0});
}

TEST_F(Extract, AHandlerThatAnswersFalseStopsAfterTheCurrentEntry) {
  // Fault caught: the stop ignored, reported as a failure, or followed by the end event.
  const std::string target = root_ + "stopped";
  EXPECT_EQ(Run(payloadZip_, target, 28), 1);
  EXPECT_EQ(events_, (std::vector<int>{0, 14, 28}));
  EXPECT_TRUE(Exists(target + "\\Velkaro\\g.exe"));
  EXPECT_FALSE(Exists(target + "\\Velkaro\\s"));
}

TEST_F(Extract, AttributesAndExtendedTimestampsReachTheDisk) {
  // Fault caught: the Unix directory bit ignored, files left read-only or hidden, "UT" times
  // ignored or taken in the wrong order.
  const std::int64_t write = 1400000000, access = 1300000000;
  ZipMakerEntry stamped = FileEntry("u/stamped.txt", "s", 0x81240000 | 0x02);  // read-only, hidden
  stamped.localExtra = ExtendedTimestampField(&write, &access, nullptr);
  const std::string zip = MakeArchive("unix.zip", {FolderEntry("u/", 0x41ED0000), stamped, FileEntry("u/plain.txt", "p", 0x27)});
  ASSERT_EQ(Run(zip, root_ + "t"), 1);
  EXPECT_TRUE(IsFolder(root_ + "t\\u"));
  const FileTimes times = TimesOf(root_ + "t\\u\\stamped.txt");
  for (const char* file : {"t\\u\\stamped.txt", "t\\u\\plain.txt"}) EXPECT_TRUE(IsPlainFile(root_ + file)) << file;
  EXPECT_EQ(ReadWholeFile(root_ + "t\\u\\stamped.txt"), "s") << "the data follows the local extra fields";
  EXPECT_EQ(times.write, UnixTimeToFileTime(write));
  EXPECT_EQ(times.access, UnixTimeToFileTime(access));
  // Wine keeps no creation time of its own, so the creation time is not checked here.
}
}  // namespace
