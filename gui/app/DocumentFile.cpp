#include "gui/app/DocumentFile.h"

#include <new>
#include <stdexcept>

#include "gui/app/BinaryPlist.h"
#include "gui/app/KeyedArchive.h"

namespace tavol {

namespace {

// Runs the work; running out of memory in it fails this document alone, with the message
// "there is not enough memory to " and what it was doing.
template <class Work>
bool withinMemory(Work&& work, std::string& error, const char* doing)
{
  try {
    return work();
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  error = std::string("there is not enough memory to ") + doing;
  return false;
}

}  // namespace

std::vector<std::uint8_t> documentFileData(const PlistValue& commandDictionary)
{
  return writeBinaryPlist(keyedArchive(kDocumentCommandKey, commandDictionary));
}

bool writeDocumentFileData(const PlistValue& commandDictionary, std::vector<std::uint8_t>& bytes,
                           std::string& error)
{
  bytes.clear();
  return withinMemory(
      [&] {
        std::vector<std::uint8_t> written = documentFileData(commandDictionary);
        std::optional<PlistValue> back;
        std::string why;
        if (!readDocumentFileData(written.data(), written.size(), back, why)) {
          error = "its file would not open again (" + why + ")";
          return false;
        }
        if (!back || *back != commandDictionary) {
          error = "its file would not read back to the same contents";
          return false;
        }
        bytes = std::move(written);
        return true;
      },
      error, "write it");
}

bool readDocumentFileData(const std::uint8_t* bytes, std::size_t size,
                          std::optional<PlistValue>& commandDictionary, std::string& error)
{
  commandDictionary.reset();
  if (size > kMaximumDocumentFileSize) {
    error = "the file is too large to be a Tavol document";
    return false;
  }
  return withinMemory(
      [&] {
        PlistValue archive;
        if (!readBinaryPlist(bytes, size, archive, error))
          return false;
        std::optional<PlistValue> command;
        if (!keyedUnarchive(archive, kDocumentCommandKey, command, error))
          return false;
        if (command && command->type() != PlistValue::Type::Dictionary) {
          error = "the command entry is not a dictionary";
          return false;
        }
        commandDictionary = std::move(command);
        return true;
      },
      error, "read it");
}

}  // namespace tavol
