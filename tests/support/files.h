// Files the tests make, read and clear away, through the ANSI calls the program itself uses.
#pragma once
#include <string>

// Whole files through the ANSI calls; ReadWholeFile gives "" for a missing file.
bool WriteWholeFile(const std::string& path, const std::string& bytes);
std::string ReadWholeFile(const std::string& path);
// Deletes a file or a folder with everything in it, read-only files included.
void RemoveTree(const std::string& path);
