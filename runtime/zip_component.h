// The ZIP component: a control kind of the run time, reached through its control reference.
#pragma once
#include "properties.h"

namespace extract_result {
constexpr int kMissing = -1, kFailed = 0, kDone = 1;
}

// Extracts every entry of the ZIP file under the target folder, raising the progress event.
int ExtractAll(ControlRef component, const char* zipPath, const char* targetFolder);
