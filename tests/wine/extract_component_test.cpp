// ExtractAll through a ZIP component on a loaded window: the progress event reaches the handler
// bound to it, and the handler's answer counts only while the component's window exists.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core_ops.h"
#include "description.h"
#include "payload.h"
#include "program.h"
#include "zip_component.h"
#include "../support/zip_maker.h"

namespace {
constexpr std::uint32_t kWindowId = 0x52010099, kEntryId = 0x16010001, kZipId = 0x16010002;
constexpr ControlRef kZip{kWindowId, kZipId};

std::vector<int> events;
int stopAt = -1;
bool closeWindowAt14 = false;

bool OnProgress(int percent) {
  events.push_back(percent);
  if (closeWindowAt14 && percent == 14) DestroyWindow(LoadedWindowHandle(kWindowId));
  return percent != stopAt;
}

const EventBinding kZipEvents[] = {{event::kProgress, nullptr, OnProgress}};
const ControlDescription kControls[] = {
    {.kind = ControlKind::ZipComponent, .id = kZipId, .name = "ZIP压缩1", .left = 0, .top = 0, .width = 32, .height = 32,
     .events = kZipEvents},
};
const WindowDescription kWindows[] = {
    {.id = kWindowId, .entryId = kEntryId, .title = "extract", .left = 0, .top = 0, .width = 200, .height = 100,
     .controls = kControls},
};

class ZipComponent : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "zip_component_" + std::to_string(GetCurrentProcessId());
    zip_ = folder_ + "\\d.zip";
    CreateDirectoryA(folder_.c_str(), nullptr);
    ASSERT_TRUE(WriteBytesToFile(zip_.c_str(), {&Payload()}));
    RunTimeService(service::kStartUp);
    events.clear();
    stopAt = -1;
    closeWindowAt14 = false;
  }
  void TearDown() override { RemoveTree(folder_); }
  std::string folder_, zip_;
};

TEST_F(ZipComponent, RaisesProgressToTheBoundHandler) {
  // Fault caught: the event not raised, raised with the wrong numbers, or a stop not honoured.
  LoadStartWindow(kWindowId);
  EXPECT_EQ(ExtractAll(kZip, zip_.c_str(), (folder_ + "\\all").c_str()), 1);
  EXPECT_EQ(events, (std::vector<int>{0, 14, 28, 42, 57, 71, 85, 100}));
  events.clear();
  stopAt = 42;
  EXPECT_EQ(ExtractAll(kZip, zip_.c_str(), (folder_ + "\\part").c_str()), 1);
  EXPECT_EQ(events, (std::vector<int>{0, 14, 28, 42}));
  EXPECT_EQ(GetFileAttributesA((folder_ + "\\part\\Velkaro\\Velkaro.exe").c_str()), INVALID_FILE_ATTRIBUTES);
  DestroyWindow(LoadedWindowHandle(kWindowId));
}

TEST_F(ZipComponent, NoEventsOnceItsWindowIsGone) {
  // Fault caught: a stop answered by a handler whose window it destroyed, or events raised
  // to a window that no longer exists.
  LoadStartWindow(kWindowId);
  closeWindowAt14 = true;
  stopAt = 14;
  EXPECT_EQ(ExtractAll(kZip, zip_.c_str(), (folder_ + "\\closed").c_str()), 1);
  EXPECT_EQ(events, (std::vector<int>{0, 14}));
  EXPECT_NE(GetFileAttributesA((folder_ + "\\closed\\Velkaro\\Velkaro.exe").c_str()), INVALID_FILE_ATTRIBUTES)
      << "the extraction went on to the end";
}
}  // namespace

std::span<const WindowDescription> ProgramWindowDescriptions() { return kWindows; }
