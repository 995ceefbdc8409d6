#include "gui/app/DocumentFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "TempDir.h"
#include "gui/app/BinaryPlist.h"

using namespace tavol;

namespace {

std::vector<std::uint8_t> readFile(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(DocumentFile, ANewDocumentsFileHasTheKeyedArchiveStructure)
{
  const std::vector<std::uint8_t> bytes = documentFileData(PlistValue::dictionary());
  PlistValue archive;
  std::string error;
  ASSERT_TRUE(readBinaryPlist(bytes, archive, error)) << error;
  // the same property list as a file written by the platform's keyed archiver
  const std::vector<std::uint8_t> reference =
      readFile(std::filesystem::path(TAVOL_DOCUMENT_CORPUS) / "new-document");
  PlistValue expected;
  ASSERT_TRUE(readBinaryPlist(reference, expected, error)) << error;
  // key order within dictionaries is free in the format: compare entry by entry
  ASSERT_EQ(archive.keys().size(), expected.keys().size());
  for (const std::string& key : expected.keys())
    EXPECT_EQ(*archive.find(key), *expected.find(key)) << key;
}

TEST(DocumentFile, CorpusFilesOpenOrAreRefusedWithAMessage)
{
  // the files that are documents; every other one must be refused
  const std::map<std::string, std::size_t> documents = {
      {"new-document", 0}, {"with-entries", 5}, {"missing-command", 0}, {"richer-layout", 0}};
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TAVOL_DOCUMENT_CORPUS)) {
    const std::string name = entry.path().filename().string();
    const std::vector<std::uint8_t> bytes = readFile(entry.path());
    DocumentFileContents contents;
    std::string error;
    const bool read = readDocumentFileData(bytes.data(), bytes.size(), contents, error);
    const std::optional<PlistValue>& command = contents.command;
    auto found = documents.find(name);
    if (found == documents.end()) {
      EXPECT_FALSE(read) << name;
      EXPECT_FALSE(error.empty()) << name;
      EXPECT_FALSE(command.has_value()) << name;
      continue;
    }
    ++seen;
    ASSERT_TRUE(read) << name << ": " << error;
    if (name == "missing-command") {
      EXPECT_FALSE(command.has_value());
      continue;
    }
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->keys().size(), found->second) << name;
    // written back and read again: the same dictionary
    const std::vector<std::uint8_t> again = documentFileData(*command);
    DocumentFileContents back;
    ASSERT_TRUE(readDocumentFileData(again.data(), again.size(), back, error)) << error;
    EXPECT_EQ(*back.command, *command) << name;
  }
  EXPECT_EQ(seen, 4);
}

TEST(DocumentFile, EntriesOfAnArchiveWrittenElsewhereAreDecoded)
{
  const std::vector<std::uint8_t> bytes =
      readFile(std::filesystem::path(TAVOL_DOCUMENT_CORPUS) / "with-entries");
  DocumentFileContents contents;
  std::string error;
  ASSERT_TRUE(readDocumentFileData(bytes.data(), bytes.size(), contents, error)) << error;
  const std::optional<PlistValue>& command = contents.command;
  EXPECT_EQ(command->find("name")->asString(), "saturation");
  EXPECT_EQ(command->find("count")->asInteger(), 42);
  EXPECT_EQ(*command->find("values"), PlistValue::array({PlistValue::real(1.5),
                                                         PlistValue::string("°C €"),
                                                         PlistValue()}));
  EXPECT_EQ(command->find("blob")->asData(), (std::vector<std::uint8_t>{0, 1, 2}));
  EXPECT_EQ(command->find("température")->asString(), "wrapped");
}

// ---- Hostile documents, built at run time --------------------------------------------------

namespace {

// A keyed archive laid out object by object, as a hostile file may be: one object under many
// references, values wrapped in NSData or NSString objects, strings in Latin-1.
class HostileArchive {
public:
  std::uint64_t add(PlistValue v)
  {
    mObjects.push_back(std::move(v));
    return mObjects.size() - 1;
  }
  std::uint64_t array(const std::vector<std::uint64_t>& uids)
  {
    return add(body("NSArray", {{"NS.objects", uidArray(uids)}}));
  }
  std::uint64_t dictionary(const std::vector<std::uint64_t>& keys,
                           const std::vector<std::uint64_t>& values)
  {
    return add(body("NSDictionary", {{"NS.keys", uidArray(keys)}, {"NS.objects", uidArray(values)}}));
  }
  std::uint64_t wrapper(const char* className, const char* key, PlistValue inner)
  {
    return add(body(className, {{key, std::move(inner)}}));
  }
  // The file whose command dictionary holds the one entry "k" of the object under uid.
  std::vector<std::uint8_t> fileWith(std::uint64_t uid)
  {
    const std::uint64_t key = add(PlistValue::string("k"));
    const std::uint64_t root = dictionary({key}, {uid});
    return fileOf(root);
  }
  std::vector<std::uint8_t> fileOf(std::uint64_t root)
  {
    return fileOfTop({{"command", root}});
  }
  // A file of several roots, of an archive version.
  std::vector<std::uint8_t> fileOfTop(const std::vector<std::pair<std::string, std::uint64_t>>& roots,
                                      std::int64_t version = 100000)
  {
    PlistValue top = PlistValue::dictionary();
    for (const auto& [key, uid] : roots)
      top.set(key, PlistValue::uid(uid));
    PlistValue archive = PlistValue::dictionary();
    archive.set("$version", PlistValue::integer(version));
    archive.set("$archiver", PlistValue::string("NSKeyedArchiver"));
    archive.set("$top", top);
    archive.set("$objects", PlistValue::array(mObjects));
    return writeBinaryPlist(archive);
  }

private:
  static PlistValue uidArray(const std::vector<std::uint64_t>& uids)
  {
    PlistValue list = PlistValue::array();
    for (std::uint64_t u : uids)
      list.append(PlistValue::uid(u));
    return list;
  }
  PlistValue body(const char* className, std::vector<std::pair<const char*, PlistValue>> entries)
  {
    auto found = mClasses.find(className);
    if (found == mClasses.end()) {
      PlistValue description = PlistValue::dictionary();
      description.set("$classname", PlistValue::string(className));
      found = mClasses.emplace(className, add(std::move(description))).first;
    }
    PlistValue b = PlistValue::dictionary();
    for (auto& [key, value] : entries)
      b.set(key, std::move(value));
    b.set("$class", PlistValue::uid(found->second));
    return b;
  }

  std::vector<PlistValue> mObjects{PlistValue::string("$null")};
  std::map<std::string, std::uint64_t> mClasses;
};

// The process's peak resident memory, in megabytes.
double peakMegabytes()
{
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

}  // namespace

// One large object under many references once made the decoder ask for tens of gigabytes (a
// copy at every reference): whichever way it is reached, the document is refused with a message
// once its decoded strings and data pass the budget, in bounded memory.
TEST(DocumentFile, OneLargeObjectUnderManyReferencesIsRefused)
{
  const std::size_t kReferences = 20000;
  const PlistValue megabyte = PlistValue::data(std::vector<std::uint8_t>(1 << 20, 0xAB));
  const PlistValue text = PlistValue::string(std::string(1 << 20, 'x'));
  struct Case {
    const char* what;
    std::function<std::uint64_t(HostileArchive&)> build;
  } cases[] = {
      {"data through an array", [&](HostileArchive& a) {
         return a.array(std::vector<std::uint64_t>(kReferences, a.add(megabyte))); }},
      {"data through an NSData wrapper", [&](HostileArchive& a) {
         const std::uint64_t w = a.wrapper("NSData", "NS.data", megabyte);
         return a.array(std::vector<std::uint64_t>(kReferences, w)); }},
      {"a string", [&](HostileArchive& a) {
         return a.array(std::vector<std::uint64_t>(kReferences, a.add(text))); }},
      {"a string through an NSString wrapper", [&](HostileArchive& a) {
         const std::uint64_t w = a.wrapper("NSString", "NS.string", text);
         return a.array(std::vector<std::uint64_t>(kReferences, w)); }},
      {"arrays of arrays of a kilobyte", [&](HostileArchive& a) {
         const std::uint64_t kilobyte =
             a.add(PlistValue::data(std::vector<std::uint8_t>(1024, 1)));
         const std::uint64_t inner = a.array(std::vector<std::uint64_t>(200, kilobyte));
         return a.array(std::vector<std::uint64_t>(200, inner)); }},
  };
  for (const Case& c : cases) {
    HostileArchive archive;
    const std::vector<std::uint8_t> bytes = archive.fileWith(c.build(archive));
    ASSERT_LT(bytes.size(), 2u << 20) << c.what << ": a small file";
    const double before = peakMegabytes();
    DocumentFileContents contents;
    std::string error;
    EXPECT_FALSE(readDocumentFileData(bytes.data(), bytes.size(), contents, error)) << c.what;
    EXPECT_EQ(error, "too much data") << c.what;
    EXPECT_FALSE(contents.command.has_value()) << c.what;
    EXPECT_LT(peakMegabytes() - before, 256) << c.what;
  }
}

// Documents that open save to files that open again to the same dictionary, no larger: values
// shared in the file stay shared (they were written once per reference, past the reader's
// limits), a one-byte Latin-1 string stays one byte a character (it was written as UTF-16, twice
// the size, and charged at another rate), and a large dictionary stays within the limits.
TEST(DocumentFile, WhatOpensSavesAndOpensAgain)
{
  struct Case {
    const char* what;
    std::function<std::vector<std::uint8_t>(HostileArchive&)> build;
  } cases[] = {
      {"a real under 49990 references", [](HostileArchive& a) {
         return a.fileWith(a.array(std::vector<std::uint64_t>(49990, a.add(PlistValue::real(0.5))))); }},
      {"an array shared by the values of 10000 keys", [](HostileArchive& a) {
         const std::uint64_t one = a.add(PlistValue::integer(1));
         const std::uint64_t shared = a.array({one, a.add(PlistValue::integer(2))});
         std::vector<std::uint64_t> keys;
         for (int k = 0; k < 10000; ++k)
           keys.push_back(a.add(PlistValue::string("key" + std::to_string(k))));
         return a.fileOf(a.dictionary(keys, std::vector<std::uint64_t>(keys.size(), shared))); }},
      {"a dictionary of 24000 keys of one number", [](HostileArchive& a) {
         const std::uint64_t value = a.add(PlistValue::integer(7));
         std::vector<std::uint64_t> keys;
         for (int k = 0; k < 24000; ++k)
           keys.push_back(a.add(PlistValue::string(std::to_string(k))));
         return a.fileOf(a.dictionary(keys, std::vector<std::uint64_t>(keys.size(), value))); }},
      {"a megabyte of Latin-1 text", [](HostileArchive& a) {
         std::string latin1;  // é (0xE9) as UTF-8, every character two bytes
         for (int k = 0; k < (1 << 20); ++k)
           latin1 += "\xC3\xA9";
         return a.fileWith(a.add(PlistValue::string(std::move(latin1)))); }},
  };
  for (const Case& c : cases) {
    HostileArchive archive;
    const std::vector<std::uint8_t> bytes = c.build(archive);
    DocumentFileContents contents;
    std::string error;
    ASSERT_TRUE(readDocumentFileData(bytes.data(), bytes.size(), contents, error))
        << c.what << ": " << error;
    ASSERT_TRUE(contents.command.has_value());
    std::vector<std::uint8_t> saved;
    ASSERT_TRUE(writeDocumentFileData(contents, saved, error)) << c.what << ": " << error;
    EXPECT_LE(saved.size(), bytes.size() + 512) << c.what;
    DocumentFileContents back;
    ASSERT_TRUE(readDocumentFileData(saved.data(), saved.size(), back, error))
        << c.what << ": " << error;
    EXPECT_TRUE(*back.command == *contents.command) << c.what;
  }
}

// A dictionary whose file would not read back is not written: the save says why and hands out
// no bytes (the old file stays).
TEST(DocumentFile, ASaveThatWouldNotReadBackFails)
{
  DocumentFileContents contents;
  contents.command = PlistValue::dictionary();
  contents.command->set("text", PlistValue::string(std::string(17 << 20, 'x')));  // past the budget
  std::vector<std::uint8_t> bytes{1, 2, 3};
  std::string error;
  EXPECT_FALSE(writeDocumentFileData(contents, bytes, error));
  EXPECT_TRUE(bytes.empty());
  EXPECT_NE(error.find("would not open again"), std::string::npos) << error;

  // and a file larger than any document is refused unread
  DocumentFileContents read;
  const std::vector<std::uint8_t> huge(kMaximumDocumentFileSize + 1);
  EXPECT_FALSE(readDocumentFileData(huge.data(), huge.size(), read, error));
  EXPECT_EQ(error, "the file is too large to be a Tavol document");
}

// ---- Richer layouts and other archive versions ----------------------------------------------

// A file with roots beside "command" (a later version's, or another program's) opens, and its
// save keeps them; a root this version cannot decode is named (a save would lose it).
TEST(DocumentFile, RootsBesideTheCommandAreKeptBySaving)
{
  HostileArchive a;
  const std::uint64_t command = a.dictionary({a.add(PlistValue::string("k"))},
                                             {a.add(PlistValue::integer(3))});
  const std::uint64_t panels = a.dictionary({a.add(PlistValue::string("layout"))},
                                            {a.add(PlistValue::integer(7))});
  const std::uint64_t other = a.array({a.add(PlistValue::string("a")), a.add(PlistValue::real(2.5))});
  const std::uint64_t future = a.wrapper("NSDate", "NS.time", PlistValue::real(1e9));
  const std::vector<std::uint8_t> bytes = a.fileOfTop(
      {{"command", command}, {"TavolPanels", panels}, {"notes", other}, {"when", future}});

  DocumentFileContents contents;
  std::string error;
  ASSERT_TRUE(readDocumentFileData(bytes.data(), bytes.size(), contents, error)) << error;
  ASSERT_TRUE(contents.command && contents.panels);
  EXPECT_EQ(contents.command->find("k")->asInteger(), 3);
  EXPECT_EQ(contents.panels->find("layout")->asInteger(), 7);
  ASSERT_EQ(contents.others.keys(), std::vector<std::string>{"notes"});
  EXPECT_EQ(*contents.others.find("notes"),
            PlistValue::array({PlistValue::string("a"), PlistValue::real(2.5)}));
  ASSERT_EQ(contents.unreadable.size(), 1u);
  EXPECT_EQ(contents.unreadable[0].first, "when");
  EXPECT_NE(contents.unreadable[0].second.find("NSDate"), std::string::npos);

  std::vector<std::uint8_t> saved;
  ASSERT_TRUE(writeDocumentFileData(contents, saved, error)) << error;
  DocumentFileContents back;
  ASSERT_TRUE(readDocumentFileData(saved.data(), saved.size(), back, error)) << error;
  EXPECT_EQ(back.command, contents.command);
  EXPECT_EQ(back.panels, contents.panels);
  EXPECT_EQ(back.others, contents.others);
  EXPECT_TRUE(back.unreadable.empty());

  // a command entry that cannot be decoded still refuses the whole file
  HostileArchive b;
  const std::vector<std::uint8_t> broken =
      b.fileOfTop({{"command", b.wrapper("NSDate", "NS.time", PlistValue::real(0))}});
  EXPECT_FALSE(readDocumentFileData(broken.data(), broken.size(), contents, error));
  EXPECT_NE(error.find("NSDate"), std::string::npos) << error;
}

TEST(DocumentFile, ArchiveVersionsItCannotReadAreRefusedWithAMessage)
{
  for (const std::int64_t version : {200000, 99999, 0, -1}) {
    HostileArchive a;
    const std::vector<std::uint8_t> bytes =
        a.fileOfTop({{"command", a.dictionary({}, {})}}, version);
    DocumentFileContents contents;
    std::string error;
    EXPECT_FALSE(readDocumentFileData(bytes.data(), bytes.size(), contents, error)) << version;
    EXPECT_NE(error.find("version " + std::to_string(version)), std::string::npos) << error;
    EXPECT_FALSE(contents.command.has_value());
  }
}

// ---- Files that are no regular files -----------------------------------------------------------

// Devices, FIFOs and folders, directly or through a link, are refused before they are read
// (a FIFO once blocked the program; /dev/zero was read until memory ran out), with a message.
TEST(DocumentFile, OnlyRegularFilesAreRead)
{
  TempDir dir;
  const std::vector<std::uint8_t> document = documentFileData(PlistValue::dictionary());
  {
    std::ofstream out(dir.file("good.tavol"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(document.data()),
              static_cast<std::streamsize>(document.size()));
  }
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.file("folder"));
  std::filesystem::create_symlink("/dev/zero", dir.file("zero.tavol"));
  std::filesystem::create_symlink(dir.file("fifo"), dir.file("fifo.tavol"));
  std::filesystem::create_symlink(dir.file("good.tavol"), dir.file("link.tavol"));
  {
    // one byte more than a document may have (sparse)
    std::ofstream out(dir.file("huge.tavol"), std::ios::binary);
  }
  std::filesystem::resize_file(dir.file("huge.tavol"), kMaximumDocumentFileSize + 1);

  struct Case {
    const char* name;
    const char* message;  // "" for a file that is read
  } cases[] = {
      {"good.tavol", ""},
      {"link.tavol", ""},
      {"fifo", "it is a pipe (FIFO), not a regular file"},
      {"fifo.tavol", "it is a pipe (FIFO), not a regular file"},
      {"zero.tavol", "it is a device, not a regular file"},
      {"folder", "it is a folder, not a regular file"},
      {"huge.tavol", "the file is too large to be a Tavol document"},
      {"missing.tavol", std::strerror(ENOENT)},  // in the user's language
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes{9};
    std::string error;
    const bool read = readDocumentFileBytes(dir.file(c.name), bytes, error);
    if (!*c.message) {
      ASSERT_TRUE(read) << c.name << ": " << error;
      EXPECT_EQ(bytes, document) << c.name;
    } else {
      EXPECT_FALSE(read) << c.name;
      EXPECT_EQ(error, c.message) << c.name;
      EXPECT_TRUE(bytes.empty()) << c.name;
    }
  }
}
