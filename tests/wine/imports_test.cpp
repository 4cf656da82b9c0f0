// The product's program file as Windows meets it: a 32-bit GUI program for i386, and no link
// timestamp (two builds of one commit give the same bytes). Its imports: resources_test.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
TEST(ProductFile, IsA32BitGuiProgramForI386WithoutTimestamp) {
  std::ifstream file(VELKARO_PRODUCT_FILE, std::ios::binary);
  ASSERT_TRUE(file) << "no product: build the i686 preset first";
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const auto read = [&](std::size_t offset, auto& value) {
    ASSERT_LE(offset + sizeof value, bytes.size());
    std::memcpy(&value, bytes.data() + offset, sizeof value);
  };
  IMAGE_DOS_HEADER dos = {};
  read(0, dos);
  ASSERT_EQ(dos.e_magic, IMAGE_DOS_SIGNATURE);
  DWORD signature = 0;
  read(dos.e_lfanew, signature);
  ASSERT_EQ(signature, IMAGE_NT_SIGNATURE);
  IMAGE_FILE_HEADER header = {};
  read(dos.e_lfanew + 4, header);
  IMAGE_OPTIONAL_HEADER32 optional = {};
  read(dos.e_lfanew + 4 + sizeof header, optional);
  EXPECT_EQ(header.Machine, IMAGE_FILE_MACHINE_I386);
  EXPECT_TRUE(header.Characteristics & IMAGE_FILE_EXECUTABLE_IMAGE);
  EXPECT_FALSE(header.Characteristics & IMAGE_FILE_DLL);
  EXPECT_EQ(optional.Magic, IMAGE_NT_OPTIONAL_HDR32_MAGIC) << "not PE32";
  EXPECT_EQ(optional.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI) << "a console would open with the installer";
  EXPECT_EQ(header.TimeDateStamp, 0u) << "a link timestamp makes every build differ";
}
}  // namespace
