// What Explorer and the system read from the program file without running it: the icon, the
// version block, and the absence of an application manifest.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
constexpr WORD kChinesePrc = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);  // 2052

// Loads the program file once for the whole suite, only as data and image resources, so none of
// its code runs. Every test reads resources through the shared handle, and SetUp stops each test
// when the load failed.
class ProgramFile : public testing::Test {
 protected:
  // Google Test calls this once, before the first test of the suite; a failed load leaves module
  // null for SetUp to report.
  static void SetUpTestSuite() {
    module = LoadLibraryExW(VELKARO_PRODUCT_FILE, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  }
  // FreeLibrary is called only when the load produced a handle.
  static void TearDownTestSuite() {
    if (module) FreeLibrary(module);
  }
  void SetUp() override {
    ASSERT_NE(module, nullptr) << "cannot open the 32-bit program file; build the i686 preset first";
  }

  // Copies the bytes of one resource in exactly the given language. The result is empty when that
  // name, type and language do not match, and callers catch this through their size or emptiness
  // assertions.
  static std::vector<BYTE> Resource(LPCSTR type, LPCSTR name, WORD language) {
    HRSRC found = FindResourceExA(module, type, name, language);
    if (!found) return {};
    const BYTE* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    return {bytes, bytes + SizeofResource(module, found)};
  }

  static HMODULE module;
};
HMODULE ProgramFile::module = nullptr;

// Callback for EnumResourceNamesA, with the vector passed through the LONG_PTR argument. An
// integer id becomes "#" plus its decimal value, so id 1 gives "#1", while a string name is kept
// as it is. Returning TRUE lets the enumeration go on.
BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR names) {
  reinterpret_cast<std::vector<std::string>*>(names)->push_back(IS_INTRESOURCE(name) ? "#" + std::to_string(
      reinterpret_cast<ULONG_PTR>(name)) : std::string(name));
  return TRUE;
}

// Keeps only integer resource types, so named types never appear in the list; RT_MANIFEST is an
// integer type and therefore still shows up.
BOOL CALLBACK CollectType(HMODULE, LPSTR type, LONG_PTR types) {
  if (IS_INTRESOURCE(type)) reinterpret_cast<std::vector<ULONG_PTR>*>(types)->push_back(reinterpret_cast<ULONG_PTR>(type));
  return TRUE;
}

BOOL CALLBACK CollectLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR languages) {
  reinterpret_cast<std::vector<WORD>*>(languages)->push_back(language);
  return TRUE;
}

#pragma pack(push, 2)
// One entry of an RT_GROUP_ICON directory, which follows a 6-byte header of reserved, type and
// count words. Packing by 2 makes the entry 14 bytes with no padding before id, matching the
// stored layout.
struct IconGroupEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

TEST_F(ProgramFile, DefaultIconIsTheFirstIconGroupWithOneOpaque32BitImage) {
  std::vector<std::string> groups;
  EnumResourceNamesA(module, RT_GROUP_ICON, CollectName, reinterpret_cast<LONG_PTR>(&groups));
  ASSERT_FALSE(groups.empty());
  EXPECT_EQ(groups.front(), "DEFAULT_ICON") << "Explorer shows the first icon group";

  // Only the language-neutral copy is read; a group filed under another language yields an empty
  // vector here.
  const std::vector<BYTE> group = Resource(RT_GROUP_ICON, "DEFAULT_ICON", MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
  // 6 header bytes plus one 14-byte entry gives at least 20 bytes.
  ASSERT_GE(group.size(), 6 + sizeof(IconGroupEntry)) << "no language-neutral DEFAULT_ICON";
  WORD count;
  // The count is the third word of the header, at byte offset 4.
  std::memcpy(&count, &group[4], sizeof count);
  ASSERT_EQ(count, 1) << "one image only";
  IconGroupEntry entry;
  std::memcpy(&entry, &group[6], sizeof entry);
  EXPECT_EQ(entry.width, 32);
  EXPECT_EQ(entry.height, 32);
  EXPECT_EQ(entry.bitCount, 32);

  // entry.id names the RT_ICON resource holding the image, whose data starts with a
  // BITMAPINFOHEADER and then the pixels.
  const std::vector<BYTE> image = Resource(RT_ICON, MAKEINTRESOURCEA(entry.id), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
  // 40 header bytes plus 32 × 32 pixels × 4 bytes gives at least 4136 bytes.
  ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER) + 32 * 32 * 4);
  BITMAPINFOHEADER header;
  std::memcpy(&header, image.data(), sizeof header);
  EXPECT_EQ(header.biBitCount, 32);
  // Bottom-up BGRA rows: every pixel opaque, the blue of the square at the corners.
  const BYTE* pixels = image.data() + header.biSize;
  // The fourth byte of each 4-byte pixel is its alpha.
  for (int i = 0; i < 32 * 32; ++i) ASSERT_EQ(pixels[i * 4 + 3], 255) << "pixel " << i << " is not opaque";
  // Indices 0 and 31 end the first stored row, and 992 and 1023 end the last, so these are the
  // four corners whichever way the rows run.
  for (const int corner : {0, 31, 31 * 32, 32 * 32 - 1}) {
    EXPECT_EQ(pixels[corner * 4 + 0], 230) << "corner " << corner;
    EXPECT_EQ(pixels[corner * 4 + 1], 162) << "corner " << corner;
    EXPECT_EQ(pixels[corner * 4 + 2], 1) << "corner " << corner;
  }
  // TRUE asks for an icon rather than a cursor, and 0x00030000 is the format version this API
  // expects for icon resources.
  HICON icon = CreateIconFromResourceEx(const_cast<BYTE*>(image.data()), static_cast<DWORD>(image.size()), TRUE,
                                        0x00030000, 32, 32, LR_DEFAULTCOLOR);
  EXPECT_NE(icon, nullptr) << "the system cannot make an icon of it";
  if (icon) DestroyIcon(icon);
}

TEST_F(ProgramFile, CarriesNoApplicationManifest) {
  // mingw links a default manifest where its default-manifest object is installed.
  std::vector<ULONG_PTR> types;
  EnumResourceTypesA(module, CollectType, reinterpret_cast<LONG_PTR>(&types));
  // An empty list would let the loop below pass without checking anything.
  EXPECT_FALSE(types.empty());
  for (const ULONG_PTR type : types) EXPECT_NE(type, reinterpret_cast<ULONG_PTR>(RT_MANIFEST));
}

// The names of the children of a version block node, in file order.
std::vector<std::wstring> ChildKeys(const BYTE* node) {
  // Rounds an offset up to a multiple of 4. For example, the key "VS_VERSION_INFO" ends at 6 + 16
  // × 2 = 38, which aligns to 40; its 52-byte value then ends at 92.
  const auto align = [](std::size_t offset) { return (offset + 3) & ~std::size_t(3); };
  WORD length, valueLength, type;
  std::memcpy(&length, node, 2);
  std::memcpy(&valueLength, node + 2, 2);
  std::memcpy(&type, node + 4, 2);
  const wchar_t* key = reinterpret_cast<const wchar_t*>(node + 6);
  std::size_t offset = align(6 + (std::wcslen(key) + 1) * 2);
  // Type 1 marks a text value whose length counts UTF-16 characters, so it is doubled into bytes;
  // type 0 counts bytes already.
  offset = align(offset + valueLength * (type == 1 ? 2 : 1));
  std::vector<std::wstring> keys;
  // The walk stops once fewer than a child's 6-byte header remain inside the node. A zero child
  // length ends it too, so the offset always advances.
  while (offset + 6 < length) {
    WORD childLength;
    std::memcpy(&childLength, node + offset, 2);
    if (childLength == 0) break;
    keys.emplace_back(reinterpret_cast<const wchar_t*>(node + offset + 6));
    offset = align(offset + childLength);
  }
  return keys;
}

// Walks the children the same way ChildKeys does and returns the node whose key matches exactly.
// It returns null when no child matches or the walk meets a zero length.
const BYTE* Child(const BYTE* node, const std::wstring& wanted) {
  const auto align = [](std::size_t offset) { return (offset + 3) & ~std::size_t(3); };
  WORD length, valueLength, type;
  std::memcpy(&length, node, 2);
  std::memcpy(&valueLength, node + 2, 2);
  std::memcpy(&type, node + 4, 2);
  std::size_t offset = align(6 + (std::wcslen(reinterpret_cast<const wchar_t*>(node + 6)) + 1) * 2);
  offset = align(offset + valueLength * (type == 1 ? 2 : 1));
  while (offset + 6 < length) {
    WORD childLength;
    std::memcpy(&childLength, node + offset, 2);
    if (childLength == 0) return nullptr;
    if (wanted == reinterpret_cast<const wchar_t*>(node + offset + 6)) return node + offset;
    offset = align(offset + childLength);
  }
  return nullptr;
}

TEST_F(ProgramFile, VersionBlockIsResourceOneInChinesePrc) {
  std::vector<WORD> languages;
  // Only resource 1 is asked for here; the name check below proves that no other version block
  // exists.
  EnumResourceLanguagesA(module, RT_VERSION, MAKEINTRESOURCEA(1), CollectLanguage, reinterpret_cast<LONG_PTR>(&languages));
  EXPECT_EQ(languages, std::vector<WORD>{kChinesePrc});
  std::vector<std::string> names;
  EnumResourceNamesA(module, RT_VERSION, CollectName, reinterpret_cast<LONG_PTR>(&names));
  EXPECT_EQ(names, std::vector<std::string>{"#1"}) << "one version block";
}

TEST_F(ProgramFile, VersionBlockReadsAsExplorerShowsIt) {
  const std::vector<BYTE> block = Resource(RT_VERSION, MAKEINTRESOURCEA(1), kChinesePrc);
  ASSERT_FALSE(block.empty());

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT size = 0;
  // The path "\\" yields the fixed VS_FIXEDFILEINFO part.
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // The high word is the major version and the low word the minor, so 0x00010000 reads 1.0.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u) << "file version 1.0.0.0";
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u) << "product version 1.0.0.0";
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);
  EXPECT_EQ(fixed->dwFileFlagsMask, 0u);
  EXPECT_EQ(fixed->dwFileFlags, 0u);
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_EQ(fixed->dwFileSubtype, 0u);
  EXPECT_EQ(fixed->dwFileDateMS, 0u);
  EXPECT_EQ(fixed->dwFileDateLS, 0u);

  WORD* translation = nullptr;
  // The translation value is pairs of a language word and a code-page word, so 4 bytes is exactly
  // one pair. 0x0804 and 1200 (0x04B0) together spell the table key 080404B0 used below.
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &size));
  ASSERT_EQ(size, 4u) << "exactly one translation";
  EXPECT_EQ(translation[0], 0x0804);
  EXPECT_EQ(translation[1], 1200);

  struct Entry {
    const wchar_t* name;
    const wchar_t* value;  // null: present, its text is ours to choose
  };
  const Entry entries[] = {
      {L"FileVersion", L"1.0.0.0"},         {L"FileDescription", L"Velkaro安装程序"},
      {L"ProductName", L"Velkaro安装程序"}, {L"ProductVersion", L"1.0.0.0"},
      {L"CompanyName", nullptr},            {L"LegalCopyright", nullptr},
      {L"Comments", nullptr},
  };
  // Every listed entry must exist; a null expected value only requires non-empty text.
  for (const Entry& entry : entries) {
    wchar_t* value = nullptr;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\080404B0\\") + entry.name;
    ASSERT_TRUE(VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &size))
        << "missing " << testing::PrintToString(std::wstring(entry.name));
    if (entry.value) EXPECT_EQ(std::wstring(value), entry.value);
    else EXPECT_GT(std::wcslen(value), 0u);
  }

  // Tools that list the string table show its entries in file order.
  const BYTE* strings = Child(block.data(), L"StringFileInfo");
  ASSERT_NE(strings, nullptr);
  EXPECT_EQ(ChildKeys(strings), std::vector<std::wstring>{L"080404B0"}) << "one string table";
  const BYTE* table = Child(strings, L"080404B0");
  ASSERT_NE(table, nullptr);
  std::vector<std::wstring> order;
  // The expected order is the order of the entries array.
  for (const Entry& entry : entries) order.emplace_back(entry.name);
  EXPECT_EQ(ChildKeys(table), order);
}
// The DLL names in the program file's import table, lower case.
std::vector<std::string> ImportedDlls(const std::wstring& path) {
  // Reads the whole file into memory. bytes.at throws on any offset past the end, so a short or
  // odd file fails the test instead of being read beyond its end.
  std::ifstream file(path.c_str(), std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const auto read = [&](std::size_t offset, auto& value) { std::memcpy(&value, &bytes.at(offset), sizeof value); };
  LONG headers;
  read(offsetof(IMAGE_DOS_HEADER, e_lfanew), headers);
  IMAGE_FILE_HEADER fileHeader;
  // The file header follows the 4-byte PE signature found at e_lfanew.
  read(headers + 4, fileHeader);
  const std::size_t optional = headers + 4 + sizeof fileHeader;
  IMAGE_OPTIONAL_HEADER32 optionalHeader;  // the program is 32-bit
  read(optional, optionalHeader);
  // Section headers follow the optional header, whose length comes from the file header and not
  // from sizeof.
  std::vector<IMAGE_SECTION_HEADER> sections(fileHeader.NumberOfSections);
  for (std::size_t i = 0; i < sections.size(); ++i)
    read(optional + fileHeader.SizeOfOptionalHeader + i * sizeof(IMAGE_SECTION_HEADER), sections[i]);
  // Maps an RVA to a file offset through the section whose raw data contains it. For example, RVA
  // 0x3010 in a section at 0x3000 with raw data at 0x1400 gives 0x1410.
  const auto fileOffset = [&](DWORD rva) -> std::size_t {
    for (const IMAGE_SECTION_HEADER& section : sections)
      if (rva >= section.VirtualAddress && rva < section.VirtualAddress + section.SizeOfRawData)
        return rva - section.VirtualAddress + section.PointerToRawData;
    throw std::runtime_error("import table outside every section");
  };
  std::vector<std::string> names;
  const DWORD imports = optionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  // The descriptors form an array that ends with an empty entry, which is recognised here by a
  // zero Name.
  for (std::size_t at = fileOffset(imports);; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    IMAGE_IMPORT_DESCRIPTOR descriptor;
    read(at, descriptor);
    if (descriptor.Name == 0) break;
    std::string name(&bytes.at(fileOffset(descriptor.Name)));
    // Lower-cased so that the comparison with the known list ignores case.
    std::transform(name.begin(), name.end(), name.begin(), [](char c) { return char(std::tolower(c)); });
    names.push_back(name);
  }
  return names;
}

// Every imported DLL must appear in the known list, and at least one import must exist.
TEST_F(ProgramFile, ImportsOnlyDllsWindowsTakesFromItsOwnFolder) {
  // Windows resolves these from its known DLLs, whatever lies beside the program; gdiplus.dll and
  // comctl32.dll are not among them, so a copy planted in a download folder would be loaded instead.
  const std::vector<std::string> known = {"kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "ole32.dll",
                                          "oleaut32.dll", "shell32.dll", "shlwapi.dll", "comdlg32.dll", "msvcrt.dll"};
  const std::vector<std::string> imported = ImportedDlls(VELKARO_PRODUCT_FILE);
  EXPECT_FALSE(imported.empty());
  for (const std::string& name : imported)
    EXPECT_NE(std::find(known.begin(), known.end(), name), known.end()) << "imports " << name;
}
}  // namespace
