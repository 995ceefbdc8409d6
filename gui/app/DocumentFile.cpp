#include "gui/app/DocumentFile.h"

#include "gui/app/BinaryPlist.h"
#include "gui/app/KeyedArchive.h"

namespace tavol {

std::vector<std::uint8_t> documentFileData(const PlistValue& commandDictionary)
{
  return writeBinaryPlist(keyedArchive(kDocumentCommandKey, commandDictionary));
}

bool readDocumentFileData(const std::uint8_t* bytes, std::size_t size,
                          std::optional<PlistValue>& commandDictionary, std::string& error)
{
  commandDictionary.reset();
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
}

}  // namespace tavol
