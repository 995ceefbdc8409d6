#pragma once
// Keyed archives: the object graph of one root object, flattened into the property list that
// the platform's keyed archiver writes ("$archiver" "NSKeyedArchiver", "$version" 100000,
// "$top" naming the root under a key by UID, "$objects" starting with "$null"), and decoded
// back. Strings, numbers and data are stored as themselves; arrays and dictionaries as
// NSMutableArray and NSMutableDictionary objects ("NS.objects", "NS.keys", "$class") whose
// class descriptions follow their contents, each class stored once. Equal values (strings,
// numbers, data, and arrays or dictionaries of equal contents) are stored once, so that a
// document read with one value under many references is written back as compact as it was.
//
// The decoder accepts the classes NS(Mutable)Dictionary, NS(Mutable)Array, NS(Mutable)String
// and NS(Mutable)Data besides plain values, and checks every UID; it refuses cycles, nesting
// deeper than BinaryPlistLimits::kMaxDepth, more than BinaryPlistLimits::kMaxNodes decoded
// values and more than BinaryPlistLimits::kMaxBytes of strings and data (an object counts each
// time a reference reaches it). It reads the one archive version the platform's archiver
// writes, 100000, and refuses any other.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gui/app/PlistValue.h"

namespace tavol {

inline constexpr std::int64_t kKeyedArchiveVersion = 100000;

// The archive of one root value under a key (UIDs never appear in a value archived here).
PlistValue keyedArchive(const std::string& key, const PlistValue& root);
// The archive of several root values: one under each key of a dictionary, in its order; the
// entries of `archiveEntries` (a dictionary of plain values, no UID in them) go beside "$top"
// as they are, after the archive's own four.
PlistValue keyedArchive(const PlistValue& roots,
                        const PlistValue& archiveEntries = PlistValue::dictionary());

// Decodes the object under a key: false with a message when the archive is broken; true with
// no value when the key is missing.
bool keyedUnarchive(const PlistValue& archive, const std::string& key,
                    std::optional<PlistValue>& root, std::string& error);

// Every root object of an archive, decoded with one budget for them all (firstKey first):
// those that decode by their keys, the others with the reason.
struct KeyedRoots {
  PlistValue decoded = PlistValue::dictionary();
  // The archive's entries beside its own four ("$archiver", "$version", "$top", "$objects"),
  // as they are.
  PlistValue archiveEntries = PlistValue::dictionary();
  std::vector<std::pair<std::string, std::string>> unreadable;
};
// False with a message when the archive is broken or the object under firstKey cannot be
// decoded; any other root that cannot be decoded, and an entry beside the archive's own that
// refers to its objects (a new archive numbers them anew), is only listed as unreadable.
bool keyedUnarchiveAll(const PlistValue& archive, const std::string& firstKey, KeyedRoots& roots,
                       std::string& error);

}  // namespace tavol
