// The run time's core operations on real files and real message boxes under Wine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_ops.h"
#include "driver.h"

namespace {
using e2e::ScratchFolder;

void WriteFile(const std::string& path, const std::string& content) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  ::WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(file);
}

// Catches: a folder taken for absent (the install check must see a folder named d.zip), or a
// missing parent taken for present.
TEST(FileExists, FindsFilesAndFoldersByName) {
  ScratchFolder folder("file-exists");
  WriteFile(folder / "d.zip", "PK");
  CreateDirectoryA((folder / "a folder").c_str(), nullptr);
  const struct {
    std::string path;
    bool exists;
  } cases[] = {
      {folder / "d.zip", true},
      {folder / "a folder", true},
      {folder / "missing.zip", false},
      {folder / "missing\\d.zip", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FileExists(c.path.c_str()), c.exists) << c.path;
  EXPECT_FALSE(FileExists(nullptr));
}

// Catches: a removal reported done when the file stays (a folder, or a file another program holds).
TEST(RemoveFile, DeletesFilesOnlyAndTellsWhetherItDid) {
  ScratchFolder folder("remove-file");
  WriteFile(folder / "plain.zip", "PK");
  WriteFile(folder / "held.zip", "PK");
  CreateDirectoryA((folder / "folder.zip").c_str(), nullptr);
  HANDLE held = CreateFileA((folder / "held.zip").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const struct {
    std::string path;
    bool removed;
    bool there;  // afterwards
  } cases[] = {
      {folder / "plain.zip", true, false},
      {folder / "missing.zip", false, false},
      {folder / "folder.zip", false, true},
      {folder / "held.zip", false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RemoveFile(c.path.c_str()), c.removed) << c.path;
    EXPECT_EQ(e2e::PathExists(c.path), c.there) << c.path;
  }
  CloseHandle(held);
}

// Catches: Notepad looked for by bare name (the current directory would be searched first).
TEST(GetSystemFolder, IsTheFullSystemFolderThatHoldsNotepad) {
  char expected[MAX_PATH] = {};
  GetSystemDirectoryA(expected, MAX_PATH);
  const Text folder = GetSystemFolder();
  EXPECT_STREQ(folder.c_str(), expected);
  EXPECT_NE(folder.c_str()[std::string(folder.c_str()).size() - 1], '\\');
  EXPECT_TRUE(e2e::PathExists(std::string(folder.c_str()) + "\\notepad.exe"));
}

// A message box shown on a thread of its own, beside a window of that thread, so that the test can
// find the box, see whether the thread's windows were disabled, and answer it.
struct BoxThread {
  const char* text;
  int flags;
  const char* title;
  HWND sibling = nullptr;
  HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  int result = -1;

  static DWORD WINAPI Run(void* context) {
    auto* self = static_cast<BoxThread*>(context);
    self->sibling = CreateWindowExA(0, "STATIC", "sibling", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 50, nullptr,
                                    nullptr, nullptr, nullptr);
    SetEvent(self->ready);
    self->result = ShowMessageBox(self->text, self->flags, self->title);
    DestroyWindow(self->sibling);
    return 0;
  }
};

HWND WaitForBoxOfThisProcess() {
  for (int i = 0; i < 200; ++i) {
    const std::vector<HWND> boxes = e2e::WindowsOfProcess(GetCurrentProcessId(), "#32770");
    if (!boxes.empty()) {
      Sleep(100);
      return boxes.front();
    }
    Sleep(50);
  }
  return nullptr;
}

// Catches: a wrong result number for an answer (the install sequence starts the product on 5 only),
// the default title lost, a box that is not task-modal (the installer window would take clicks
// behind it), and a system-modal request turned task-modal.
TEST(ShowMessageBox, ShowsTheBoxAndMapsTheAnswer) {
  const struct {
    const char* what;
    int flags;
    const char* title;
    int answer;
    int result;
    std::vector<int> buttons;
    bool questionIcon;
    bool systemModal;
  } cases[] = {
      {"OK, default title", MB_OK, nullptr, IDOK, message_box::kOk, {IDOK}, false, false},
      {"Cancel", MB_OKCANCEL, "标题", IDCANCEL, message_box::kCancel, {IDOK, IDCANCEL}, false, false},
      {"Abort", MB_ABORTRETRYIGNORE, "标题", IDABORT, message_box::kAbort, {IDABORT, IDRETRY, IDIGNORE}, false, false},
      {"Retry", MB_ABORTRETRYIGNORE, "标题", IDRETRY, message_box::kRetry, {IDABORT, IDRETRY, IDIGNORE}, false, false},
      {"Ignore", MB_ABORTRETRYIGNORE, "标题", IDIGNORE, message_box::kIgnore, {IDABORT, IDRETRY, IDIGNORE}, false,
       false},
      {"Yes, question", MB_YESNO | MB_ICONQUESTION, "安装成功", IDYES, message_box::kYes, {IDYES, IDNO}, true, false},
      {"No", MB_YESNO | MB_ICONQUESTION, "安装成功", IDNO, message_box::kNo, {IDYES, IDNO}, true, false},
      {"Try again is no known answer", MB_CANCELTRYCONTINUE, "标题", IDTRYAGAIN, message_box::kOk,
       {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, false, false},
      {"Continue is no known answer", MB_CANCELTRYCONTINUE, "标题", IDCONTINUE, message_box::kOk,
       {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, false, false},
      {"system-modal", MB_OK | MB_SYSTEMMODAL, "标题", IDOK, message_box::kOk, {IDOK}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BoxThread box{"安装失败，请重新安装！", c.flags, c.title};
    HANDLE thread = CreateThread(nullptr, 0, BoxThread::Run, &box, 0, nullptr);
    WaitForSingleObject(box.ready, 5000);
    const HWND found = WaitForBoxOfThisProcess();
    ASSERT_NE(found, nullptr) << "no box appeared";
    const e2e::MessageBoxSeen seen = e2e::Installer::ReadMessageBox(found);
    EXPECT_EQ(seen.title, c.title ? c.title : "信息：");
    EXPECT_EQ(seen.text, "安装失败，请重新安装！");
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_EQ(seen.questionIcon, c.questionIcon);
    EXPECT_EQ(seen.noIcon, !c.questionIcon);
    EXPECT_EQ(GetWindow(found, GW_OWNER), nullptr) << "the box has an owner";
    // Task-modal: every window of the thread is disabled while the box is up.
    EXPECT_EQ(IsWindowEnabled(box.sibling) != FALSE, c.systemModal);
    EXPECT_EQ((GetWindowLongA(found, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, c.systemModal);
    e2e::Installer::Answer(found, c.answer);
    ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0) << "the box did not close";
    EXPECT_EQ(box.result, c.result);
    CloseHandle(thread);
    CloseHandle(box.ready);
  }
}

}  // namespace
