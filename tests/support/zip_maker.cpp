#include "zip_maker.h"

#include <windows.h>
#include <zlib.h>

namespace {
void Put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}
void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

std::string RawDeflate(const std::string& data) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}
}  // namespace

std::string MakeZip(const std::vector<ZipMakerEntry>& entries) {
  std::string archive, central;
  for (const ZipMakerEntry& entry : entries) {
    const std::string stored = entry.deflate ? RawDeflate(entry.data) : entry.data;
    std::uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), static_cast<uInt>(entry.data.size()));
    if (entry.wrongCrc) crc ^= 0x5A5A5A5A;
    const std::uint16_t method = entry.deflate ? 8 : 0;
    const std::uint32_t offset = static_cast<std::uint32_t>(archive.size());
    auto common = [&](std::string& out) {
      Put16(out, entry.deflate ? 20 : 10);  // version needed
      Put16(out, 0);                        // flags
      Put16(out, method);
      Put16(out, entry.dosTime);
      Put16(out, entry.dosDate);
      Put32(out, crc);
      Put32(out, static_cast<std::uint32_t>(stored.size()));
      Put32(out, static_cast<std::uint32_t>(entry.declaredSize >= 0 ? entry.declaredSize : entry.data.size()));
      Put16(out, static_cast<std::uint32_t>(entry.name.size()));
    };
    Put32(archive, 0x04034B50);
    common(archive);
    Put16(archive, static_cast<std::uint32_t>(entry.localExtra.size()));
    archive += entry.name + entry.localExtra + stored;

    Put32(central, 0x02014B50);
    Put16(central, 31);  // made by 3.1 on MS-DOS
    common(central);
    Put16(central, 0);  // extra
    Put16(central, 0);  // comment
    Put16(central, 0);  // disk
    Put16(central, 0);  // internal attributes
    Put32(central, entry.external);
    Put32(central, offset);
    central += entry.name;
  }
  const std::uint32_t centralOffset = static_cast<std::uint32_t>(archive.size());
  archive += central;
  Put32(archive, 0x06054B50);
  Put16(archive, 0);
  Put16(archive, 0);
  Put16(archive, static_cast<std::uint32_t>(entries.size()));
  Put16(archive, static_cast<std::uint32_t>(entries.size()));
  Put32(archive, static_cast<std::uint32_t>(central.size()));
  Put32(archive, centralOffset);
  Put16(archive, 0);
  return archive;
}

ZipMakerEntry FolderEntry(const std::string& name, std::uint32_t external) {
  ZipMakerEntry entry;
  entry.name = name;
  entry.deflate = false;
  entry.external = external;
  return entry;
}

ZipMakerEntry FileEntry(const std::string& name, const std::string& data, std::uint32_t external) {
  ZipMakerEntry entry;
  entry.name = name;
  entry.data = data;
  entry.external = external;
  return entry;
}

std::string ExtendedTimestampField(const std::int64_t* write, const std::int64_t* access, const std::int64_t* creation) {
  std::string data(1, static_cast<char>((write ? 1 : 0) | (access ? 2 : 0) | (creation ? 4 : 0)));
  for (const std::int64_t* time : {write, access, creation})
    if (time) Put32(data, static_cast<std::uint32_t>(*time));
  std::string field;
  Put16(field, 0x5455);
  Put16(field, static_cast<std::uint32_t>(data.size()));
  return field + data;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  return CloseHandle(file) && ok;
}

std::string ReadWholeFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "";
  std::string bytes;
  char chunk[65536];
  DWORD read = 0;
  while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) bytes.append(chunk, read);
  CloseHandle(file);
  return bytes;
}

void RemoveTree(const std::string& path) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    DeleteFileA(path.c_str());
    return;
  }
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name != "." && name != "..") RemoveTree(path + "\\" + name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(path.c_str());
}
