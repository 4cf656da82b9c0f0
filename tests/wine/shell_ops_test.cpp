// The run time's shell operations against the real shell under Wine: shortcuts read back through
// IShellLinkA, the desktop folder, and programs started through ShellExecuteA.
#include <gtest/gtest.h>

#include <shlobj.h>
#include <shobjidl.h>

#include <string>

#include "driver.h"
#include "shell_ops.h"

namespace {
using e2e::PathExists;
using e2e::ReadShortcut;
using e2e::ShortcutSeen;
using e2e::ScratchFolder;

// The form in which the shell keeps a link's path.
std::string FullPath(const std::string& path) {
  char full[MAX_PATH] = {};
  GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  return full;
}

class ShellOps : public ::testing::Test {
 protected:
  // The installer's start-up initialises OLE; a test of the operations alone does it itself.
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
  void TearDown() override { OleUninitialize(); }
};

// Catches: ".lnk" decided on the whole path (a dotted folder such as john.doe gave a shortcut
// without extension), a name's own extension doubled, a trail byte 0x5C taken for a backslash,
// a GBK name saved under the wrong characters, and a wrong path or show command in the link.
TEST_F(ShellOps, CreateShortcutSavesTheLinkUnderItsNameWithLnkWhenItHasNoExtension) {
  ScratchFolder folder("shortcut");
  CreateDirectoryA((folder / "john.doe").c_str(), nullptr);
  const std::string target = folder / "Velkaro\\Velkaro.exe";
  const struct {
    const char* what;
    std::string name;
    std::string savedAs;
  } cases[] = {
      {"plain name", folder / "Velkaro", folder / "Velkaro.lnk"},
      {"dotted folder", folder / "john.doe\\Velkaro", folder / "john.doe\\Velkaro.lnk"},
      {"name already .lnk", folder / "Shortcut.lnk", folder / "Shortcut.lnk"},
      {"name with an extension of its own", folder / "Velkaro 1.5", folder / "Velkaro 1.5"},
      {"GBK name", folder / "安装程序快捷方式", folder / "安装程序快捷方式.lnk"},
      {"extension ending in a trail byte 0x5C", folder / "版本.淺", folder / "版本.淺"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(CreateShortcut(c.name.c_str(), target.c_str()));
    EXPECT_TRUE(PathExists(c.savedAs)) << "not saved as " << c.savedAs;
    const std::string notSavedAs = c.savedAs == c.name ? c.name + ".lnk" : c.name;
    EXPECT_FALSE(PathExists(notSavedAs)) << "also saved as " << notSavedAs;
    const ShortcutSeen seen = ReadShortcut(c.savedAs);
    ASSERT_TRUE(seen.loaded);
    EXPECT_EQ(seen.path, target);
    EXPECT_EQ(seen.savedShowCommand, SW_SHOW) << "SW_SHOW, not SW_SHOWNORMAL";
    EXPECT_EQ(seen.arguments, "");
    EXPECT_EQ(seen.description, "");
    EXPECT_EQ(seen.workingFolder, "");
  }
}

// Catches: a target joined onto "C:\" (doubled backslash) or not yet there being refused, an old
// shortcut kept instead of replaced, and a failed save reported as done.
TEST_F(ShellOps, CreateShortcutTakesTheTargetAsGivenAndReplacesAnOldLink) {
  ScratchFolder folder("shortcut-target");
  const std::string name = folder / "Velkaro";
  const struct {
    const char* what;
    std::string target;
  } cases[] = {
      {"missing target", folder / "nowhere\\Velkaro.exe"},
      {"doubled backslash", "C:\\\\Velkaro\\Velkaro.exe"},
      {"existing target, replacing the link before", e2e::InstallerUnderTest()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(CreateShortcut(name.c_str(), c.target.c_str()));
    EXPECT_EQ(ReadShortcut(name + ".lnk").path, FullPath(c.target));
  }
  EXPECT_FALSE(CreateShortcut((folder / "missing folder\\Velkaro").c_str(), "C:\\Velkaro\\Velkaro.exe"));
  EXPECT_FALSE(PathExists(folder / "missing folder"));
}

// Catches: the desktop folder handed out without its trailing backslash (the shortcut would land
// beside the desktop as "DesktopVelkaro.lnk"), or with a doubled one.
TEST_F(ShellOps, DesktopFolderEndsWithOneBackslash) {
  char desktop[MAX_PATH] = {};
  ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, FALSE));
  const Text folder = GetSpecialFolder(special_folder::kDesktop);
  EXPECT_EQ(std::string(folder.c_str()), std::string(desktop) + "\\");
  EXPECT_TRUE(PathExists(folder.c_str()));
}

// The desktop folder's registry values, put back however the test ends.
class DesktopFolderSetting {
 public:
  DesktopFolderSetting() {
    for (Value& value : values_) {
      DWORD size = sizeof value.data;
      value.present = RegGetValueA(HKEY_CURRENT_USER, value.key, "Desktop", RRF_RT_ANY | RRF_NOEXPAND, &value.type,
                                   value.data, &size) == ERROR_SUCCESS;
      value.size = size;
    }
  }
  ~DesktopFolderSetting() {
    for (const Value& value : values_)
      if (value.present) RegSetKeyValueA(HKEY_CURRENT_USER, value.key, "Desktop", value.type, value.data, value.size);
  }
  void Set(const std::string& folder) const {
    for (const Value& value : values_)
      RegSetKeyValueA(HKEY_CURRENT_USER, value.key, "Desktop", REG_SZ, folder.c_str(),
                      static_cast<DWORD>(folder.size() + 1));
  }

 private:
  struct Value {
    const char* key;
    bool present = false;
    DWORD type = 0, size = 0;
    BYTE data[1024] = {};
  };
  Value values_[2] = {{"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders"},
                      {"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"}};
};

// Catches: the backslash written into a MAX_PATH buffer past its end when the desktop folder is
// 259 bytes long.
TEST_F(ShellOps, DesktopFolderAtTheMaxPathLimitKeepsItsBackslash) {
  ScratchFolder folder("desktop-limit");
  std::string desktop = folder.Path();
  while (desktop.size() < MAX_PATH - 1) {
    desktop += "\\" + std::string(std::min<std::size_t>(100, MAX_PATH - 1 - desktop.size() - 1), 'd');
    ASSERT_TRUE(CreateDirectoryA(desktop.c_str(), nullptr)) << desktop.size();
  }
  ASSERT_EQ(desktop.size(), 259u);
  DesktopFolderSetting setting;
  setting.Set(desktop);
  char seenByShell[MAX_PATH] = {};
  ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, seenByShell, CSIDL_DESKTOPDIRECTORY, FALSE));
  ASSERT_EQ(std::string(seenByShell), desktop) << "the shell does not take the changed desktop folder";
  const Text got = GetSpecialFolder(special_folder::kDesktop);
  EXPECT_EQ(std::string(got.c_str()), desktop + "\\");
}

struct StartSeen {
  bool started = false;
  std::string program, parameters, currentFolder;
  int showMode = -2;
};

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Waits for the witness's record and splits its command line into program and parameters.
StartSeen WaitForWitness(const std::string& record) {
  StartSeen seen;
  for (int i = 0; i < 400 && !PathExists(record); ++i) Sleep(50);
  const std::string content = e2e::ReadWholeFile(record);
  if (content.empty()) return seen;
  seen.started = true;
  const std::size_t line1 = content.find('\n'), line2 = content.find('\n', line1 + 1);
  const std::string commandLine = content.substr(0, line1);
  seen.currentFolder = content.substr(line1 + 1, line2 - line1 - 1);
  seen.showMode = std::stoi(content.substr(line2 + 1));
  std::size_t programEnd;
  if (commandLine[0] == '"') {
    programEnd = commandLine.find('"', 1) + 1;
    seen.program = commandLine.substr(1, programEnd - 2);
  } else {
    programEnd = std::min(commandLine.find(' '), commandLine.size());
    seen.program = commandLine.substr(0, programEnd);
  }
  seen.parameters = Trimmed(commandLine.substr(programEnd));
  return seen;
}

// Catches: parameters lost or re-quoted on the way (the help path reaches Notepad this way), a
// verb other than the one asked for, a show mode other than SW_SHOWNORMAL by default, and a
// working folder that does not leave the started program in the caller's current directory.
TEST_F(ShellOps, ExecuteFileStartsTheProgramWithItsParameters) {
  ScratchFolder folder("execute");
  const std::string witness = folder / "witness.exe", record = folder / "witness.txt";
  ASSERT_TRUE(CopyFileA(VELKARO_WITNESS, witness.c_str(), FALSE));
  const std::string current = folder / "current folder";
  CreateDirectoryA(current.c_str(), nullptr);
  char before[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, before);
  SetCurrentDirectoryA(current.c_str());
  const struct {
    const char* what;
    int verbNumber;
    const char* parameters;
    int showMode;  // 0: left out
    std::string expectedParameters;
    int expectedShow;
  } cases[] = {
      {"default verb, quoted path with spaces", verb::kDefault, "\"C:\\My Programs\\Velkaro\\bangzhu.txt\"", 0,
       "\"C:\\My Programs\\Velkaro\\bangzhu.txt\"", SW_SHOWNORMAL},
      {"open, no parameters", verb::kOpen, nullptr, 0, "", SW_SHOWNORMAL},
      {"two parameters, a show mode given", verb::kDefault, "one two", SW_SHOWMINNOACTIVE, "one two",
       SW_SHOWMINNOACTIVE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DeleteFileA(record.c_str());
    if (c.showMode)
      ExecuteFile(c.verbNumber, witness.c_str(), c.parameters, nullptr, c.showMode);
    else
      ExecuteFile(c.verbNumber, witness.c_str(), c.parameters);
    const StartSeen seen = WaitForWitness(record);
    ASSERT_TRUE(seen.started) << "the program did not start";
    EXPECT_EQ(_stricmp(FullPath(seen.program).c_str(), witness.c_str()), 0) << seen.program;
    EXPECT_EQ(seen.parameters, c.expectedParameters);
    EXPECT_EQ(seen.showMode, c.expectedShow);
    EXPECT_EQ(_stricmp(seen.currentFolder.c_str(), current.c_str()), 0) << seen.currentFolder;
  }
  SetCurrentDirectoryA(before);
  Sleep(300);  // the witness has ended before its folder goes
}

}  // namespace
