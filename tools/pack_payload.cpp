// Packs the payload archive from the product's files with minizip's writer, entry for entry as
// the installer's archive table has it. Runs on the build host.
//   pack_payload OUT.zip BANGZHU.TXT G.EXE BANBEN.INI M.TXT VELKARO.EXE
#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "zip_layout.h"

namespace {
struct DosStamp {
  int year, month, day, hour, minute, second;
};

struct EntrySpec {
  const char* name;   // GBK; these happen to be ASCII, so the UTF-8 form is the same bytes
  int source;         // index of the file argument, -1 for a folder
  std::uint32_t externalAttributes;
  DosStamp stamp;
};

// The archive's table: order, names, attributes and DOS times (local times).
const EntrySpec kEntries[] = {
    {"Velkaro/", -1, 0x10, {2015, 8, 24, 3, 0, 54}},
    {"Velkaro/bangzhu.txt", 0, 0x80, {2015, 8, 23, 6, 48, 0}},
    {"Velkaro/g.exe", 1, 0x80, {2015, 8, 23, 6, 50, 8}},
    {"Velkaro/s/", -1, 0x10, {2015, 8, 23, 13, 57, 24}},
    {"Velkaro/s/banben.ini", 2, 0x80, {2015, 8, 11, 13, 42, 30}},
    {"Velkaro/s/m.txt", 3, 0x80, {2015, 8, 8, 15, 5, 26}},
    {"Velkaro/Velkaro.exe", 4, 0x20, {2015, 8, 24, 3, 0, 54}},
};
constexpr int kSourceCount = 5;
constexpr unsigned long kVersionMadeBy = 31;  // 3.1, host 0 (MS-DOS attributes)
constexpr std::uint16_t kFolderVersionNeeded = 10;

void Put16(std::vector<unsigned char>& out, unsigned value) {
  out.push_back(static_cast<unsigned char>(value));
  out.push_back(static_cast<unsigned char>(value >> 8));
}
void Put32(std::vector<unsigned char>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}
void Put64(std::vector<unsigned char>& out, std::uint64_t value) {
  Put32(out, static_cast<std::uint32_t>(value));
  Put32(out, static_cast<std::uint32_t>(value >> 32));
}

unsigned long DosDateTime(const DosStamp& s) {
  const unsigned long date = ((s.year - 1980) << 9) | (s.month << 5) | s.day;
  const unsigned long time = (s.hour << 11) | (s.minute << 5) | (s.second / 2);
  return (date << 16) | time;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(int year, int month, int day) {
  year -= month <= 2;
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

// The NTFS field's times are UTC; the DOS times are the packer's local time, taken here as
// China Standard Time (UTC+8), where the product's Chinese texts come from.
std::uint64_t NtfsTime(const DosStamp& s) {
  const long long unixSeconds = DaysFromCivil(s.year, s.month, s.day) * 86400 + s.hour * 3600 + s.minute * 60 +
                                (s.second / 2) * 2 - 8 * 3600;
  return static_cast<std::uint64_t>(unixSeconds + 11644473600LL) * 10000000ULL;
}

// Info-ZIP Unicode Path field ("up", 0x7075): version 1, CRC-32 of the stored name, UTF-8 name.
std::vector<unsigned char> UnicodePathField(const std::string& name) {
  std::vector<unsigned char> field;
  Put16(field, 0x7075);
  Put16(field, static_cast<unsigned>(1 + 4 + name.size()));
  field.push_back(1);
  Put32(field, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size()))));
  field.insert(field.end(), name.begin(), name.end());
  return field;
}

// NTFS field (0x000A): four reserved bytes, attribute 1 of 24 bytes: last write, last access, creation.
std::vector<unsigned char> NtfsField(std::uint64_t time) {
  std::vector<unsigned char> field;
  Put16(field, 0x000A);
  Put16(field, 32);
  Put32(field, 0);
  Put16(field, 1);
  Put16(field, 24);
  for (int i = 0; i < 3; ++i) Put64(field, time);
  return field;
}

bool ReadFile(const char* path, std::vector<unsigned char>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool AddEntry(zipFile archive, const EntrySpec& entry, const std::vector<unsigned char>& data) {
  zip_fileinfo info{};
  info.dosDate = DosDateTime(entry.stamp);
  info.external_fa = entry.externalAttributes;
  const std::vector<unsigned char> local = UnicodePathField(entry.name);
  std::vector<unsigned char> central = NtfsField(NtfsTime(entry.stamp));
  central.insert(central.end(), local.begin(), local.end());
  const bool folder = entry.source < 0;
  // Level 6: minizip marks levels 1, 2, 8 and 9 in the general-purpose flags, which stay 0.
  if (zipOpenNewFileInZip4_64(archive, entry.name, &info, local.data(), static_cast<uInt>(local.size()), central.data(),
                              static_cast<uInt>(central.size()), nullptr, folder ? 0 : Z_DEFLATED, folder ? 0 : 6, 0,
                              -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, kVersionMadeBy, 0, 0) != ZIP_OK)
    return false;
  if (!data.empty() && zipWriteInFileInZip(archive, data.data(), static_cast<unsigned>(data.size())) != ZIP_OK) return false;
  return zipCloseFileInZip(archive) == ZIP_OK;
}

void Patch16(std::vector<unsigned char>& bytes, std::size_t at, unsigned value) {
  bytes[at] = static_cast<unsigned char>(value);
  bytes[at + 1] = static_cast<unsigned char>(value >> 8);
}

// Two fields minizip's writer has no option for, set in place afterwards: it always says
// version 2.0 is needed (a stored folder needs only 1.0), and it flags entries that zlib took
// for text in the internal attributes, which stay 0.
bool FixWriterFields(std::vector<unsigned char>& bytes, std::string& error) {
  ZipLayout layout;
  if (!ReadZipLayout(bytes, layout, error)) return false;
  for (std::size_t i = 0; i < layout.central.size(); ++i) {
    Patch16(bytes, layout.central[i].offset + 36, 0);
    if (kEntries[i].source >= 0) continue;
    Patch16(bytes, layout.central[i].offset + 6, kFolderVersionNeeded);
    Patch16(bytes, layout.local[i].offset + 4, kFolderVersionNeeded);
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 + kSourceCount) {
    std::fprintf(stderr, "usage: pack_payload OUT.zip BANGZHU.TXT G.EXE BANBEN.INI M.TXT VELKARO.EXE\n");
    return 2;
  }
  const char* out = argv[1];
  std::vector<std::vector<unsigned char>> sources(kSourceCount);
  for (int i = 0; i < kSourceCount; ++i) {
    if (!ReadFile(argv[2 + i], sources[i])) {
      std::fprintf(stderr, "pack_payload: cannot read %s\n", argv[2 + i]);
      return 1;
    }
  }
  std::remove(out);
  zipFile archive = zipOpen(out, APPEND_STATUS_CREATE);
  if (!archive) {
    std::fprintf(stderr, "pack_payload: cannot create %s\n", out);
    return 1;
  }
  for (const EntrySpec& entry : kEntries) {
    static const std::vector<unsigned char> kNoData;
    if (!AddEntry(archive, entry, entry.source < 0 ? kNoData : sources[entry.source])) {
      std::fprintf(stderr, "pack_payload: cannot add %s\n", entry.name);
      zipClose(archive, nullptr);
      return 1;
    }
  }
  if (zipClose(archive, nullptr) != ZIP_OK) {
    std::fprintf(stderr, "pack_payload: cannot finish %s\n", out);
    return 1;
  }
  std::vector<unsigned char> bytes;
  std::string error;
  if (!ReadFile(out, bytes) || !FixWriterFields(bytes, error)) {
    std::fprintf(stderr, "pack_payload: cannot reread %s: %s\n", out, error.c_str());
    return 1;
  }
  std::ofstream rewrite(out, std::ios::binary | std::ios::trunc);
  rewrite.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return rewrite.good() ? 0 : 1;
}
