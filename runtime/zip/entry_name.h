// Whether an archive's entry name stays inside the target folder and names an ordinary file.
// Plain C++ without Win32, so the build-time archive checker applies the very same rule.
#pragma once

// False for a name that would leave the folder or reach something other than a file: a drive,
// a leading "/" or "\", a ".." part, a ":" anywhere (drives, alternate streams) or a part that
// is a reserved device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without extension).
// Trail bytes of double-byte characters are never taken for separators.
bool IsSafeEntryName(const char* name, bool (*isLeadByte)(unsigned char));

// Code page 936's lead bytes, for callers that must not depend on the system's code page.
bool IsGbkLeadByte(unsigned char byte);
