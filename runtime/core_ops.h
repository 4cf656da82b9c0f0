// The run time's core operations: files and message boxes.
#pragma once
#include <cstdint>
#include <initializer_list>
#include "text.h"

// The run time's byte-array form: dimension count, element count, then the elements.
struct ByteArray {
  std::uint32_t dimensions;
  std::int32_t count;
  const unsigned char* Elements() const { return reinterpret_cast<const unsigned char*>(this + 1); }
};

// The program's folder as a new text (no trailing backslash; "C:" for a drive root).
Text GetRunDirectory();
// Creates or truncates the file and writes each array whole, one WriteFile each.
bool WriteBytesToFile(const char* fileName, std::initializer_list<const ByteArray*> arrays);
// True when FindFirstFileA finds anything of that name, a folder included.
bool FileExists(const char* path);
bool RemoveFile(const char* path);
// The system folder (GetSystemDirectoryA) as a new text, no trailing backslash; a null text when
// there is none. Programs of the system are started by their full path from here, never by bare name.
Text GetSystemFolder();

namespace message_box {
// Results.
constexpr int kOk = 0, kCancel = 1, kAbort = 2, kRetry = 3, kIgnore = 4, kYes = 5, kNo = 6;
// Flags, as MessageBoxA takes them: buttons plus icon.
constexpr int kOkButton = 0x0, kYesNoButtons = 0x4, kQuestionIcon = 0x20;
}
// MessageBoxA without owner, task-modal unless system-modal; the default title is "信息：".
int ShowMessageBox(const char* text, int flags = 0, const char* title = nullptr);
// The result mapping of ShowMessageBox, from MessageBoxA's answer.
int MessageBoxResult(int messageBoxAnswer);
// The style ShowMessageBox passes for the given flags.
unsigned MessageBoxStyle(int flags);
