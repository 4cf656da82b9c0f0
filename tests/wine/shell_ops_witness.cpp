// Started by the shell-operation tests: writes down how it was started (command line, current
// folder, show mode) into witness.txt beside itself, then ends.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string folder = self;
  folder.resize(folder.rfind('\\'));
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, current);
  STARTUPINFOA startup = {sizeof startup};
  GetStartupInfoA(&startup);
  const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;
  const std::string record = std::string(GetCommandLineA()) + "\n" + current + "\n" + std::to_string(show) + "\n";
  // Written aside and moved in place, so the test never reads half a record.
  const std::string aside = folder + "\\witness.tmp";
  HANDLE file = CreateFileA(aside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
  CloseHandle(file);
  return MoveFileExA(aside.c_str(), (folder + "\\witness.txt").c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
