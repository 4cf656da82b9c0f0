// Start-up to the window shown: starts each program in turn, runs times over, and takes the time
// from CreateProcess to the moment a visible top-level window of the new process carries the
// expected title; then closes it with WM_CLOSE and waits for its end before the next start.
//   startup_bench <runs> <program> <title> <program> <title>
// Prints each run, then the medians and the ratio of the first program's median to the second's.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
struct Search {
  DWORD processId;
  const char* title;
  HWND found = nullptr;
};

BOOL CALLBACK FindWindowOfProcess(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char title[256] = {};
  if (owner == search->processId && IsWindowVisible(window) && GetWindowTextA(window, title, sizeof title) &&
      std::string(title) == search->title) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// Milliseconds until the window shows; negative when it never does.
double TimeToWindow(const char* program, const char* title) {
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  std::string commandLine = std::string("\"") + program + "\"";
  QueryPerformanceCounter(&start);
  if (!CreateProcessA(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
    return -1;
  Search search{info.dwProcessId, title};
  double elapsed = -1;
  for (;;) {
    EnumWindows(FindWindowOfProcess, reinterpret_cast<LPARAM>(&search));
    QueryPerformanceCounter(&now);
    const double milliseconds = 1000.0 * double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
    if (search.found) {
      elapsed = milliseconds;
      break;
    }
    if (milliseconds > 60000 || WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0) break;
    Sleep(1);
  }
  if (search.found) PostMessageA(search.found, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 1);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return elapsed;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: startup_bench <runs> <program> <title> <program> <title>\n");
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  std::vector<double> times[2];
  // Alternated, so a slower moment of the machine weighs on both alike; one start each to warm up.
  for (int run = 0; run <= runs; ++run)
    for (int which = 0; which < 2; ++which) {
      const double milliseconds = TimeToWindow(argv[2 + 2 * which], argv[3 + 2 * which]);
      if (milliseconds < 0) {
        std::fprintf(stderr, "%s: no window titled as expected\n", argv[2 + 2 * which]);
        return 1;
      }
      if (run > 0) times[which].push_back(milliseconds);
      std::printf("run %d %s: %.1f ms%s\n", run, which == 0 ? "program" : "yardstick", milliseconds,
                  run == 0 ? " (warm-up, not counted)" : "");
    }
  const double program = Median(times[0]), yardstick = Median(times[1]);
  std::printf("median to window shown: program %.1f ms, yardstick %.1f ms, ratio %.2f\n", program, yardstick,
              program / yardstick);
  return 0;
}
