/*
 * Keeps run-time texts on the process heap, which means allocating them, releasing them while
 * skipping literals, and copying and joining them. It also walks ANSI bytes with a caller-given
 * lead-byte test and builds the fatal-error texts. The caller-given test lets the same walks run
 * with the system's code page or a fixed one.
 */
#include "text.h"

#include <windows.h>
#include <cstdio>
#include <cstring>

#include "program.h"

const char kEmptyText[] = "";

namespace {
// Literals live in one of the program's images; a heap text never does.
bool IsInsideAModule(const void* address) {
  HMODULE module = nullptr;
  // The unchanged-refcount flag lets the lookup succeed without pinning the module, so nothing has
  // to be released afterwards.
  return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<const char*>(address), &module) != FALSE;
}
}  // namespace

char* AllocateText(std::size_t bytes) {
  void* memory = HeapAlloc(GetProcessHeap(), 0, bytes);
  if (!memory) FatalError(OutOfMemoryMessage(static_cast<long long>(bytes)).c_str());
  return static_cast<char*>(memory);
}

void FreeText(const char* text) {
  // kEmptyText and string literals can come back here as texts too; they lie inside an image and
  // are left alone.
  if (!text || IsInsideAModule(text)) return;
  HeapFree(GetProcessHeap(), 0, const_cast<char*>(text));
}

Text CopyText(const char* text, std::size_t length) {
  // A zero length gives a null text rather than a one-byte allocation, which keeps the rule that
  // no empty text is allocated.
  if (!text || length == 0) return Text();
  char* copy = AllocateText(length + 1);
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return Text(copy);
}

Text CopyText(const char* text) { return CopyText(text, text ? std::strlen(text) : 0); }

Text ConcatText(const char* first, const char* second) {
  const std::size_t firstLength = first ? std::strlen(first) : 0;
  const std::size_t secondLength = second ? std::strlen(second) : 0;
  // Two empty inputs still get a one-byte allocation that holds only the terminator.
  char* joined = AllocateText(firstLength + secondLength + 1);
  if (firstLength) std::memcpy(joined, first, firstLength);
  if (secondLength) std::memcpy(joined + firstLength, second, secondLength);
  joined[firstLength + secondLength] = '\0';
  return Text(joined);
}

bool IsAnsiLeadByte(unsigned char byte) { return IsDBCSLeadByte(byte) != FALSE; }

std::size_t CharacterLength(const char* text, std::size_t at, bool (*isLeadByte)(unsigned char)) {
  // A lead byte directly before the terminator counts as one byte, so a walk never steps past the
  // end.
  return (isLeadByte(static_cast<unsigned char>(text[at])) && text[at + 1] != '\0') ? 2 : 1;
}

std::size_t LastCharacterOffset(const char* text, bool (*isLeadByte)(unsigned char)) {
  std::size_t last = std::string::npos;
  if (!text) return last;
  // Example: "ab\" is walked at offsets 0, 1 and 2 and gives 2; an empty text leaves npos.
  for (std::size_t i = 0; text[i] != '\0'; i += CharacterLength(text, i, isLeadByte)) last = i;
  return last;
}

std::wstring WideFromAnsi(const char* text) {
  const int length = text ? MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0) : 0;
  // The count includes the terminator, so 1 means the empty text and 0 a failed conversion.
  if (length <= 1) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
  wide.resize(static_cast<std::size_t>(length) - 1);
  return wide;
}

bool EndsWithBackslash(const char* text, bool (*isLeadByte)(unsigned char)) {
  const std::size_t last = LastCharacterOffset(text, isLeadByte);
  return last != std::string::npos && text[last] == '\\' && text[last + 1] == '\0';
}

std::string FolderOfModulePath(const char* path, bool (*isLeadByte)(unsigned char)) {
  std::size_t lastBackslash = std::string::npos;
  for (std::size_t i = 0; path && path[i] != '\0';) {
    if (isLeadByte(static_cast<unsigned char>(path[i])) && path[i + 1] != '\0') {
      i += 2;
      continue;
    }
    if (path[i] == '\\') lastBackslash = i;
    ++i;
  }
  if (lastBackslash == std::string::npos) return std::string();
  return std::string(path, lastBackslash);
}

std::string FatalErrorText(const char* message, int errorNumber) {
  // The report is a heading, then a code line only for a nonzero number, then a message line only
  // for a non-empty message, with blank lines between the blocks.
  std::string text = "运行时出错!\r\n\r\n";
  if (errorNumber != 0) {
    char number[16];
    std::snprintf(number, sizeof number, "%d", errorNumber);
    text += "错误代码：";
    text += number;
    text += "\r\n\r\n";
  }
  if (message && *message) {
    text += "错误信息：";
    text += message;
    text += "\r\n";
  }
  return text;
}

std::string OutOfMemoryMessage(long long bytes) {
  char message[64];
  std::snprintf(message, sizeof message, "分配 %d 字节内存失败!", static_cast<int>(bytes));
  return message;
}
