#include "extract.h"

int ExtractArchive(const char* zipPath, const char* targetFolder, const ExtractProgress& progress) {
  (void)zipPath;
  (void)targetFolder;
  (void)progress;
  return -1;
}
