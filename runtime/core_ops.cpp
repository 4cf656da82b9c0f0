#include "core_ops.h"

#include <windows.h>

#include "owners.h"
#include "program.h"

Text GetRunDirectory() { return CopyText(ProgramFolder()); }

bool WriteBytesToFile(const char* fileName, std::initializer_list<const ByteArray*> arrays) {
  if (!fileName || !*fileName) return false;
  UniqueHandle file(CreateFileA(fileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return false;
  for (const ByteArray* array : arrays) {
    if (!array || array->count <= 0) continue;
    const DWORD size = static_cast<DWORD>(array->count);
    DWORD written = 0;
    // Straight from the array, in one call: the payload is never copied.
    if (!WriteFile(file.Get(), array->Elements(), size, &written, nullptr) || written != size) return false;
  }
  return file.Close();
}

bool FileExists(const char* path) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(path ? path : kEmptyText, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

bool RemoveFile(const char* path) { return DeleteFileA(path ? path : kEmptyText) != FALSE; }

Text GetSystemFolder() {
  char folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return Text();
  return CopyText(folder, length);
}

unsigned MessageBoxStyle(int flags) {
  const unsigned style = static_cast<unsigned>(flags);
  return (style & MB_SYSTEMMODAL) ? style : (style | MB_TASKMODAL);
}

int MessageBoxResult(int answer) {
  switch (answer) {
    case IDOK: return message_box::kOk;
    case IDCANCEL: return message_box::kCancel;
    case IDABORT: return message_box::kAbort;
    case IDRETRY: return message_box::kRetry;
    case IDIGNORE: return message_box::kIgnore;
    case IDYES: return message_box::kYes;
    case IDNO: return message_box::kNo;
    default: return message_box::kOk;
  }
}

int ShowMessageBox(const char* text, int flags, const char* title) {
  return MessageBoxResult(MessageBoxA(nullptr, text ? text : kEmptyText, title ? title : "信息：",
                                      MessageBoxStyle(flags)));
}
