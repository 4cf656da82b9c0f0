// Whether an entry's data can be turned back into its file: a decision on the method and the
// general-purpose flags alone. Plain C++ without Win32, so the build-time checker shares it.
#pragma once
#include <cstdint>

enum class EntryDecoding { Decodable, Encrypted, UnknownMethod };

// Decodable for stored (0) and deflated (8) data; Encrypted when flag bit 0 (encryption) or
// bit 6 (strong encryption) is set, whatever the method; UnknownMethod for any other method.
EntryDecoding DecodingOf(std::uint16_t method, std::uint16_t flags);
