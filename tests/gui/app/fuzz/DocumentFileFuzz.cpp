// libFuzzer target of the document file reader: any bytes must be read or refused with a
// message, never crash or hang; a file that is read must write back to bytes that read to the
// same contents (its command dictionary, panels' inputs, other roots and the entries beside the
// archive's own).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gui/app/DocumentFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  tavol::DocumentFileContents contents;
  std::string error;
  if (!tavol::readDocumentFileData(data, size, contents, error)) {
    if (error.empty())
      std::abort();  // a refusal always says why
    return 0;
  }
  // what is read saves (the save reads its bytes back) and reads again to the same
  if (!contents.command)
    contents.command = tavol::PlistValue::dictionary();
  std::vector<std::uint8_t> again;
  if (!tavol::writeDocumentFileData(contents, again, error))
    std::abort();
  tavol::DocumentFileContents back;
  if (!tavol::readDocumentFileData(again.data(), again.size(), back, error) ||
      back.command != contents.command || back.panels != contents.panels ||
      back.others != contents.others || back.archiveEntries != contents.archiveEntries ||
      !back.unreadable.empty())
    std::abort();
  return 0;
}
