// WriteBytesToFile against real files under Wine, with the payload the program carries.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "core_ops.h"
#include "payload.h"
#include "../support/zip_maker.h"

namespace {
// A byte array laid out as the run time keeps one: the two counts, then the elements.
template <std::size_t N>
struct Bytes {
  ByteArray header;
  char elements[N];
};
template <std::size_t N>
Bytes<N - 1> MakeBytes(const char (&text)[N]) {
  Bytes<N - 1> bytes{{1, static_cast<std::int32_t>(N - 1)}, {}};
  std::memcpy(bytes.elements, text, N - 1);
  return bytes;
}

class WriteBytes : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "write_bytes_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder_.c_str(), nullptr);
    path_ = folder_ + "\\d.zip";
  }
  void TearDown() override { RemoveTree(folder_); }
  std::string folder_, path_;
};

TEST_F(WriteBytes, WritesThePayloadWholeOverALongerFile) {
  // Fault caught: the byte array's two counts written to the file, a truncation missed, bytes lost.
  ASSERT_TRUE(WriteWholeFile(path_, std::string(Payload().count + 4096, 'x')));
  EXPECT_TRUE(WriteBytesToFile(path_.c_str(), {&Payload()}));
  const std::string written = ReadWholeFile(path_);
  ASSERT_EQ(written.size(), static_cast<std::size_t>(Payload().count));
  EXPECT_EQ(std::memcmp(written.data(), Payload().Elements(), written.size()), 0);
  EXPECT_EQ(written.substr(0, 4), "PK\x03\x04");
  EXPECT_EQ(Payload().dimensions, 1u);
}

TEST_F(WriteBytes, WritesSeveralArraysInOrderAndSkipsEmptyOnes) {
  // Fault caught: arrays reordered, an empty array ending the write.
  const auto first = MakeBytes("first,");
  const auto second = MakeBytes("second");
  const ByteArray empty{1, 0};
  EXPECT_TRUE(WriteBytesToFile(path_.c_str(), {&first.header, &empty, &second.header}));
  EXPECT_EQ(ReadWholeFile(path_), "first,second");
}

TEST_F(WriteBytes, RefusalsLeaveTheOldFileAlone) {
  // Fault caught: a failed write reported as true, or an existing file clobbered anyway.
  EXPECT_FALSE(WriteBytesToFile("", {&Payload()}));
  EXPECT_FALSE(WriteBytesToFile(nullptr, {&Payload()}));

  ASSERT_TRUE(WriteWholeFile(path_, "old"));
  HANDLE held = CreateFileA(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(WriteBytesToFile(path_.c_str(), {&Payload()})) << "held open without sharing";
  CloseHandle(held);
  EXPECT_EQ(ReadWholeFile(path_), "old");
  DeleteFileA(path_.c_str());

  ASSERT_TRUE(CreateDirectoryA(path_.c_str(), nullptr));
  EXPECT_FALSE(WriteBytesToFile(path_.c_str(), {&Payload()})) << "a folder of that name";
  // Wine running as root writes over read-only, hidden and system files, so those refusals are
  // left to Windows.
}

TEST_F(WriteBytes, AFullDiskIsAFailure) {
  // Fault caught: a short or failed WriteFile taken for success. Wine maps Z: to the host's
  // root, and /dev/full fails every write with ERROR_DISK_FULL.
  EXPECT_FALSE(WriteBytesToFile("Z:\\dev\\full", {&Payload()}));
}
}  // namespace
