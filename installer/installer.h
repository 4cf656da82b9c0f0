// The installer's own routines.
#pragma once
#include <cstdint>

#include "properties.h"

constexpr std::uint32_t kInstallerWindowId = 0x52010002;
// The installer's controls, by the names the window description gives them.
constexpr ControlRef 编辑框1{kInstallerWindowId, 0x1601000d};
constexpr ControlRef ZIP压缩1{kInstallerWindowId, 0x16010018};

void InitProgram();
void OnProgramEnd();
void OnWindowCreated();
void OnInstallClicked();
void OnBrowseClicked();
void OnCancelClicked();
void OnCloseClicked();
