// Extraction benchmark (run by bench/extract.sh, not by ctest).
//   extract_bench make <zip> <scale>     writes a product-like archive: at scale 1 about 11.5 MB of
//                                        program-like and text data, about 4 MB compressed
//   extract_bench run <zip> <folder>     extracts it as the ZIP component does; prints the time
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "zip/extract.h"
#include "../tests/support/zip_maker.h"

namespace {
// A fixed generator, so every run packs the same bytes.
struct Random {
  std::uint32_t state;
  std::uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
};

// Machine-code-like data: runs drawn from a small set of recurring snippets with varied operands,
// mixed with stretches of incompressible bytes (packed resources, tables).
// Tuned so that the product's two programs pack about as tightly as real ones (about 3 to 1).
constexpr std::uint32_t kRandomPercent = 6, kPaddingPercent = 12;

std::string ProgramLike(std::size_t size, std::uint32_t seed) {
  Random random{seed};
  std::vector<std::string> snippets(512);
  for (std::string& snippet : snippets) {
    snippet.resize(4 + random.Next() % 12);
    for (char& byte : snippet) byte = static_cast<char>(random.Next());
  }
  std::string data;
  data.reserve(size);
  while (data.size() < size) {
    const std::uint32_t kind = random.Next() % 100;
    if (kind < kRandomPercent) {
      for (int i = 0; i < 48; ++i) data += static_cast<char>(random.Next());
    } else if (kind < kRandomPercent + kPaddingPercent) {
      data.append(16 + random.Next() % 48, '\0');  // alignment padding
    } else {
      std::string snippet = snippets[random.Next() % (random.Next() % 8 == 0 ? 512 : 32)];
      snippet.back() = static_cast<char>(random.Next() % 4);  // an operand
      data += snippet;
    }
  }
  data.resize(size);
  return data;
}

std::string TextLike(std::size_t size, std::uint32_t seed) {
  static const char* const kWords[] = {"安装", "程序", "帮助", "版本", "文件", "窗口", "设置", "Velkaro",
                                       "option", "value", "path", "=", "1.0.3", "说明"};
  Random random{seed};
  std::string text;
  while (text.size() < size) {
    for (int words = 3 + random.Next() % 8; words > 0; --words) text += std::string(kWords[random.Next() % 14]) + " ";
    text += "\r\n";
  }
  text.resize(size);
  return text;
}

int Make(const char* zipPath, int scale) {
  std::vector<ZipMakerEntry> entries = {
      FolderEntry("Velkaro/"),
      FileEntry("Velkaro/bangzhu.txt", TextLike(571 * scale, 1), 0x80),
      FileEntry("Velkaro/g.exe", ProgramLike(3330048u * scale, 2), 0x80),
      FolderEntry("Velkaro/s/"),
      FileEntry("Velkaro/s/banben.ini", "[Velkaro]\r\nv=1.0\r\n", 0x80),
      FileEntry("Velkaro/s/m.txt", TextLike(3628 * scale, 3), 0x80),
      FileEntry("Velkaro/Velkaro.exe", ProgramLike(8118272u * scale, 4), 0x20),
  };
  const std::string archive = MakeZip(entries);
  if (!WriteWholeFile(zipPath, archive)) return 1;
  std::size_t uncompressed = 0;
  for (const ZipMakerEntry& entry : entries) uncompressed += entry.data.size();
  std::printf("archive %zu bytes, %zu bytes uncompressed\n", archive.size(), uncompressed);
  return 0;
}

int Run(const char* zipPath, const char* folder) {
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  const int result = ExtractArchive(zipPath, folder, [](int) { return true; });
  QueryPerformanceCounter(&end);
  std::printf("result %d, %.1f ms\n", result, 1000.0 * (end.QuadPart - start.QuadPart) / frequency.QuadPart);
  return result == 1 ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "make") == 0) return Make(argv[2], std::atoi(argv[3]));
  if (argc == 4 && std::strcmp(argv[1], "run") == 0) return Run(argv[2], argv[3]);
  std::fprintf(stderr, "usage: extract_bench make <zip> <scale> | run <zip> <folder>\n");
  return 2;
}
