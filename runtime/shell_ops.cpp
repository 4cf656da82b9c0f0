#include "shell_ops.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>

#include "owners.h"

namespace {
// True when the last part of the path (after its last backslash or slash) holds a dot.
bool FileNameHasExtension(const char* path) {
  bool dot = false;
  for (const char* at = path; *at != '\0';) {
    const unsigned char byte = static_cast<unsigned char>(*at);
    // A trail byte may be 0x5C or 0x2E: skip the pair whole.
    if (IsAnsiLeadByte(byte) && at[1] != '\0') {
      at += 2;
      continue;
    }
    if (*at == '\\' || *at == '/') dot = false;
    else if (*at == '.') dot = true;
    ++at;
  }
  return dot;
}

const char* VerbText(int verbNumber) { return verbNumber == verb::kOpen ? "open" : nullptr; }
}  // namespace

Text GetSpecialFolder(int which) {
  if (which != special_folder::kDesktop) return Text();
  char folder[MAX_PATH] = {};
  if (!SHGetSpecialFolderPathA(nullptr, folder, CSIDL_DESKTOPDIRECTORY, FALSE) || folder[0] == '\0') return Text();
  // The backslash is joined on rather than written into the buffer: a 259-byte folder still fits.
  if (EndsWithBackslash(folder, IsAnsiLeadByte)) return CopyText(folder);
  return ConcatText(folder, "\\");
}

bool CreateShortcut(const char* name, const char* target, const char* description, const char* arguments,
                    const char* workingFolder) {
  ComPtr<IShellLinkA> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.ReceiveVoid())))
    return false;
  // The target goes in as given: not tested for existence, no separators mended.
  if (FAILED(link->SetPath(target ? target : kEmptyText))) return false;
  link->SetShowCmd(SW_SHOW);
  if (description) link->SetDescription(description);
  if (arguments) link->SetArguments(arguments);
  if (workingFolder) link->SetWorkingDirectory(workingFolder);

  ComPtr<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, file.ReceiveVoid()))) return false;
  // Decided on the shortcut's own name: a dotted folder such as john.doe\Desktop still gets ".lnk".
  std::string fileName = name ? name : kEmptyText;
  if (!FileNameHasExtension(fileName.c_str())) fileName += ".lnk";
  const std::wstring wideName = WideFromAnsi(fileName.c_str());
  if (wideName.empty()) return false;
  return SUCCEEDED(file->Save(wideName.c_str(), TRUE));
}

void ExecuteFile(int verbNumber, const char* file, const char* parameters, const char* workingFolder,
                 int showMode) {
  // An empty working folder: the started program inherits the current directory.
  ShellExecuteA(nullptr, VerbText(verbNumber), file ? file : kEmptyText, parameters,
                workingFolder ? workingFolder : kEmptyText, showMode);
}
