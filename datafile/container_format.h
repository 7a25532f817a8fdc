#pragma once
// Layout constants of the VEL501.DAT container, shared by the viewer and the
// data tool so the two can never disagree about how offsets are encoded.
#include <cstdint>

namespace velmora::container {

// A stored directory offset is not the position itself: position = bias - stored.
inline constexpr std::int32_t kGroupBias = 31415926;    // group directory entries
inline constexpr std::int32_t kSectionBias = 27182818;  // section list entries

inline constexpr int kGroupEntrySize = 6;     // 2-byte group key + 4-byte offset
inline constexpr int kSectionEntrySize = 10;  // 6-byte section key + 4-byte offset
inline constexpr int kGroupKeyLength = 2;
inline constexpr int kSectionKeyLength = 6;

inline std::int32_t encodeGroupOffset(std::int32_t position) { return kGroupBias - position; }
inline std::int32_t encodeSectionOffset(std::int32_t position) { return kSectionBias - position; }
// Decoded in 64 bits: a damaged file may store any long, and the bias minus a
// value near -2^31 does not fit 32 bits.
inline std::int64_t decodeGroupOffset(std::int32_t stored) { return std::int64_t{kGroupBias} - stored; }
inline std::int64_t decodeSectionOffset(std::int32_t stored) { return std::int64_t{kSectionBias} - stored; }

}  // namespace velmora::container
