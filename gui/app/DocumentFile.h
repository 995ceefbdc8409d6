#pragma once
// The calculation document's file: a keyed archive in binary property-list form. Its root
// objects are the document's command dictionary under "command" (the only one of the first
// files, which still open as they did), the panels' inputs under "TavolPanels", and whatever
// other roots a file of a richer layout holds, and the entries it has beside the archive's own:
// those are read and written back as they were, so that a save keeps what this version does
// not know.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/app/PlistValue.h"

namespace tavol {

constexpr const char* kDocumentCommandKey = "command";
constexpr const char* kDocumentPanelsKey = "TavolPanels";
// No document file is anywhere near this size (bytes); larger ones are refused.
constexpr std::size_t kMaximumDocumentFileSize = 16u << 20;

struct DocumentFileContents {
  std::optional<PlistValue> command;  // a dictionary; none in a file without the key
  std::optional<PlistValue> panels;   // as read: the document checks it
  PlistValue others = PlistValue::dictionary();  // the other roots, by key
  // Entries of the archive beside its own ("$tavolLayout" beside "$top"), kept as they are.
  PlistValue archiveEntries = PlistValue::dictionary();
  // Roots and archive entries this version cannot read (key and reason): not kept by a save.
  std::vector<std::pair<std::string, std::string>> unreadable;
};

// The file of a command dictionary alone, as the first documents were written.
std::vector<std::uint8_t> documentFileData(const PlistValue& commandDictionary);

// The file's bytes, read back before they are handed out: false with a message (and no bytes)
// when they would not read back to the same contents, or there is no memory to make them. A
// missing command dictionary is written as an empty one; unreadable roots are not written.
bool writeDocumentFileData(const DocumentFileContents& contents, std::vector<std::uint8_t>& bytes,
                           std::string& error);

// False with a message when the bytes are no document file (or more than
// kMaximumDocumentFileSize, or a keyed archive of another version), when its command entry
// cannot be read or is no dictionary, or when reading runs out of memory. Other roots that
// cannot be read are listed in unreadable.
bool readDocumentFileData(const std::uint8_t* bytes, std::size_t size,
                          DocumentFileContents& contents, std::string& error);

// The bytes of the file at a path: false with a message, unread, when the path (its links
// followed) is no regular file (a device, a FIFO, a folder), and when the file holds more than
// kMaximumDocumentFileSize bytes (at most one byte more is read); running out of memory fails
// this file alone.
bool readDocumentFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes,
                           std::string& error);

}  // namespace tavol
