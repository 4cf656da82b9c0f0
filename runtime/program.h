// The visual run time's lifecycle: start-up, windows, the message loop, events and the end.
#pragma once
#include <windows.h>
#include <cstdint>
#include "description.h"
#include "text.h"

// Supplied by the program: its start routine, called once on the GUI thread by the run time's host.
int StartProgram();

using EndRoutine = void (*)();

namespace service {
constexpr int kRegisterEndRoutine = 3;
constexpr int kStartUp = 6;
}  // namespace service

// 6: start-up (current directory, OLE, support libraries, window descriptions);
// 3: registers an end routine, once however often it is passed.
void RunTimeService(int service, EndRoutine routine = nullptr);

// Builds and shows a window from the descriptions; on failure the fatal report ends the process.
void LoadStartWindow(std::uint32_t windowId);
// Runs until WM_QUIT; returns at once when no loaded window exists.
void RunMessageLoop();
// The shutdown, then the end of the process with this code. Never returns.
[[noreturn]] void EndProgram(int exitCode);
// The run time's reaction to an error it cannot go on from: a box, then exit code -1.
[[noreturn]] void FatalError(const char* message, int errorNumber = 0);

// Raises an event through the dispatcher. Returns the logical handler's answer; true when the
// event was dropped, unbound, or bound to a handler without an answer.
bool RaiseEvent(std::uint32_t windowId, std::uint32_t controlId, int eventNumber, int argument = 0);

// While any suppression is alive, events are dropped before a handler is looked up.
class EventSuppression {
 public:
  EventSuppression();
  ~EventSuppression();
  EventSuppression(const EventSuppression&) = delete;
  EventSuppression& operator=(const EventSuppression&) = delete;
};
bool EventsSuppressed();

// Drops the mouse input that queued up while a handler worked without a message loop.
void DiscardQueuedMouseInput();

// The window a loaded window description was built into, or null.
HWND LoadedWindowHandle(std::uint32_t windowId);
// Every loaded top-level window, in load order.
void ForEachLoadedWindow(void (*visit)(HWND window, void* context), void* context);

// The program's folder: the program file's folder without a trailing backslash.
const char* ProgramFolder();
// The program's module, for its resources.
HINSTANCE ProgramInstance();
