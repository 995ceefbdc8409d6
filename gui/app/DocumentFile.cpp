/*
 * Packs a document's contents into a keyed archive in binary property-list form and unpacks them
 * again. Writing goes from DocumentFileContents through rootsOf, keyedArchive and
 * writeBinaryPlist, and writeDocumentFileData then parses the result again before it hands out any
 * bytes. Opening takes two steps: readDocumentFileBytes loads the raw bytes from a path and
 * readDocumentFileData parses them, both with the same size limit. The functions that report a
 * message do their allocating work inside withinMemory.
 */
#include "gui/app/DocumentFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include "gui/app/BinaryPlist.h"
#include "gui/app/KeyedArchive.h"
#include "kaldux/platform/RegularFile.h"

namespace tavol {

namespace {

// Runs the work; running out of memory in it fails this document alone, with the message
// "there is not enough memory to " and what it was doing.
template <class Work>
bool withinMemory(Work&& work, std::string& error, const char* doing)
{
  // The work sets error itself when it returns false. Only the two exceptions of a failed
  // allocation or an oversized container become a message here; others pass through to the caller.
  try {
    return work();
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  error = std::string("there is not enough memory to ") + doing;
  return false;
}

// The roots of a file: command first, then the panels, then the others in their order.
PlistValue rootsOf(const DocumentFileContents& contents)
{
  std::vector<std::string> keys{kDocumentCommandKey};
  // A missing command becomes an empty dictionary, so contents without one and the same contents
  // read back give equal roots in writeDocumentFileData.
  std::vector<PlistValue> values{contents.command ? *contents.command : PlistValue::dictionary()};
  if (contents.panels) {
    keys.emplace_back(kDocumentPanelsKey);
    values.push_back(*contents.panels);
  }
  for (std::size_t k = 0; k < contents.others.keys().size(); ++k) {
    const std::string& key = contents.others.keys()[k];
    // Both keys were dealt with above; skipping them keeps them from appearing twice when others
    // holds one of them.
    if (key == kDocumentCommandKey || key == kDocumentPanelsKey)
      continue;
    keys.push_back(key);
    values.push_back(contents.others.items()[k]);
  }
  return PlistValue::dictionary(std::move(keys), std::move(values));
}

}  // namespace

std::vector<std::uint8_t> documentFileData(const PlistValue& commandDictionary)
{
  // Nothing is read back here, and an allocation failure reaches the caller as an exception,
  // unlike in writeDocumentFileData.
  return writeBinaryPlist(keyedArchive(kDocumentCommandKey, commandDictionary));
}

bool writeDocumentFileData(const DocumentFileContents& contents, std::vector<std::uint8_t>& bytes,
                           std::string& error)
{
  bytes.clear();
  return withinMemory(
      [&] {
        const PlistValue roots = rootsOf(contents);
        std::vector<std::uint8_t> written =
            writeBinaryPlist(keyedArchive(roots, contents.archiveEntries));
        DocumentFileContents back;
        std::string why;
        // The nested read catches its own lack of memory, so that case ends as "its file would not
        // open again (there is not enough memory to read it)" and not with the outer message.
        if (!readDocumentFileData(written.data(), written.size(), back, why)) {
          error = "its file would not open again (" + why + ")";
          return false;
        }
        // contents.unreadable takes no part in the comparison, since those entries were not put in
        // the archive.
        if (!back.unreadable.empty() || rootsOf(back) != roots ||
            back.archiveEntries != contents.archiveEntries) {
          error = "its file would not read back to the same contents";
          return false;
        }
        bytes = std::move(written);
        return true;
      },
      error, "write it");
}

bool readDocumentFileData(const std::uint8_t* bytes, std::size_t size,
                          DocumentFileContents& contents, std::string& error)
{
  contents = DocumentFileContents();
  if (size > kMaximumDocumentFileSize) {
    error = "the file is too large to be a Tavol document";
    return false;
  }
  return withinMemory(
      [&] {
        PlistValue archive;
        if (!readBinaryPlist(bytes, size, archive, error))
          return false;
        KeyedRoots roots;
        if (!keyedUnarchiveAll(archive, kDocumentCommandKey, roots, error))
          return false;
        DocumentFileContents read;
        std::vector<std::string> otherKeys;
        std::vector<PlistValue> otherValues;
        for (std::size_t k = 0; k < roots.decoded.keys().size(); ++k) {
          const std::string& key = roots.decoded.keys()[k];
          PlistValue& value = roots.decoded.items()[k];
          if (key == kDocumentCommandKey) {
            if (value.type() != PlistValue::Type::Dictionary) {
              error = "the command entry is not a dictionary";
              return false;
            }
            read.command = std::move(value);
          } else if (key == kDocumentPanelsKey) {
            read.panels = std::move(value);
          } else {
            otherKeys.push_back(key);
            otherValues.push_back(std::move(value));
          }
        }
        read.others = PlistValue::dictionary(std::move(otherKeys), std::move(otherValues));
        read.archiveEntries = std::move(roots.archiveEntries);
        read.unreadable = std::move(roots.unreadable);
        // Parsing fills a local object that is moved out only at the end, so a failure leaves
        // contents empty and not half filled.
        contents = std::move(read);
        return true;
      },
      error, "read it");
}

bool readDocumentFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes,
                           std::string& error)
{
  bytes.clear();
  // nothing but a regular file is opened (opening a FIFO would wait for a writer, and a device
  // may act on being opened)
  struct stat st;
  const int fd = kaldux::openRegularFileForReading(path, error, st);
  if (fd < 0)
    return false;
  bool ok = static_cast<unsigned long long>(st.st_size) <= kMaximumDocumentFileSize;
  if (!ok)
    error = "the file is too large to be a Tavol document";
  if (ok) {
    // The work reports failures by returning, and withinMemory catches running out of memory, so
    // the descriptor is still closed below in these cases.
    ok = withinMemory(
        [&] {
          // at most one byte past the limit: a file that grew is refused, never read whole
          std::vector<std::uint8_t> read;
          read.reserve(static_cast<std::size_t>(st.st_size) + 1);
          std::uint8_t chunk[16384];
          for (;;) {
            // At most the limit is held when this line runs, so room is at least 1 and a read of 0
            // bytes means the end of the file. With 16777216 bytes held, room is 1, and one more
            // byte gets the file refused.
            const std::size_t room = kMaximumDocumentFileSize + 1 - read.size();
            const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, room));
            if (n < 0 && errno == EINTR)
              continue;
            if (n < 0) {
              error = std::strerror(errno);
              return false;
            }
            if (n == 0)
              break;
            read.insert(read.end(), chunk, chunk + n);
            if (read.size() > kMaximumDocumentFileSize) {
              error = "the file is too large to be a Tavol document";
              return false;
            }
          }
          bytes = std::move(read);
          return true;
        },
        error, "read it");
  }
  ::close(fd);
  return ok;
}

}  // namespace tavol
