/*
 * Checks a payload archive's bytes against numbered rules and reports the first rule broken.
 * FirstBrokenRule first looks at the raw bytes at the start of the archive. It then parses the
 * archive with ReadZipLayout into central records and local headers that are paired by index, and
 * runs the layout checks in a fixed order. Each check returns an empty string on success, or the
 * rule's text followed by the offending entry. The data check runs last: it inflates or hashes
 * each entry from its local data offset and compares the size and CRC-32 with the central record.
 */
#include "payload_check.h"

#include <zlib.h>

#include <cstdio>
#include <set>

#include "../runtime/zip/entry_decoding.h"
#include "../runtime/zip/entry_name.h"
#include "zip_layout.h"

namespace {
// Either bit marks a folder. Bit 4 is the DOS directory attribute, and bit 30 is the Unix S_IFDIR
// mode bit (0x4000) moved into the high 16 bits of the external attributes.
constexpr std::uint32_t kDosDirectoryBit = 1u << 4, kUnixDirectoryBit = 1u << 30;
// The default target folder "C:\" joined with a name must stay below MAX_PATH with its terminator.
constexpr std::size_t kMaxPath = 260, kDefaultTargetLength = 3;
// Prefix shared by the local-header and data checks; when the layout cannot be parsed, the
// parser's error text is appended to it instead.
const std::string kReadable =
    "rule 0 (a readable ZIP archive whose local headers agree with their central records and whose entries decode "
    "to their declared sizes and CRC-32s): ";

// A record counts as a folder by its attributes alone, whatever its name ends with; CheckFolders
// separately refuses a name ending in "/" that lacks these bits.
bool IsFolder(const ZipCentralRecord& record) {
  return (record.externalAttributes & (kDosDirectoryBit | kUnixDirectoryBit)) != 0;
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// Accepts bytes 0x20 to 0x7F, and pairs made of a byte that IsGbkLeadByte accepts followed by a
// trail byte from 0x40 to 0xFE other than 0x7F. For example, "a\x81\x40" passes, while "a\x81"
// fails because no trail byte follows the lead byte.
bool IsGbk(const std::string& name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte < 0x80) {
      if (byte < 0x20) return false;
      continue;
    }
    if (!IsGbkLeadByte(byte) || i + 1 >= name.size()) return false;
    const auto trail = static_cast<unsigned char>(name[++i]);
    if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return false;
  }
  return true;
}

// Tag 0x0001 is the zip64 extended information field. An extra area that cannot be split counts as
// having no zip64 field.
bool HasZip64Field(const std::vector<unsigned char>& extra) {
  std::vector<ZipExtraField> fields;
  if (!SplitExtraFields(extra, fields)) return false;
  for (const ZipExtraField& field : fields)
    if (field.tag == 0x0001) return true;
  return false;
}

// ReadZipLayout reaches entries only through the end record and the offsets it holds, so it never
// checks that byte 0 begins a local header; this check does.
std::string CheckFirstHeader(const std::vector<unsigned char>& archive) {
  const std::string rule = "rule 1 (the archive begins with a local file header naming its entry in 1 to 32,767 bytes): ";
  if (archive.size() < 32 || ReadLittle32(archive.data()) != 0x04034B50) return rule + "no local file header at byte 0";
  const unsigned nameLength = ReadLittle16(&archive[26]);
  // The name length is an unsigned 16-bit field, so only 0 and the values from 32,768 to 65,535
  // fail here.
  if (nameLength < 1 || nameLength > 32767) return rule + "the first name is " + std::to_string(nameLength) + " bytes long";
  return "";
}

std::string CheckMethodsAndDisks(const ZipLayout& layout) {
  const std::string rule = "rule 4 (entries stored or deflated, not encrypted; one disk, no zip64): ";
  const ZipEndRecord& end = layout.end;
  // A single-file archive has every disk number at 0 and the same entry count for this disk as in
  // total.
  if (end.disk != 0 || end.centralDisk != 0 || end.entriesOnDisk != end.entries) return rule + "the archive spans disks";
  if (layout.hasZip64Locator) return rule + "the archive has a zip64 end record";
  for (std::size_t i = 0; i < layout.central.size(); ++i) {
    const ZipCentralRecord& record = layout.central[i];
    const ZipLocalHeader& local = layout.local[i];
    // The flags of both headers are ORed, so an encryption bit set in either one counts.
    switch (DecodingOf(record.method, record.flags | local.flags)) {
      case EntryDecoding::Decodable: break;
      case EntryDecoding::Encrypted: return rule + Quoted(record.name) + " is encrypted";
      case EntryDecoding::UnknownMethod: return rule + Quoted(record.name) + " uses method " + std::to_string(record.method);
    }
    if (record.diskStart != 0) return rule + Quoted(record.name) + " starts on another disk";
    // A 32-bit size or offset of 0xFFFFFFFF is the zip64 marker that sends readers to the zip64
    // field, so it is refused even when that field is absent.
    if (HasZip64Field(record.extra) || HasZip64Field(local.extra) || record.compressedSize == 0xFFFFFFFF ||
        record.uncompressedSize == 0xFFFFFFFF || record.localHeaderOffset == 0xFFFFFFFF)
      return rule + Quoted(record.name) + " has zip64 sizes";
  }
  return "";
}

// Pairs by index are reliable because ReadZipLayout appends each central record together with the
// local header it points to.
std::string CheckLocalHeaders(const ZipLayout& layout) {
  for (std::size_t i = 0; i < layout.central.size(); ++i) {
    const ZipCentralRecord& record = layout.central[i];
    const ZipLocalHeader& local = layout.local[i];
    // With flag bit 3 set, the local header may leave the CRC and sizes at zero and carry them in
    // a data descriptor after the data, so only the name and method are compared in that case.
    const bool sizesInDescriptor = (local.flags & 0x08) != 0;
    if (local.name != record.name || local.method != record.method ||
        (!sizesInDescriptor && (local.crc != record.crc || local.compressedSize != record.compressedSize ||
                                local.uncompressedSize != record.uncompressedSize)))
      return kReadable + "the local header of " + Quoted(record.name) + " disagrees with its central record";
  }
  return "";
}

// Each required name must appear with the right kind. A "Velkaro/Velkaro.exe" record that carries
// folder attributes does not count as the file.
std::string CheckRequiredEntries(const ZipLayout& layout) {
  const std::string rule = "rule 2 (the archive holds the folder \"Velkaro/\" and the files \"Velkaro/Velkaro.exe\" and \"Velkaro/bangzhu.txt\"): ";
  const struct { const char* name; bool folder; } required[] = {
      {"Velkaro/", true}, {"Velkaro/Velkaro.exe", false}, {"Velkaro/bangzhu.txt", false}};
  for (const auto& entry : required) {
    bool found = false;
    for (const ZipCentralRecord& record : layout.central)
      found = found || (record.name == entry.name && IsFolder(record) == entry.folder);
    if (!found) return rule + Quoted(entry.name) + (entry.folder ? " is missing or not a folder entry" : " is missing or not a file");
  }
  return "";
}

// Records are walked in central-directory order, so "before" means earlier in that order. For
// example, "Velkaro/s/m.txt" needs both "Velkaro/" and "Velkaro/s/" already in foldersSoFar. The
// loop stops when a slash is the last byte, so a folder entry never has to precede itself.
std::string CheckFolders(const ZipLayout& layout) {
  const std::string rule = "rule 3 (every folder has a folder entry of its own, before everything inside it): ";
  std::set<std::string> foldersSoFar;
  for (const ZipCentralRecord& record : layout.central) {
    const std::string& name = record.name;
    if (!name.empty() && name.back() == '/' && !IsFolder(record))
      return rule + Quoted(name) + " ends with \"/\" but its attributes do not flag it as a folder";
    // Every folder above the entry must already have had its entry. Names are GBK, whose trail
    // bytes never equal "/", so a byte search finds the separators.
    for (std::size_t slash = name.find('/'); slash != std::string::npos && slash + 1 < name.size();
         slash = name.find('/', slash + 1)) {
      const std::string folder = name.substr(0, slash + 1);
      if (!foldersSoFar.count(folder)) return rule + Quoted(name) + " comes before an entry of its folder " + Quoted(folder);
    }
    // A folder record whose name lacks the trailing slash is stored with one added, so entries
    // inside it still find it.
    if (IsFolder(record) && !name.empty()) foldersSoFar.insert(name.back() == '/' ? name : name + "/");
  }
  return "";
}

// Each name is tested in order: empty, then not GBK, then refused by IsSafeEntryName, then too
// long. Only the first failure is reported.
std::string CheckNames(const ZipLayout& layout) {
  const std::string rule = "rule 5 (names are GBK, relative, without \"..\" parts, shorter than 260 bytes and below MAX_PATH under \"C:\\\"): ";
  for (const ZipCentralRecord& record : layout.central) {
    const std::string& name = record.name;
    if (name.empty()) return rule + "an entry has an empty name";
    if (!IsGbk(name)) return rule + Quoted(name) + " is not GBK text";
    if (!IsSafeEntryName(name.c_str(), IsGbkLeadByte))
      return rule + Quoted(name) + " would leave the target folder or name a drive, a stream or a device";
    // Under "C:\", 3 bytes plus the name plus 1 terminator must not exceed 260. A name of 256
    // bytes passes (3 + 256 + 1 = 260), and a name of 257 bytes fails.
    if (name.size() >= kMaxPath || kDefaultTargetLength + name.size() + 1 > kMaxPath)
      return rule + Quoted(name) + " is " + std::to_string(name.size()) + " bytes long";
  }
  return "";
}

// What an entry's data decodes to, as far as the decoding got.
struct DecodedData {
  bool intact = true;      // a deflate stream ended cleanly, exactly at the compressed size
  std::uint64_t size = 0;  // bytes produced; decoding stops once past the declared size
  std::uint32_t crc = 0;
};

// Stored entries (method 0) use the compressed bytes as the data. Anything else is inflated as raw
// deflate, with negative window bits and no zlib header. crc32(0, nullptr, 0) gives zlib's
// starting CRC value.
DecodedData Decode(const ZipCentralRecord& record, const unsigned char* data) {
  DecodedData decoded;
  decoded.crc = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
  if (record.method == 0) {
    decoded.size = record.compressedSize;
    decoded.crc = static_cast<std::uint32_t>(crc32(decoded.crc, data, record.compressedSize));
    return decoded;
  }
  z_stream stream{};
  // If zlib cannot start, the entry is reported as damaged, with a size of 0.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return decoded.intact = false, decoded;
  stream.next_in = const_cast<unsigned char*>(data);  // zlib never writes through it
  stream.avail_in = record.compressedSize;
  // Streamed through one buffer; a stream that decodes to far more than it declares stops early.
  std::vector<unsigned char> buffer(16384);
  int status = Z_OK;
  // The loop ends at stream end, on an error, on Z_BUF_ERROR when no further progress is possible,
  // or once the count passes the declared size. For example, with 1000 bytes declared, a first
  // pass that produces 16384 bytes ends the loop.
  while (status == Z_OK && decoded.size <= record.uncompressedSize) {
    stream.next_out = buffer.data();
    stream.avail_out = static_cast<uInt>(buffer.size());
    status = inflate(&stream, Z_NO_FLUSH);
    const uInt produced = static_cast<uInt>(buffer.size()) - stream.avail_out;
    decoded.size += produced;
    decoded.crc = static_cast<std::uint32_t>(crc32(decoded.crc, buffer.data(), produced));
  }
  // The entry is intact only if zlib reached the stream end and used every compressed byte.
  // Leftover input means the deflate stream ended before its declared compressed size.
  decoded.intact = status == Z_STREAM_END && stream.avail_in == 0;
  inflateEnd(&stream);
  return decoded;
}

std::string Hex(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
  return text;
}

// Every entry decoded, as the installer will decode it, before a build may carry the archive.
std::string CheckEntryData(const std::vector<unsigned char>& archive, const ZipLayout& layout) {
  for (std::size_t i = 0; i < layout.central.size(); ++i) {
    const ZipCentralRecord& record = layout.central[i];
    // dataOffset follows the local header's own name and extra lengths. ReadZipLayout has already
    // checked that compressedSize bytes fit at that offset.
    const DecodedData decoded = Decode(record, archive.data() + layout.local[i].dataOffset);
    // The oversize test comes first, because decoding stopped early in that case and intact is
    // then false, which would hide the more specific message.
    if (decoded.size > record.uncompressedSize)
      return kReadable + Quoted(record.name) + " decodes to more than the " +
             std::to_string(record.uncompressedSize) + " bytes its records declare";
    if (!decoded.intact)
      return kReadable + "the deflate stream of " + Quoted(record.name) +
             " is damaged or does not end exactly at its compressed size";
    if (decoded.size != record.uncompressedSize)
      return kReadable + Quoted(record.name) + " decodes to " + std::to_string(decoded.size) + " bytes, not the " +
             std::to_string(record.uncompressedSize) + " its records declare";
    if (decoded.crc != record.crc)
      return kReadable + Quoted(record.name) + " decodes to CRC-32 " + Hex(decoded.crc) + ", not the " +
             Hex(record.crc) + " its records declare";
  }
  return "";
}
}  // namespace

std::string FirstBrokenRule(const std::vector<unsigned char>& archive) {
  if (std::string broken = CheckFirstHeader(archive); !broken.empty()) return broken;
  ZipLayout layout;
  std::string error;
  if (!ReadZipLayout(archive, layout, error)) return kReadable + error;
  // CheckLocalHeaders runs first, so a mismatched pair is reported as unreadable before any later
  // rule relies on the central fields alone.
  for (auto check : {CheckLocalHeaders, CheckMethodsAndDisks, CheckNames, CheckRequiredEntries, CheckFolders})
    if (std::string broken = check(layout); !broken.empty()) return broken;
  // Last, once the methods are known good: the costliest check, over every byte of data.
  return CheckEntryData(archive, layout);
}
