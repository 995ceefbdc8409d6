// The line reader of data files: lines as written, a line over the bound passed over, and what
// is no regular file refused before a byte is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "TempDir.h"
#include "kaldux/platform/ExecutableDirectory.h"
#include "kaldux/platform/TextFileLines.h"

using kaldux::TextFileLines;

namespace {

struct Line {
  std::string text;
  bool tooLong;
  bool operator==(const Line&) const = default;
};

std::vector<Line> linesOf(const std::string& path, size_t bound)
{
  TextFileLines in(bound);
  std::string why;
  EXPECT_TRUE(in.open(path, why)) << why;
  std::vector<Line> lines;
  std::string line;
  bool tooLong = false;
  while (in.next(line, tooLong))
    lines.push_back({line, tooLong});
  EXPECT_FALSE(in.failed());
  return lines;
}

// Lines across the reader's buffer, an empty one, the last without a line feed; a line longer
// than the bound comes back empty and marked, the next one whole.
TEST(TextFileLines, LinesAndTheirBound)
{
  TempDir dir;
  const std::string path = dir.file("lines");
  const std::string wide(100000, 'x');
  std::ofstream(path) << "a b\n\n" << wide << "\n" << std::string(10, 'y') << "\nlast";
  EXPECT_EQ(linesOf(path, 200000),
            (std::vector<Line>{{"a b", false}, {"", false}, {wide, false}, {"yyyyyyyyyy", false},
                               {"last", false}}));
  EXPECT_EQ(linesOf(path, 10),
            (std::vector<Line>{{"a b", false}, {"", false}, {"", true}, {"yyyyyyyyyy", false},
                               {"last", false}}));
  std::ofstream(path, std::ios::trunc).flush();
  EXPECT_TRUE(linesOf(path, 10).empty());
}

// A FIFO (no writer: opening it for reading would wait), a device, a directory and a missing
// file are refused with their reason; a link to a regular file is followed.
TEST(TextFileLines, OnlyRegularFiles)
{
  TempDir dir;
  const std::string fifo = dir.file("fifo"), file = dir.file("file"), link = dir.file("link");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(file) << "1 2 3\n";
  std::filesystem::create_symlink(file, link);
  const struct {
    std::string path;
    const char* why;
    bool missing;
  } cases[] = {{fifo, "it is a pipe (FIFO), not a regular file", false},
               {"/dev/zero", "it is a device, not a regular file", false},
               {dir.path().string(), "it is a folder, not a regular file", false},
               {dir.file("none"), "No such file or directory", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    TextFileLines in(100);
    std::string why;
    EXPECT_FALSE(in.open(c.path, why));
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(in.missing(), c.missing);
  }
  EXPECT_EQ(linesOf(link, 100), (std::vector<Line>{{"1 2 3", false}}));
}

// No more bytes are read than the reader's bound, whatever size the file system gives: a table
// linked to /proc/self/pagemap (a regular file of size 0 that reads on for gigabytes) kept a
// reader busy for a minute. A file of the bound is read whole.
TEST(TextFileLines, BytesReadCountAgainstTheBound)
{
  TempDir dir;
  const std::string link = dir.file("table");
  std::filesystem::create_symlink("/proc/self/pagemap", link);
  TextFileLines in(4096, 1 << 20);
  std::string why, line;
  ASSERT_TRUE(in.open(link, why)) << why;
  EXPECT_EQ(in.size(), 0u) << "the size the file system gives";
  bool tooLong = false;
  while (in.next(line, tooLong)) {
  }
  EXPECT_TRUE(in.tooLarge());
  EXPECT_FALSE(in.failed());

  const std::string file = dir.file("exact");
  std::ofstream(file) << std::string(99, 'x') << "\n";
  TextFileLines exact(4096, 100);
  ASSERT_TRUE(exact.open(file, why));
  ASSERT_TRUE(exact.next(line, tooLong));
  EXPECT_EQ(line.size(), 99u);
  EXPECT_FALSE(exact.next(line, tooLong));
  EXPECT_FALSE(exact.tooLarge());
  std::ofstream(file, std::ios::app) << "y";
  TextFileLines over(4096, 100);
  ASSERT_TRUE(over.open(file, why));
  while (over.next(line, tooLong)) {
  }
  EXPECT_TRUE(over.tooLarge());
}

// The folder of this test program, from which the installed data are found.
TEST(ExecutableDirectory, TheFolderOfTheRunningProgram)
{
  const std::filesystem::path folder = kaldux::executableDirectory();
  ASSERT_TRUE(folder.is_absolute());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(std::filesystem::exists(folder / "test_platform"));
}

}  // namespace
