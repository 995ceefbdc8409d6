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

std::vector<std::uint8_t> documentFileData(const PlistValue& commandDictionary);

// False with a message when the bytes are no document file; a file without the key opens
// with no command dictionary. The dictionary read must be a dictionary.
bool readDocumentFileData(const std::uint8_t* bytes, std::size_t size,
                          std::optional<PlistValue>& commandDictionary, std::string& error);

}  // namespace tavol
