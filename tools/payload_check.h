// What the installer assumes of any payload archive a build carries, checked on its bytes.
#pragma once
#include <string>
#include <vector>

// The first assumption the archive breaks, as a sentence naming the rule and the culprit;
// empty when the archive meets them all.
std::string FirstBrokenRule(const std::vector<unsigned char>& archive);
