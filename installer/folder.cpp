// Folder choice, cancel and close.
#include "installer.h"
#include "program.h"
#include "shell_ops.h"

void OnBrowseClicked() {
  const Text chosen = BrowseForFolder("请选择安装目录", false);
  // A cancelled dialog, or an item without a path, keeps the folder chosen before: an empty
  // target would send the install to the root of the current drive.
  if (!chosen.Empty()) WriteProperty(编辑框1, property::kText, kWholeValue, chosen);
}

void OnCancelClicked() { EndProgram(0); }

void OnCloseClicked() { EndProgram(0); }
