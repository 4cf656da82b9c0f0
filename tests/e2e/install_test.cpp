// The install button end to end: the installer copied into a folder of its own, the target folder
// put into its edit box, the button clicked with the real pointer; then the installed files, the
// desktop shortcut, Notepad, the closing question and the started product are looked at.
#include <gtest/gtest.h>

#include <unzip.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "driver.h"

namespace {
using e2e::DesktopShortcut;
using e2e::Installer;
using e2e::PathExists;
using CleanUp = e2e::InstallCleanUp;

constexpr POINT kInstall{214, 119};
constexpr char kQuestion[] = "提示：安装完成，是否立即运行！\r\n\r\n是 = 立即运行\r\n\r\n否 = 不运行";
constexpr char kFailure[] = "安装失败，请重新安装！";
// A slow extraction must not pass for a missing box.
const DWORD kBoxWait = e2e::Patience(120000);

std::string FullPath(const std::string& path) {
  char full[MAX_PATH] = {};
  GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  return full;
}

bool SamePath(const std::string& a, const std::string& b) { return _stricmp(a.c_str(), b.c_str()) == 0; }

// The archive the program under test carries, as its build packed it.
std::string CarriedArchive() {
  return e2e::ProductUnderTest() ? VELKARO_PRODUCT_PAYLOAD_ARCHIVE : VELKARO_PAYLOAD_ARCHIVE;
}

// An archive's entries read with minizip, apart from the installer's own extraction: each name
// with backslashes and no trailing one, and the bytes of each file (none for a folder).
std::map<std::string, std::string> ArchiveContent(const std::string& archive) {
  std::map<std::string, std::string> content;
  unzFile zip = unzOpen(archive.c_str());
  if (!zip) return content;
  for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
    unz_file_info info;
    char name[1024] = {};
    unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
    std::string path = name;
    for (char& c : path)
      if (c == '/') c = '\\';
    if (!path.empty() && path.back() == '\\') {
      path.pop_back();
      content[path];
      continue;
    }
    std::string bytes(info.uncompressed_size, '\0');
    unzOpenCurrentFile(zip);
    unzReadCurrentFile(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
    unzCloseCurrentFile(zip);
    content[path] = bytes;
  }
  unzClose(zip);
  return content;
}

// What stands below folder: each path relative to it, with the bytes of each file.
void InstalledContent(const std::string& folder, const std::string& below,
                      std::map<std::string, std::string>& content) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\" + below + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    const std::string path = below + name;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      content[path];
      InstalledContent(folder, path + "\\", content);
    } else {
      content[path] = e2e::ReadWholeFile(folder + "\\" + path);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

// Notepad in the system folder as the program under test sees it: a 32-bit program on 64-bit
// Windows is given the 32-bit one (SysWOW64).
std::string SystemNotepad() {
  char folder[MAX_PATH] = {};
  if (e2e::ProductUnderTest())
    GetSystemWow64DirectoryA(folder, MAX_PATH);
  else
    GetSystemDirectoryA(folder, MAX_PATH);
  return std::string(folder) + "\\notepad.exe";
}

void WriteFile(const std::string& path, const std::string& content) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  ::WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(file);
}

// Notepad, started just before, opens over the box, whose icon is read from the screen: it is
// moved off the screen once it is ready for input.
void MoveNotepadAside(HWND notepad, HWND box) {
  DWORD processId = 0;
  GetWindowThreadProcessId(notepad, &processId);
  if (HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId)) {
    WaitForInputIdle(process, 5000);
    CloseHandle(process);
  }
  SetWindowPos(notepad, HWND_BOTTOM, GetSystemMetrics(SM_CXSCREEN), 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(box, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Sleep(300);
}

void ExpectBox(HWND box, const char* title, const char* text, bool question, std::vector<int> buttons) {
  const e2e::MessageBoxSeen seen = Installer::ReadMessageBox(box);
  EXPECT_EQ(seen.title, title);
  EXPECT_EQ(seen.text, text);
  EXPECT_EQ(seen.questionIcon, question);
  EXPECT_EQ(seen.noIcon, !question);
  EXPECT_EQ(seen.buttons, buttons);
}

struct Completed {
  const char* what;
  const char* target;  // below the scenario's folder; null: the default "C:\" left in the box
  bool earlierInstallation;
  // A notepad.exe in the installer's folder, the current directory, which must not run. Windows
  // looks there first for a bare "notepad.exe"; Wine's ShellExecute does not, so under Wine the
  // row shows that the system's Notepad runs, not that a bare name would be caught.
  bool plantedNotepad;
  int answer;
  // The install button double-clicked: the second press, still queued when the question opens with
  // its Yes button under the pointer, must neither start the sequence again nor answer the question.
  bool doubleClick = false;
  // Taken with the shipped 32-bit program too (a minute a start where it runs emulated): the
  // default road and the road to the started product.
  bool alsoForTheProduct = false;
};

// One whole installation, checked while the closing question is up and after it is answered.
void InstallAndAnswer(const Completed& c) {
  SCOPED_TRACE(c.what);
  e2e::ScratchFolder folder(std::string("install-") + (c.target ? "target" : "default"));
  // Notepad and the product run in the installer's folder: closed before the folder goes.
  CleanUp cleanUp;
  const std::string target = c.target ? folder / c.target : "C:\\";
  // Joined as the installer joins them: "C:\" gives a doubled backslash.
  const std::string programPath = target + "\\Velkaro\\Velkaro.exe";
  const std::string helpPath = target + "\\Velkaro\\bangzhu.txt";
  if (c.earlierInstallation) {
    CreateDirectoryA(target.c_str(), nullptr);
    CreateDirectoryA((target + "\\Velkaro").c_str(), nullptr);
    WriteFile(helpPath, "old help");
    WriteFile(programPath, "old program");
    WriteFile(DesktopShortcut(), "old shortcut");
  }
  if (c.plantedNotepad) WriteFile(folder / "notepad.exe", "planted, not a program");

  auto installer = Installer::Launch(e2e::InstallerUnderTest(), folder.Path());
  ASSERT_NE(installer->Window(), nullptr) << "the installer window never appeared";
  if (c.target) installer->SetEditText(target);
  if (c.doubleClick)
    installer->DoubleClickAt(kInstall.x, kInstall.y);
  else
    installer->ClickAt(kInstall.x, kInstall.y);
  const HWND question = installer->WaitForMessageBox(kBoxWait);
  ASSERT_NE(question, nullptr) << "no message box appeared";

  for (const std::string& entry : e2e::kInstalledEntries)
    EXPECT_TRUE(PathExists(target + "\\" + entry)) << entry << " not installed";
  EXPECT_NE(e2e::ReadWholeFile(programPath), "old program") << "the earlier program was not overwritten";
  EXPECT_NE(e2e::ReadWholeFile(helpPath), "old help") << "the earlier help text was not overwritten";
  // Byte for byte what the program carries, over whatever stood there before, and nothing more.
  const std::map<std::string, std::string> carried = ArchiveContent(CarriedArchive());
  ASSERT_FALSE(carried.empty()) << "cannot read " << CarriedArchive();
  std::map<std::string, std::string> installed;
  InstalledContent(target, "Velkaro\\", installed);
  installed["Velkaro"];
  EXPECT_TRUE(installed == carried) << "the installed tree differs from the archive the program carries";
  EXPECT_FALSE(PathExists(folder / "d.zip")) << "d.zip left beside the installer";
  const e2e::ShortcutSeen shortcut = e2e::ReadShortcut(DesktopShortcut());
  EXPECT_TRUE(shortcut.loaded) << "no shortcut on the desktop";
  EXPECT_TRUE(SamePath(shortcut.path, FullPath(programPath))) << shortcut.path;
  EXPECT_EQ(shortcut.savedShowCommand, SW_SHOW);
  const HWND notepad = e2e::WaitForWindowTitleContaining("bangzhu.txt", kBoxWait);
  ASSERT_NE(notepad, nullptr) << "Notepad did not open the help text";
  EXPECT_TRUE(SamePath(e2e::ProgramOfWindow(notepad), SystemNotepad())) << e2e::ProgramOfWindow(notepad);
  const HWND notepadText = FindWindowExA(notepad, nullptr, "Edit", nullptr);
  EXPECT_EQ(e2e::WindowText(notepadText), e2e::ReadWholeFile(helpPath)) << "Notepad shows another file";
  MoveNotepadAside(notepad, question);
  ExpectBox(question, "安装成功", kQuestion, true, {IDYES, IDNO});
  // By now any press still queued behind the first has been handled in the question's loop.
  installer->Settle(300);
  EXPECT_EQ(e2e::WindowsOfProcess(installer->ProcessId(), "#32770").size(), 1u)
      << "a second box beside the closing question";

  Installer::Answer(question, c.answer);
  DWORD exitCode = 12345;
  EXPECT_TRUE(installer->WaitForExit(kBoxWait, exitCode)) << "the installer did not end";
  EXPECT_EQ(exitCode, 0u);
  const HWND product = e2e::WaitForTitledWindow("Velkaro", c.answer == IDYES ? kBoxWait : e2e::Patience(2000));
  if (c.answer == IDYES) {
    ASSERT_NE(product, nullptr) << "the product did not start";
    EXPECT_TRUE(SamePath(e2e::ProgramOfWindow(product), FullPath(programPath))) << e2e::ProgramOfWindow(product);
  } else {
    EXPECT_EQ(product, nullptr) << "the product started on No";
  }
}

// Catches: a path joined wrongly (the doubled backslash after "C:\", spaces, missing parents), the
// tree or the shortcut missing, "d.zip" left behind, the help text not shown or shown by a
// notepad.exe planted beside the installer, a wrong closing question, Yes and No mixed up, an
// earlier installation kept, an exit code other than 0, and a double click taken for two clicks (a
// second sequence nested in the first one's question, or the question answered Yes by the second
// press: the product started unasked).
TEST(Install, CompletesIntoEachKindOfTargetFolder) {
  const Completed cases[] = {
      {"default C:\\, a planted notepad.exe, No", nullptr, false, true, IDNO, false, true},
      {"target with spaces, missing parents, Yes", "My Programs\\Velkaro Target", false, false, IDYES, false, true},
      {"earlier installation overwritten, Yes", "earlier", true, false, IDYES},
      {"double click, No", "double", false, false, IDNO, true},
  };
  for (const Completed& c : cases)
    if (c.alsoForTheProduct || !e2e::ProductUnderTest()) InstallAndAnswer(c);
}

// Something in the way of "d.zip" beside the installer, set up and later taken away by the test.
class ArchiveBlocker {
 public:
  virtual ~ArchiveBlocker() = default;
  virtual void Check() const {}
};

class FolderNamedArchive : public ArchiveBlocker {
 public:
  explicit FolderNamedArchive(const std::string& path) : path_(path) { CreateDirectoryA(path.c_str(), nullptr); }
  void Check() const override { EXPECT_TRUE(GetFileAttributesA(path_.c_str()) & FILE_ATTRIBUTE_DIRECTORY); }

 private:
  std::string path_;
};

// A valid archive of another program's, open for reading and denying writes: were it taken for the
// payload, its content would be installed.
class ForeignArchiveHeldOpen : public ArchiveBlocker {
 public:
  explicit ForeignArchiveHeldOpen(const std::string& path) : path_(path) {
    CopyFileA(VELKARO_PAYLOAD_ARCHIVE, path.c_str(), FALSE);
    size_ = e2e::ReadWholeFile(path).size();
    file_ = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  }
  ~ForeignArchiveHeldOpen() override { CloseHandle(file_); }
  void Check() const override {
    EXPECT_NE(file_, INVALID_HANDLE_VALUE);
    EXPECT_NE(size_, 0u);
    EXPECT_EQ(e2e::ReadWholeFile(path_).size(), size_) << "the foreign d.zip was changed";
  }

 private:
  std::string path_;
  std::size_t size_ = 0;
  HANDLE file_ = INVALID_HANDLE_VALUE;
};

// Catches: a failed write taken for a written payload (whatever stands as "d.zip" would be
// extracted), a window that closes or forgets its target after the failure, and a second click
// that does not run the sequence again.
TEST(Install, FailsWhenTheArchiveCannotBeWrittenBesideTheInstaller) {
  enum class Blocker { Folder, ForeignHeldOpen };
  const struct {
    const char* what;
    Blocker blocker;
  } cases[] = {
      {"a folder named d.zip", Blocker::Folder},
      {"a foreign d.zip held open against writing", Blocker::ForeignHeldOpen},
  };
  for (const auto& c : cases) {
    // One failure road is enough for the shipped program, which starts in a minute where emulated.
    if (e2e::ProductUnderTest() && c.blocker != Blocker::Folder) continue;
    SCOPED_TRACE(c.what);
    e2e::ScratchFolder folder("install-blocked");
    CleanUp cleanUp;
    const std::string target = folder / "target";
    std::unique_ptr<ArchiveBlocker> blocker;
    if (c.blocker == Blocker::Folder)
      blocker = std::make_unique<FolderNamedArchive>(folder / "d.zip");
    else
      blocker = std::make_unique<ForeignArchiveHeldOpen>(folder / "d.zip");
    auto installer = Installer::Launch(e2e::InstallerUnderTest(), folder.Path());
    ASSERT_NE(installer->Window(), nullptr);
    installer->SetEditText(target);
    for (int click = 1; click <= 2; ++click) {
      SCOPED_TRACE("click " + std::to_string(click));
      installer->ClickAt(kInstall.x, kInstall.y);
      const HWND box = installer->WaitForMessageBox(kBoxWait);
      ASSERT_NE(box, nullptr) << "no message box appeared";
      ExpectBox(box, "信息：", kFailure, false, {IDOK});
      Installer::Answer(box, IDOK);
      installer->Settle(500);
      EXPECT_TRUE(installer->Running()) << "the installer ended after the failure";
      EXPECT_TRUE(IsWindowVisible(installer->Window()));
      EXPECT_EQ(installer->EditText(), target);
      EXPECT_FALSE(PathExists(target)) << "something was extracted";
      EXPECT_FALSE(PathExists(DesktopShortcut()));
      EXPECT_EQ(e2e::WaitForWindowTitleContaining("bangzhu.txt", 0), nullptr);
      blocker->Check();
    }
  }
}

// Catches: a failed extraction going on to the shortcut, Notepad and the question (a half-installed
// product offered to run), "d.zip" left behind after it, and no second chance once the cause is gone.
TEST(Install, FailsWhenExtractionFailsAndRunsAgainOnTheNextClick) {
  e2e::ScratchFolder folder("install-extract");
  CleanUp cleanUp;
  const std::string target = folder / "target";
  CreateDirectoryA(target.c_str(), nullptr);
  CreateDirectoryA((target + "\\Velkaro").c_str(), nullptr);
  const std::string heldPath = target + "\\Velkaro\\bangzhu.txt";
  WriteFile(heldPath, "in use");
  HANDLE held = CreateFileA(heldPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);

  auto installer = Installer::Launch(e2e::InstallerUnderTest(), folder.Path());
  ASSERT_NE(installer->Window(), nullptr);
  installer->SetEditText(target);
  installer->ClickAt(kInstall.x, kInstall.y);
  const HWND failure = installer->WaitForMessageBox(kBoxWait);
  ASSERT_NE(failure, nullptr) << "no message box appeared";
  ExpectBox(failure, "信息：", kFailure, false, {IDOK});
  EXPECT_FALSE(PathExists(folder / "d.zip")) << "d.zip left beside the installer";
  EXPECT_FALSE(PathExists(DesktopShortcut())) << "a shortcut to a half-installed product";
  EXPECT_EQ(e2e::WaitForWindowTitleContaining("bangzhu.txt", 1000), nullptr) << "Notepad was started";
  Installer::Answer(failure, IDOK);
  installer->Settle(500);
  EXPECT_EQ(installer->WaitForMessageBox(1500), nullptr) << "a further box after the failure";
  EXPECT_TRUE(installer->Running());

  CloseHandle(held);
  installer->ClickAt(kInstall.x, kInstall.y);
  const HWND question = installer->WaitForMessageBox(kBoxWait);
  ASSERT_NE(question, nullptr) << "no message box appeared";
  const HWND notepad = e2e::WaitForWindowTitleContaining("bangzhu.txt", 20000);
  ASSERT_NE(notepad, nullptr) << "Notepad did not open the help text";
  MoveNotepadAside(notepad, question);
  ExpectBox(question, "安装成功", kQuestion, true, {IDYES, IDNO});
  EXPECT_NE(e2e::ReadWholeFile(heldPath), "in use");
  Installer::Answer(question, IDNO);
  DWORD exitCode = 12345;
  EXPECT_TRUE(installer->WaitForExit(20000, exitCode));
  EXPECT_EQ(exitCode, 0u);
}

}  // namespace
