// The install sequence.
#include "core_ops.h"
#include "installer.h"
#include "payload.h"
#include "program.h"
#include "properties.h"
#include "shell_ops.h"
#include "text.h"
#include "zip_component.h"

namespace {
constexpr char kRunNowQuestion[] = "提示：安装完成，是否立即运行！\r\n\r\n是 = 立即运行\r\n\r\n否 = 不运行";

// Every path is built afresh where it is used, the target folder read from the edit box each time.
Text ArchivePath() { return ConcatText(GetRunDirectory(), "\\d.zip"); }
Text TargetFolder() { return ReadProperty(编辑框1, property::kText); }
Text ProgramPath() { return ConcatText(TargetFolder(), "\\Velkaro\\Velkaro.exe"); }
Text HelpPath() { return ConcatText(TargetFolder(), "\\Velkaro\\bangzhu.txt"); }
Text ShortcutName() { return ConcatText(GetSpecialFolder(special_folder::kDesktop), "Velkaro"); }
// By full path: the current directory is the installer's folder, where a planted notepad.exe may lie.
Text NotepadPath() { return ConcatText(GetSystemFolder(), "\\notepad.exe"); }
// Quoted, so a target folder with spaces still names one file.
Text Quoted(const char* text) { return ConcatText(ConcatText("\"", text), "\""); }

void ShowFailure() {
  DiscardQueuedMouseInput();
  ShowMessageBox("安装失败，请重新安装！", message_box::kOkButton);
}
// A half-extracted product is no installation: nothing further is done, and a new click starts over.
void ShowExtractionFailure() {
  RemoveFile(ArchivePath());
  ShowFailure();
}
}  // namespace

void OnInstallClicked() {
  const bool written = WriteBytesToFile(ArchivePath(), {&Payload()});
  if (!written || !FileExists(ArchivePath())) return ShowFailure();
  if (ExtractAll(ZIP压缩1, ArchivePath(), TargetFolder()) != extract_result::kDone) return ShowExtractionFailure();
  CreateShortcut(ShortcutName(), ProgramPath());
  RemoveFile(ArchivePath());
  ExecuteFile(verb::kDefault, NotepadPath(), Quoted(HelpPath()));
  // Clicks given while the sequence worked (the second half of a double click on the install
  // button) would land on the box, which opens under the pointer, and answer it.
  DiscardQueuedMouseInput();
  const int answer = ShowMessageBox(kRunNowQuestion, message_box::kYesNoButtons | message_box::kQuestionIcon, "安装成功");
  if (answer == message_box::kYes) ExecuteFile(verb::kOpen, ProgramPath());
  EndProgram(0);
}
