// Refuses a payload archive that breaks what the installer assumes of it. Runs on the build host.
//   check_payload ARCHIVE.zip
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "payload_check.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: check_payload ARCHIVE.zip\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "payload archive %s: cannot be read\n", argv[1]);
    return 1;
  }
  const std::vector<unsigned char> archive{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string broken = FirstBrokenRule(archive);
  if (!broken.empty()) {
    std::fprintf(stderr, "payload archive %s refused: it breaks %s\n", argv[1], broken.c_str());
    return 1;
  }
  return 0;
}
