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
// time a reference reaches it).
#include <optional>
#include <string>

#include "gui/app/PlistValue.h"

namespace tavol {

// The archive of one root value under a key (UIDs never appear in a value archived here).
PlistValue keyedArchive(const std::string& key, const PlistValue& root);

// Decodes the object under a key: false with a message when the archive is broken; true with
// no value when the key is missing.
bool keyedUnarchive(const PlistValue& archive, const std::string& key,
                    std::optional<PlistValue>& root, std::string& error);

}  // namespace tavol
