// An installer runs from a downloads folder beside files it does not control: no DLL lying beside
// it may be loaded. DLLs of the bait's making are planted there under the names of DLLs the
// installer, the system DLLs it calls, or a build that is not fully static would load.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "driver.h"

namespace {
constexpr POINT kBrowse{479, 64};  // the browse button's centre
const char* const kPlantedNames[] = {
    "gdiplus.dll", "uxtheme.dll", "version.dll", "dwmapi.dll", "comctl32.dll", "winmm.dll", "msimg32.dll",
    "cryptbase.dll", "dbghelp.dll", "userenv.dll", "propsys.dll", "profapi.dll", "shfolder.dll", "oleacc.dll",
    "secur32.dll", "wtsapi32.dll", "textshaping.dll", "zlib1.dll",
    "libwinpthread-1.dll", "libgcc_s_seh-1.dll", "libgcc_s_dw2-1.dll", "libstdc++-6.dll",
};

std::string FromBuildPath(const char* unixPath) {
  std::string path = std::string("Z:") + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::string Marker(const e2e::ScratchFolder& folder, const char* name) { return folder / name + ".loaded"; }

// Runs the probe from the folder: the names it took from there are the ones this system would take
// from a program's folder at all, so only for them can the installer's run show anything.
std::vector<const char*> NamesTakenFromTheProgramsFolder(const e2e::ScratchFolder& folder) {
  const std::string probe = folder / "probe.exe";
  EXPECT_TRUE(CopyFileA(FromBuildPath(VELKARO_BAIT_PROBE).c_str(), probe.c_str(), FALSE));
  std::string commandLine = "\"" + probe + "\"";
  for (const char* name : kPlantedNames) commandLine += std::string(" ") + name;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  if (!CreateProcessA(probe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, "C:\\", &startup,
                      &info)) {
    ADD_FAILURE() << "cannot start the probe";
    return {};
  }
  WaitForSingleObject(info.hProcess, 30000);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  std::vector<const char*> taken;
  for (const char* name : kPlantedNames)
    if (e2e::PathExists(Marker(folder, name))) {
      taken.push_back(name);
      DeleteFileA(Marker(folder, name).c_str());
    }
  return taken;
}

TEST(PlantedDlls, NoneBesideTheInstallerIsLoaded) {
  e2e::ScratchFolder folder("bait");
  for (const char* name : kPlantedNames)
    ASSERT_TRUE(CopyFileA(FromBuildPath(VELKARO_BAIT_DLL).c_str(), (folder / name).c_str(), FALSE)) << name;
  const std::vector<const char*> meaningful = NamesTakenFromTheProgramsFolder(folder);
  std::cout << "this system takes from a program's folder:";
  for (const char* name : meaningful) std::cout << ' ' << name;
  std::cout << '\n';
  if (meaningful.empty()) GTEST_SKIP() << "this system takes none of the planted names from a program's folder";

  auto installer = e2e::Installer::Launch(e2e::InstallerUnderTest(), folder.Path());
  ASSERT_NE(installer->Window(), nullptr) << "the installer window never appeared";
  // The folder dialog brings the shell's own DLLs in.
  installer->ClickAt(kBrowse.x, kBrowse.y);
  HWND dialog = installer->WaitForMessageBox();
  ASSERT_NE(dialog, nullptr) << "the folder dialog never appeared";
  e2e::Installer::Answer(dialog, IDCANCEL);
  installer->Settle(300);
  installer->Focus();
  installer->Key(VK_ESCAPE);
  DWORD exitCode = 12345;
  EXPECT_TRUE(installer->WaitForExit(10000, exitCode));
  EXPECT_EQ(exitCode, 0u);
  for (const char* name : meaningful)
    EXPECT_FALSE(e2e::PathExists(Marker(folder, name))) << name << " planted beside the installer was loaded";
}
}  // namespace
