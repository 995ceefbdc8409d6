#pragma once
// The calculation document's file: a keyed archive in binary property-list form with the one
// key "command", holding the document's command dictionary (no panel value is saved).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/app/PlistValue.h"

namespace tavol {

constexpr const char* kDocumentCommandKey = "command";
// No document file is anywhere near this size (bytes); larger ones are refused.
constexpr std::size_t kMaximumDocumentFileSize = 16u << 20;

std::vector<std::uint8_t> documentFileData(const PlistValue& commandDictionary);

// The file's bytes, read back before they are handed out: false with a message (and no bytes)
// when they would not read back to the same dictionary, or there is no memory to make them.
bool writeDocumentFileData(const PlistValue& commandDictionary, std::vector<std::uint8_t>& bytes,
                           std::string& error);

// False with a message when the bytes are no document file (or more than
// kMaximumDocumentFileSize), or when reading them runs out of memory; a file without the key
// opens with no command dictionary. The dictionary read must be a dictionary.
bool readDocumentFileData(const std::uint8_t* bytes, std::size_t size,
                          std::optional<PlistValue>& commandDictionary, std::string& error);

}  // namespace tavol
