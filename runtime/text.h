// The run time's texts: zero-terminated GBK byte strings on the process heap.
// A null text stands for the empty text; operations never hand out an empty allocation.
#pragma once
#include <cstddef>
#include <string>
#include <utility>

// The program's one empty text, passed wherever a null text reaches an operation.
extern const char kEmptyText[];

// Bytes from the run time's heap; a failed allocation is the fatal report, so never null.
char* AllocateText(std::size_t bytes);
// Releases a text; a null text and any literal of the program are ignored.
void FreeText(const char* text);

// An owned run-time text, released by FreeText when it goes.
class Text {
 public:
  Text() = default;
  explicit Text(char* owned) : text_(owned) {}
  Text(Text&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
  Text& operator=(Text&& other) noexcept {
    if (this != &other) { FreeText(text_); text_ = std::exchange(other.text_, nullptr); }
    return *this;
  }
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  ~Text() { FreeText(text_); }

  // The text as operations take it: the empty text constant stands for a null text.
  const char* c_str() const { return text_ ? text_ : kEmptyText; }
  operator const char*() const { return c_str(); }
  bool IsNull() const { return text_ == nullptr; }
  bool Empty() const { return text_ == nullptr || text_[0] == '\0'; }
  char* Release() { return std::exchange(text_, nullptr); }

 private:
  char* text_ = nullptr;
};

// A fresh copy; the empty text gives a null text.
Text CopyText(const char* text);
Text CopyText(const char* text, std::size_t length);
// The two texts one after the other; a null text counts as empty. Never a null text.
Text ConcatText(const char* first, const char* second);

// Byte-wise helpers that respect the ANSI code page's lead bytes.
// Bytes of the character at text[at]: 2 for a lead byte with a byte after it, else 1.
std::size_t CharacterLength(const char* text, std::size_t at, bool (*isLeadByte)(unsigned char));
// The position of the last character of text (a trail byte 0x5C is no backslash), or npos.
std::size_t LastCharacterOffset(const char* text, bool (*isLeadByte)(unsigned char));
bool EndsWithBackslash(const char* text, bool (*isLeadByte)(unsigned char));
bool IsAnsiLeadByte(unsigned char byte);
// A program file's folder: the path cut at its last backslash (a trail byte 0x5C is none), the
// backslash dropped, so a file in a drive's root gives the bare drive ("C:"). Empty without one.
std::string FolderOfModulePath(const char* path, bool (*isLeadByte)(unsigned char));

// The text in UTF-16, read in the ANSI code page; empty for a null or empty text.
std::wstring WideFromAnsi(const char* text);

// Texts of the fatal-error report, pure so they can be checked byte for byte.
std::string FatalErrorText(const char* message, int errorNumber);
std::string OutOfMemoryMessage(long long bytes);
