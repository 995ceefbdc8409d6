// libFuzzer target of the document file reader: any bytes must be read or refused with a
// message, never crash or hang; a file that is read must write back to bytes that read to the
// same dictionary.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "gui/app/DocumentFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  std::optional<tavol::PlistValue> command;
  std::string error;
  if (!tavol::readDocumentFileData(data, size, command, error)) {
    if (error.empty())
      std::abort();  // a refusal always says why
    return 0;
  }
  // what is read saves (the save reads its bytes back) and reads again to the same
  const tavol::PlistValue dictionary = command ? *command : tavol::PlistValue::dictionary();
  std::vector<std::uint8_t> again;
  if (!tavol::writeDocumentFileData(dictionary, again, error))
    std::abort();
  std::optional<tavol::PlistValue> back;
  if (!tavol::readDocumentFileData(again.data(), again.size(), back, error) || !back ||
      *back != dictionary)
    std::abort();
  return 0;
}
