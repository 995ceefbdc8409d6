#include "gui/app/DocumentFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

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
      {"new-document", 0}, {"with-entries", 5}, {"missing-command", 0}};
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TAVOL_DOCUMENT_CORPUS)) {
    const std::string name = entry.path().filename().string();
    const std::vector<std::uint8_t> bytes = readFile(entry.path());
    std::optional<PlistValue> command;
    std::string error;
    const bool read = readDocumentFileData(bytes.data(), bytes.size(), command, error);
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
    std::optional<PlistValue> back;
    ASSERT_TRUE(readDocumentFileData(again.data(), again.size(), back, error)) << error;
    EXPECT_EQ(*back, *command) << name;
  }
  EXPECT_EQ(seen, 3);
}

TEST(DocumentFile, EntriesOfAnArchiveWrittenElsewhereAreDecoded)
{
  const std::vector<std::uint8_t> bytes =
      readFile(std::filesystem::path(TAVOL_DOCUMENT_CORPUS) / "with-entries");
  std::optional<PlistValue> command;
  std::string error;
  ASSERT_TRUE(readDocumentFileData(bytes.data(), bytes.size(), command, error)) << error;
  EXPECT_EQ(command->find("name")->asString(), "saturation");
  EXPECT_EQ(command->find("count")->asInteger(), 42);
  EXPECT_EQ(*command->find("values"), PlistValue::array({PlistValue::real(1.5),
                                                         PlistValue::string("°C €"),
                                                         PlistValue()}));
  EXPECT_EQ(command->find("blob")->asData(), (std::vector<std::uint8_t>{0, 1, 2}));
  EXPECT_EQ(command->find("température")->asString(), "wrapped");
}
