// Control references and their properties.
#pragma once
#include <cstdint>
#include "text.h"

struct ControlRef {
  std::uint32_t windowId;
  std::uint32_t controlId;
};

namespace property {
constexpr int kLeft = 0, kTop = 1, kWidth = 2, kHeight = 3, kTag = 4, kVisible = 5, kDisabled = 6,
              kMousePointer = 7;
constexpr int kText = 8;  // edit box and label
}  // namespace property

constexpr int kWholeValue = -1;  // the selector for every property but fonts

// A new text with the property's value; a null text when it is empty.
Text ReadProperty(ControlRef control, int propertyNumber, int selector = kWholeValue);
// Sets a text property; a null text is written as the empty text.
void WriteProperty(ControlRef control, int propertyNumber, int selector, const char* value);
