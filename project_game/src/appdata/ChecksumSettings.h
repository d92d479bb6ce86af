#pragma once
#include <cstdint>

// Fixed values that stored files and uploads depend on. Changing one makes every existing profile's
// high-score signatures or every existing saved game fail its check, so each is kept in this one place.

// The CRC-32 of the product id "ZVKGrimtidedemo": written into every new profile and mixed into the signature of
// each high-score entry it makes and into the digest of its career uploads.
inline constexpr uint32_t kProductChecksum = 0xDA26EB75;
// Mixed into the digest in front of a saved game's bytes; stored nowhere in the file.
inline constexpr uint32_t kSavegameDigestKey = 0x2D7B46A3;
// Mixed into the digest of an uploaded high-score table; the web service takes the same value as a setting.
inline constexpr uint32_t kScoreUploadCheckValue = 0x4E19B7D5;
