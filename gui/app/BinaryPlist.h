#pragma once
// Binary property lists ("bplist00"), written and read by our own code.
//
// The writer lays the objects out as the platform's own writer does: depth first from the top
// object (a dictionary's keys, then its values; an array's items), equal scalars (strings,
// numbers, booleans, data, UIDs) stored once, integers in 1, 2, 4 or 8 big-endian bytes (8 for
// negative ones), reals as 8-byte doubles, strings one byte a character where every character
// is ASCII or Latin-1 and else as UTF-16BE, object references and offsets in the fewest bytes
// that hold them.
//
// The reader trusts nothing in the file: it checks the header and trailer, every offset, size,
// count and object reference against the file, refuses reference cycles, nesting deeper than
// kMaxDepth, more than kMaxNodes decoded values or kMaxBytes decoded bytes (shared objects
// count each time they are reached; a string counts the length of its UTF-8 text, whatever its
// form in the file), strings that are not valid text and dictionary keys that are not strings.
// It makes room for no entries before it has read them. A failure leaves a message and no
// value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/app/PlistValue.h"

namespace tavol {

std::vector<std::uint8_t> writeBinaryPlist(const PlistValue& top);

struct BinaryPlistLimits {
  static constexpr int kMaxDepth = 64;
  static constexpr std::size_t kMaxNodes = 100000;
  static constexpr std::size_t kMaxBytes = 16u << 20;
};

// False with a message in error when the bytes are no valid binary property list.
bool readBinaryPlist(const std::uint8_t* bytes, std::size_t size, PlistValue& top,
                     std::string& error);
inline bool readBinaryPlist(const std::vector<std::uint8_t>& bytes, PlistValue& top,
                            std::string& error)
{
  return readBinaryPlist(bytes.data(), bytes.size(), top, error);
}

}  // namespace tavol
