/*
 * Checks the Text helpers: concatenation that treats null as empty and never returns null, empty
 * copies that stay null yet read as kEmptyText, trailing-backslash detection that respects
 * double-byte characters, and the exact wording of fatal and out-of-memory reports.
 */
#include "text.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Bytes 0x81 to 0xFE start a two-byte character, so a 0x5C right after one is that character's
// trail byte, not a backslash.
bool GbkLead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

TEST(Text, ConcatCountsNullTextsAsEmptyAndNeverGivesNull) {
  struct Case { const char* first; const char* second; const char* joined; };
  const Case cases[] = {
      {"C:\\", "\\Velkaro\\Velkaro.exe", "C:\\\\Velkaro\\Velkaro.exe"},
      {nullptr, "\\d.zip", "\\d.zip"},
      {"C:", nullptr, "C:"},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    Text joined = ConcatText(c.first, c.second);
    EXPECT_FALSE(joined.IsNull());
    // The join neither adds nor drops a separator, so "C:\" plus "\Velkaro\..." keeps both
    // backslashes.
    EXPECT_STREQ(joined.c_str(), c.joined);
  }
}

TEST(Text, EmptyCopiesAreNullAndReadAsTheEmptyConstant) {
  Text empty = CopyText("");
  EXPECT_TRUE(empty.IsNull());
  EXPECT_EQ(empty.c_str(), kEmptyText);
  FreeText(nullptr);
  FreeText("a literal is never released");
}

TEST(Text, TrailBytesAreNoBackslash) {
  struct Case { const char* text; bool endsWithBackslash; };
  const Case cases[] = {
      {"C:\\", true},
      {"C:", false},
      {"", false},
      {"D:\\\x80\\", true},          // 0x80 is no lead byte: the backslash stands alone
      {"D:\\\x95\\", false},         // 0x95 0x5C is one double-byte character
      {"D:\\\x95\\\\", true},
  };
  for (const Case& c : cases) EXPECT_EQ(EndsWithBackslash(c.text, GbkLead), c.endsWithBackslash) << c.text;
}

TEST(Text, FatalReportTextsAreExact) {
  EXPECT_EQ(FatalErrorText("载入启动窗口失败", 0), std::string("运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n"));
  // With no message, the error-message line is left out and the code line appears instead; the
  // text then ends in two CRLF pairs.
  EXPECT_EQ(FatalErrorText("", 7), std::string("运行时出错!\r\n\r\n错误代码：7\r\n\r\n"));
  EXPECT_EQ(OutOfMemoryMessage(1024), std::string("分配 1024 字节内存失败!"));
}
}  // namespace
