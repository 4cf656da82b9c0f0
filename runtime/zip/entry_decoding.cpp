#include "entry_decoding.h"

namespace {
constexpr std::uint16_t kEncryptedFlag = 1u << 0, kStrongEncryptionFlag = 1u << 6;
constexpr std::uint16_t kStored = 0, kDeflated = 8;
}  // namespace

EntryDecoding DecodingOf(std::uint16_t method, std::uint16_t flags) {
  // No password is ever asked for: encrypted data could only come out as garbage.
  if (flags & (kEncryptedFlag | kStrongEncryptionFlag)) return EntryDecoding::Encrypted;
  if (method != kStored && method != kDeflated) return EntryDecoding::UnknownMethod;
  return EntryDecoding::Decodable;
}
