/*
 * Builds a ZIP archive in memory, byte by byte. For each entry, a local header with its name,
 * local extra and data goes into the archive. A matching central-directory record builds up in a
 * second buffer. After the last entry, that buffer is appended and closed with an
 * end-of-central-directory record. Override fields in ZipMakerEntry let both headers claim a CRC,
 * size or method the data lacks.
 */
#include "zip_maker.h"

#include <windows.h>
#include <zlib.h>

namespace {
// Little-endian, low byte first: 0x1234 becomes 0x34, 0x12; bits above 16 are dropped.
void Put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}
void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Negative window bits give raw deflate with no zlib header or trailer, the form ZIP method 8
// holds. One Z_FINISH call is enough because the buffer is sized by deflateBound.
std::string RawDeflate(const std::string& data) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  // Cuts the bound-sized buffer down to the bytes actually produced.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}
}  // namespace

std::string MakeZip(const std::vector<ZipMakerEntry>& entries) {
  std::string archive, central;
  for (const ZipMakerEntry& entry : entries) {
    const std::string stored = entry.deflate ? RawDeflate(entry.data) : entry.data;
    // The CRC covers the uncompressed data, not the stored bytes.
    std::uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), static_cast<uInt>(entry.data.size()));
    // XOR with a non-zero constant always changes the value, so the claimed CRC never matches.
    if (entry.wrongCrc) crc ^= 0x5A5A5A5A;
    const std::uint16_t method =
        static_cast<std::uint16_t>(entry.declaredMethod >= 0 ? entry.declaredMethod : entry.deflate ? 8 : 0);
    // The offset is taken before the local header is written; the central record points back to
    // it.
    const std::uint32_t offset = static_cast<std::uint32_t>(archive.size());
    // Writes the fields that the local and central headers share, so the two always agree unless
    // an override changes both.
    auto common = [&](std::string& out) {
      Put16(out, entry.deflate ? 20 : 10);  // version needed
      Put16(out, entry.flags);
      Put16(out, method);
      Put16(out, entry.dosTime);
      Put16(out, entry.dosDate);
      Put32(out, crc);
      // The compressed size is the stored length, whichever method the headers claim.
      Put32(out, static_cast<std::uint32_t>(stored.size()));
      Put32(out, static_cast<std::uint32_t>(entry.declaredSize >= 0 ? entry.declaredSize : entry.data.size()));
      Put16(out, static_cast<std::uint32_t>(entry.name.size()));
    };
    Put32(archive, 0x04034B50);
    common(archive);
    // The local extra appears only here; the central record gives its extra length as 0.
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
  // The central directory begins right after the last entry's data.
  const std::uint32_t centralOffset = static_cast<std::uint32_t>(archive.size());
  archive += central;
  Put32(archive, 0x06054B50);
  // Both disk numbers are 0, then the entry count twice (this disk, total).
  Put16(archive, 0);
  Put16(archive, 0);
  Put16(archive, static_cast<std::uint32_t>(entries.size()));
  Put16(archive, static_cast<std::uint32_t>(entries.size()));
  Put32(archive, static_cast<std::uint32_t>(central.size()));
  Put32(archive, centralOffset);
  // Archive comment length 0.
  Put16(archive, 0);
  return archive;
}

ZipMakerEntry FolderEntry(const std::string& name, std::uint32_t external) {
  ZipMakerEntry entry;
  entry.name = name;
  // A folder is stored with no data, so both of its sizes are 0.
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
  // Flag bit 0 is write, bit 1 access, bit 2 creation; the times follow in that order, each cut to
  // 32 bits. With write and creation given, the flag is 5 and the data is 9 bytes.
  std::string data(1, static_cast<char>((write ? 1 : 0) | (access ? 2 : 0) | (creation ? 4 : 0)));
  for (const std::int64_t* time : {write, access, creation})
    if (time) Put32(data, static_cast<std::uint32_t>(*time));
  std::string field;
  Put16(field, 0x5455);
  // The length counts only the data after this 4-byte field header.
  Put16(field, static_cast<std::uint32_t>(data.size()));
  return field + data;
}

