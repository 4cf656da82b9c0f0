#include "extract.h"

#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unzip.h>

#include "entry_decoding.h"
#include "entry_name.h"
#include "entry_path.h"
#include "entry_rules.h"
#include "owners.h"
#include "text.h"
#include "win32_io.h"

namespace {
// The open archive; closed once, on every way out.
class OpenArchive {
 public:
  explicit OpenArchive(const char* path) {
    zlib_filefunc_def calls = Win32ReadFunctions();
    archive_ = unzOpen2(path, &calls);
  }
  ~OpenArchive() { Close(); }
  OpenArchive(const OpenArchive&) = delete;
  OpenArchive& operator=(const OpenArchive&) = delete;
  unzFile Get() const { return archive_; }
  void Close() {
    if (archive_) unzClose(archive_);
    archive_ = nullptr;
  }

 private:
  unzFile archive_ = nullptr;
};

// The current entry's data stream, opened once its local header has been checked.
class OpenEntry {
 public:
  explicit OpenEntry(unzFile archive) : archive_(unzOpenCurrentFile(archive) == UNZ_OK ? archive : nullptr) {}
  ~OpenEntry() { Close(); }
  OpenEntry(const OpenEntry&) = delete;
  OpenEntry& operator=(const OpenEntry&) = delete;
  bool Valid() const { return archive_ != nullptr; }
  // minizip's CRC verdict comes only from here, and only when every byte was read.
  bool Close() { return archive_ ? unzCloseCurrentFile(std::exchange(archive_, nullptr)) == UNZ_OK : true; }

 private:
  unzFile archive_;
};

bool Exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

bool CreateFolderWithParents(const char* path) {
  for (const std::string& prefix : FolderPrefixes(path, IsAnsiLeadByte))
    if (!Exists(prefix.c_str()) && !CreateDirectoryA(prefix.c_str(), nullptr)) return false;
  return true;
}

// The ZIP archive test: a local header first, whose bytes 24 to 27 read as a number of at least 1.
bool LooksLikeArchive(const char* zipPath) {
  UniqueHandle file(CreateFileA(zipPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  unsigned char head[32];
  DWORD read = 0;
  if (!file.Valid() || !ReadFile(file.Get(), head, sizeof head, &read, nullptr) || read < sizeof head) return false;
  std::int32_t nameLengthAndSizeHigh;
  std::memcpy(&nameLengthAndSizeHigh, head + 24, 4);
  return std::memcmp(head, "PK\x03\x04", 4) == 0 && nameLengthAndSizeHigh >= 1;
}

struct EntryTimes {
  FILETIME creation{}, access{}, write{};
  bool hasCreation = false, hasAccess = false, hasWrite = false;
};

FILETIME ToFileTime(std::uint64_t ticks) {
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// DOS times are the packer's local times: made UTC as trusted extractors do; "UT" times win.
EntryTimes TimesOf(std::uint32_t dosDateTime, const std::vector<unsigned char>& localExtra) {
  EntryTimes times;
  FILETIME local;
  FILETIME utc;
  if (DosDateTimeToFileTime(HIWORD(dosDateTime), LOWORD(dosDateTime), &local) && LocalFileTimeToFileTime(&local, &utc)) {
    times.creation = times.access = times.write = utc;
    times.hasCreation = times.hasAccess = times.hasWrite = true;
  }
  const UnixTimes unix = ExtendedTimestamp(localExtra.data(), localExtra.size());
  if (unix.hasWrite) times.write = ToFileTime(UnixTimeToFileTime(unix.write)), times.hasWrite = true;
  if (unix.hasAccess) times.access = ToFileTime(UnixTimeToFileTime(unix.access)), times.hasAccess = true;
  if (unix.hasCreation) times.creation = ToFileTime(UnixTimeToFileTime(unix.creation)), times.hasCreation = true;
  return times;
}

std::vector<unsigned char> LocalExtraFields(unzFile archive) {
  const int size = unzGetLocalExtrafield(archive, nullptr, 0);
  std::vector<unsigned char> extra(size > 0 ? size : 0);
  if (!extra.empty() && unzGetLocalExtrafield(archive, extra.data(), static_cast<unsigned>(extra.size())) != size)
    extra.clear();
  return extra;
}

// Streams the open entry into a new file through one buffer. False leaves the file as far as it
// got, with the attributes it was created with.
bool WriteEntryFile(unzFile archive, OpenEntry& entry, const std::string& path, const unz_file_info& info,
                    const EntryTimes& times, std::vector<char>& buffer) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);  // lets a read-only earlier copy be replaced
  UniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                WindowsAttributes(info.external_fa), nullptr));
  if (!file.Valid()) return false;
  std::uint64_t total = 0;
  for (;;) {
    const int got = unzReadCurrentFile(archive, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (got < 0) return false;
    if (got == 0) break;
    DWORD written = 0;
    if (!WriteFile(file.Get(), buffer.data(), static_cast<DWORD>(got), &written, nullptr) ||
        written != static_cast<DWORD>(got))
      return false;
    total += static_cast<std::uint64_t>(got);
  }
  // minizip takes a deflate stream that ends early for a clean end: count the bytes ourselves.
  if (total != info.uncompressed_size || !entry.Close()) return false;
  if (GetFileType(file.Get()) == FILE_TYPE_DISK)
    SetFileTime(file.Get(), times.hasCreation ? &times.creation : nullptr, times.hasAccess ? &times.access : nullptr,
                times.hasWrite ? &times.write : nullptr);
  if (!file.Close()) return false;
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  return true;
}

enum class EntryOutcome { Done, Failed };


EntryOutcome ExtractCurrentEntry(unzFile archive, const char* targetFolder, std::vector<char>& buffer) {
  unz_file_info info;
  if (unzGetCurrentFileInfo(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return EntryOutcome::Failed;
  // Sized from the entry itself: minizip leaves a name that fills the buffer unterminated.
  std::vector<char> name(info.size_filename + 1, '\0');
  if (unzGetCurrentFileInfo(archive, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
    return EntryOutcome::Failed;
  // Refused before minizip opens it: built without bzip2 and crypt, it copies method 12 raw with no
  // CRC check and reads encrypted data as plain; other methods only its local-header check stops.
  if (DecodingOf(static_cast<std::uint16_t>(info.compression_method), static_cast<std::uint16_t>(info.flag)) !=
      EntryDecoding::Decodable)
    return EntryOutcome::Failed;
  OpenEntry entry(archive);  // checks the local header against the central record
  if (!entry.Valid()) return EntryOutcome::Failed;
  if (!IsSafeEntryName(name.data(), IsAnsiLeadByte)) return EntryOutcome::Failed;

  const std::string path = JoinEntryPath(targetFolder, name.data(), IsAnsiLeadByte);
  if (!StaysInsideFolder(targetFolder, path)) return EntryOutcome::Failed;
  if (IsFolderEntry(info.external_fa)) {
    // A folder gets neither the entry's attributes nor its times.
    if (!Exists(path.c_str()) && !CreateFolderWithParents(path.c_str())) return EntryOutcome::Failed;
    return EntryOutcome::Done;
  }
  const EntryTimes times = TimesOf(info.dosDate, LocalExtraFields(archive));
  return WriteEntryFile(archive, entry, path, info, times, buffer) ? EntryOutcome::Done : EntryOutcome::Failed;
}
}  // namespace

int ExtractArchive(const char* zipPath, const char* targetFolder, const ExtractProgress& progress) {
  if (!zipPath || !targetFolder) return -1;
  bool counted = false;
  std::unique_ptr<OpenArchive> archive;
  // Every failure raises the end event too: 100 once the entries were counted, else 0.
  auto fail = [&](int result) {
    progress(counted ? 100 : 0);
    if (archive) archive->Close();
    return result;
  };

  if (!Exists(zipPath)) return fail(-1);
  if (!Exists(targetFolder) && !CreateFolderWithParents(targetFolder)) return fail(0);
  if (!LooksLikeArchive(zipPath)) return fail(0);
  archive = std::make_unique<OpenArchive>(zipPath);
  if (!archive->Get()) return fail(0);
  unz_global_info global;
  if (unzGetGlobalInfo(archive->Get(), &global) != UNZ_OK) return fail(0);
  const std::uint32_t count = static_cast<std::uint32_t>(global.number_entry);
  counted = true;

  std::vector<char> buffer(kExtractChunkBytes);
  for (std::uint32_t index = 0; index < count; ++index) {
    // A central record that cannot be read is a damaged archive, not the end of it.
    const int moved = index == 0 ? unzGoToFirstFile(archive->Get()) : unzGoToNextFile(archive->Get());
    if (moved != UNZ_OK) return fail(0);
    if (ExtractCurrentEntry(archive->Get(), targetFolder, buffer) == EntryOutcome::Failed) return fail(0);
    if (!progress(ProgressPercent(index, count))) return 1;  // a stop is an outcome: no end event
  }
  progress(ProgressPercent(count, count));
  return 1;
}
