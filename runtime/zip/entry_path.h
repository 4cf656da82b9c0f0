// Where an entry lands: the target folder and the entry name joined as the file system sees them.
#pragma once
#include <string>

// The folder, a backslash unless the folder already ends with one (a trail byte 0x5C is no
// backslash), then the name with every "/" byte turned into "\".
std::string JoinEntryPath(const char* folder, const char* name, bool (*isLeadByte)(unsigned char));

// Whether path, as Windows resolves it (relative parts folded, trailing dots and blanks dropped),
// lies inside folder. The name rules decide on the entry's name; this makes sure of the result.
bool StaysInsideFolder(const char* folder, const std::string& path);
