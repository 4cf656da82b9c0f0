/*
 * Parses a ZIP archive held in memory into a ZipLayout. It finds the end record first, then reads
 * each central record in directory order together with the local header that record points to,
 * storing both at the same index in layout.central and layout.local. Every read is bounds-checked
 * with Fits before any bytes are touched. The first failure returns false with a sentence in
 * error, leaving only the partial results gathered so far, since the layout is reset on entry.
 */
#include "zip_layout.h"

namespace {
constexpr std::uint32_t kLocalSignature = 0x04034B50, kCentralSignature = 0x02014B50, kEndSignature = 0x06054B50,
                        kZip64LocatorSignature = 0x07064B50;
// These are the fixed sizes of each record, before its variable-length name, extra and comment
// parts.
constexpr std::size_t kLocalSize = 30, kCentralSize = 46, kEndSize = 22, kZip64LocatorSize = 20;

// The test is written as a subtraction rather than offset + size, so a huge size cannot wrap
// around and appear to fit. An offset equal to the vector's size fits only when the size is 0.
bool Fits(const std::vector<unsigned char>& bytes, std::size_t offset, std::size_t size) {
  return offset <= bytes.size() && size <= bytes.size() - offset;
}
}  // namespace

// Bytes are read least significant first, the order in which ZIP stores every integer.
std::uint16_t ReadLittle16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t ReadLittle32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Each field is a 2-byte tag, a 2-byte length, then that many bytes. For example, 01 00 04 00
// followed by four bytes gives one field with tag 1 and a 4-byte body. A header or body that runs
// past the end fails the whole split, leaving the fields read before it.
bool SplitExtraFields(const std::vector<unsigned char>& extra, std::vector<ZipExtraField>& fields) {
  fields.clear();
  std::size_t at = 0;
  while (at < extra.size()) {
    if (!Fits(extra, at, 4)) return false;
    const std::size_t length = ReadLittle16(&extra[at + 2]);
    if (!Fits(extra, at + 4, length)) return false;
    fields.push_back({ReadLittle16(&extra[at]), {extra.begin() + at + 4, extra.begin() + at + 4 + length}});
    at += 4 + length;
  }
  return true;
}

bool ReadZipLayout(const std::vector<unsigned char>& bytes, ZipLayout& layout, std::string& error) {
  layout = ZipLayout{};
  // The end record is the last one whose comment reaches exactly to the end of the file.
  bool found = false;
  // The scan starts one past the last offset where a 22-byte record fits and walks backwards.
  // Because at-- > 0 tests before it decrements, offset 0 is still tried and the unsigned counter
  // never wraps. A file shorter than 22 bytes skips the loop.
  for (std::size_t at = bytes.size() >= kEndSize ? bytes.size() - kEndSize + 1 : 0; at-- > 0;) {
    // The comment length is 16 bits, so no end record can start more than 22 + 65,535 bytes before
    // the end of the file.
    if (bytes.size() - at > kEndSize + 0xFFFF) break;
    if (ReadLittle32(&bytes[at]) == kEndSignature && at + kEndSize + ReadLittle16(&bytes[at + 20]) == bytes.size()) {
      layout.end.offset = at;
      found = true;
      break;
    }
  }
  if (!found) return error = "no end-of-central-directory record", false;
  const unsigned char* e = &bytes[layout.end.offset];
  layout.end.disk = ReadLittle16(e + 4);
  layout.end.centralDisk = ReadLittle16(e + 6);
  layout.end.entriesOnDisk = ReadLittle16(e + 8);
  layout.end.entries = ReadLittle16(e + 10);
  layout.end.centralSize = ReadLittle32(e + 12);
  layout.end.centralOffset = ReadLittle32(e + 16);
  layout.end.commentLength = ReadLittle16(e + 20);
  // A zip64 locator sits directly before the end record. Its presence is only noted here, for rule
  // 4 to refuse.
  layout.hasZip64Locator = layout.end.offset >= kZip64LocatorSize &&
                           ReadLittle32(&bytes[layout.end.offset - kZip64LocatorSize]) == kZip64LocatorSignature;
  // The central directory must lie inside the file and end no later than where the end record
  // starts.
  if (!Fits(bytes, layout.end.centralOffset, layout.end.centralSize) ||
      layout.end.centralOffset + static_cast<std::size_t>(layout.end.centralSize) > layout.end.offset)
    return error = "the central directory lies outside the file", false;

  std::size_t at = layout.end.centralOffset;
  // Records are read one after another from centralOffset, as many as the end record's total
  // count, and each one advances at by its full length.
  for (unsigned i = 0; i < layout.end.entries; ++i) {
    if (!Fits(bytes, at, kCentralSize) || ReadLittle32(&bytes[at]) != kCentralSignature)
      return error = "central record " + std::to_string(i) + " is missing or damaged", false;
    const unsigned char* c = &bytes[at];
    ZipCentralRecord record;
    record.offset = at;
    record.versionMadeBy = ReadLittle16(c + 4);
    record.versionNeeded = ReadLittle16(c + 6);
    record.flags = ReadLittle16(c + 8);
    record.method = ReadLittle16(c + 10);
    record.dosTime = ReadLittle16(c + 12);
    record.dosDate = ReadLittle16(c + 14);
    record.crc = ReadLittle32(c + 16);
    record.compressedSize = ReadLittle32(c + 20);
    record.uncompressedSize = ReadLittle32(c + 24);
    const std::size_t nameLength = ReadLittle16(c + 28), extraLength = ReadLittle16(c + 30), commentLength = ReadLittle16(c + 32);
    record.diskStart = ReadLittle16(c + 34);
    record.internalAttributes = ReadLittle16(c + 36);
    record.externalAttributes = ReadLittle32(c + 38);
    record.localHeaderOffset = ReadLittle32(c + 42);
    // The name, extra and comment lengths are bounds-checked together before any of them is
    // copied.
    if (!Fits(bytes, at + kCentralSize, nameLength + extraLength + commentLength))
      return error = "central record " + std::to_string(i) + " runs past the file", false;
    const auto* variable = c + kCentralSize;
    record.name.assign(reinterpret_cast<const char*>(variable), nameLength);
    record.extra.assign(variable + nameLength, variable + nameLength + extraLength);
    record.comment.assign(reinterpret_cast<const char*>(variable + nameLength + extraLength), commentLength);
    at += kCentralSize + nameLength + extraLength + commentLength;

    // Each record's own offset locates its local header, so local headers need not be contiguous
    // or in directory order.
    const std::size_t l = record.localHeaderOffset;
    if (!Fits(bytes, l, kLocalSize) || ReadLittle32(&bytes[l]) != kLocalSignature)
      return error = "the local header of \"" + record.name + "\" is missing or damaged", false;
    ZipLocalHeader header;
    header.offset = l;
    header.versionNeeded = ReadLittle16(&bytes[l + 4]);
    header.flags = ReadLittle16(&bytes[l + 6]);
    header.method = ReadLittle16(&bytes[l + 8]);
    header.dosTime = ReadLittle16(&bytes[l + 10]);
    header.dosDate = ReadLittle16(&bytes[l + 12]);
    header.crc = ReadLittle32(&bytes[l + 14]);
    header.compressedSize = ReadLittle32(&bytes[l + 18]);
    header.uncompressedSize = ReadLittle32(&bytes[l + 22]);
    const std::size_t localName = ReadLittle16(&bytes[l + 26]), localExtra = ReadLittle16(&bytes[l + 28]);
    if (!Fits(bytes, l + kLocalSize, localName + localExtra))
      return error = "the local header of \"" + record.name + "\" runs past the file", false;
    header.name.assign(reinterpret_cast<const char*>(&bytes[l + kLocalSize]), localName);
    header.extra.assign(bytes.begin() + l + kLocalSize + localName, bytes.begin() + l + kLocalSize + localName + localExtra);
    header.dataOffset = l + kLocalSize + localName + localExtra;
    // The central compressed size bounds the data, because the local sizes may be zero when flag
    // bit 3 is set.
    if (!Fits(bytes, header.dataOffset, record.compressedSize))
      return error = "the data of \"" + record.name + "\" runs past the file", false;
    layout.central.push_back(std::move(record));
    layout.local.push_back(std::move(header));
  }
  // The records read must fill exactly the declared directory size; either extra bytes or a
  // shortfall fails.
  if (at != static_cast<std::size_t>(layout.end.centralOffset) + layout.end.centralSize)
    return error = "the central directory's size does not match its records", false;
  return true;
}
