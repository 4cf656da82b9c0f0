/*
 * Keeps one process-wide GDI+ state. Start loads gdiplus.dll from the system folder, resolves
 * every listed flat function and starts GDI+. Stop shuts GDI+ down and frees the DLL. Api hands
 * out the table only while running, and the running flag makes repeated Start or Stop calls do
 * nothing.
 */
#include "gdiplus.h"

namespace gdiplus {
namespace {
struct Library {
  HMODULE module = nullptr;
  ULONG_PTR token = 0;
  Functions functions;
  bool running = false;
};

Library& State() {
  static Library library;
  return library;
}

HMODULE LoadFromSystemFolder() {
  if (HMODULE module = LoadLibraryExA("gdiplus.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return module;
  // Systems without the search flags refuse it: name the system folder's file outright.
  char path[MAX_PATH];
  const UINT length = GetSystemDirectoryA(path, MAX_PATH);
  // sizeof counts the terminator, so this check leaves room for the appended name and its null.
  if (length == 0 || length + sizeof "\\gdiplus.dll" > MAX_PATH) return nullptr;
  lstrcatA(path, "\\gdiplus.dll");
  return LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
}  // namespace

bool Start() {
  Library& library = State();
  if (library.running) return true;
  library.module = LoadFromSystemFolder();
  if (!library.module) return false;
  bool complete = true;
#define SKIN_GDIPLUS_RESOLVE(name)                                                                     \
  library.functions.name = reinterpret_cast<decltype(&name)>(                                             \
      reinterpret_cast<void*>(GetProcAddress(library.module, #name)));                                    \
  complete = complete && library.functions.name;
  SKIN_GDIPLUS_FUNCTIONS(SKIN_GDIPLUS_RESOLVE)
#undef SKIN_GDIPLUS_RESOLVE
  GdiplusStartupInput input;
  // A missing export or a failed startup frees the DLL and resets every field, so Api keeps
  // returning null.
  if (!complete || library.functions.GdiplusStartup(&library.token, &input, nullptr) != Ok) {
    FreeLibrary(library.module);
    library = Library{};
    return false;
  }
  library.running = true;
  return true;
}

void Stop() {
  Library& library = State();
  if (!library.running) return;
  library.functions.GdiplusShutdown(library.token);
  FreeLibrary(library.module);
  // Resetting also clears running, so a later Start loads and resolves everything afresh.
  library = Library{};
}

const Functions* Api() {
  const Library& library = State();
  return library.running ? &library.functions : nullptr;
}
}  // namespace gdiplus
