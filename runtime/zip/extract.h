// Extraction of a ZIP file into a folder (the ZIP component's work, without the component).
#pragma once
#include <functional>

// Called with the percentage done after each entry and once at the end; false stops the extraction.
using ExtractProgress = std::function<bool(int percent)>;

// 1 done (or stopped by progress), 0 failed, -1 the ZIP file is missing or an argument is.
int ExtractArchive(const char* zipPath, const char* targetFolder, const ExtractProgress& progress);
