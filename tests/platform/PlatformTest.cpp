#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <regex>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kaldux/platform/AtomicFile.h"
#include "kaldux/platform/ExternalProgram.h"
#include "kaldux/platform/Fatal.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"
#include "kaldux/platform/RegularFile.h"
#include "kaldux/platform/TemporaryFile.h"
#include "FakeOpener.h"
#include "TempDir.h"


using namespace kaldux;

TEST(FileName, SuffixesThatStayInTheWorkingDirectory)
{
  struct Case {
    const char* suffix;
    bool accepted;
  } cases[] = {
      {"", true},        {"A1", true},    {"run_2-b.x", true}, {"../x", false},
      {"a/b", false},    {"..", false},   {"a b", false},      {"x;rm", false},
      {"$(id)", false},  {"a\nb", false}, {"é", false},        {"\\x", false},
      {"`id`", false},   {"a\"b", false}, {"a'b", false},      {"a\rX Kill", false},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    auto name = fileNameWithSuffix("satu", c.suffix);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(name.has_value(), c.accepted) << c.suffix;
    if (c.accepted)
      EXPECT_EQ(*name, std::string("satu") + c.suffix);
    else
      EXPECT_NE(err.find("refused"), std::string::npos);
  }
  testing::internal::CaptureStderr();
  EXPECT_FALSE(fileNameWithSuffix("satu", std::string(300, 'a')).has_value());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("too long"), std::string::npos);

  // the same check where the suffix only names columns, with the message naming the path
  testing::internal::CaptureStderr();
  EXPECT_TRUE(acceptSuffix("A1", "curve.itx"));
  EXPECT_FALSE(acceptSuffix("a\nX Display", "curve.itx"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("nothing written for curve.itx"),
            std::string::npos);
}

TEST(NumberFormat, CLocaleAndUnsignedNan)
{
  // whatever the program's locale, numbers print with a point
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = old ? old : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // may be missing; the test holds either way
  EXPECT_EQ(formatC("%12lg", 1.5), "         1.5");
  EXPECT_EQ(formatC("%lg", printable(-std::numeric_limits<double>::quiet_NaN())), "nan");
  EXPECT_EQ(formatC("%12lg", printable(std::nan(""))), "         nan");
  EXPECT_EQ(formatC("%s", std::string(1000, 'x').c_str()).size(), 1000u);
  double v = 0;
  EXPECT_TRUE(parseLeadingDouble(" +2.5e1xyz", v));
  EXPECT_EQ(v, 25.0);
  EXPECT_FALSE(parseLeadingDouble("abc", v));
  EXPECT_EQ(v, 25.0);
  long i = 0;
  EXPECT_TRUE(parseLeadingInteger("-42 ", i));
  EXPECT_EQ(i, -42);
  EXPECT_FALSE(parseLeadingDouble("+-5", v)) << "as atof, which reads no number there";
  EXPECT_FALSE(parseLeadingInteger("+-5", i));
  // a typed value: one finite number and nothing else, never a leading part of the text
  struct Case {
    const char* text;
    bool taken;
    double value;
  } cases[] = {{" +1.5e2 ", true, 150}, {"-0.25", true, -0.25}, {"9.81", true, 9.81},
               {"9,81", false, 0},      {"0x10", false, 0},    {"12abc", false, 0},
               {"inf", false, 0},       {"nan", false, 0},     {"1e400", false, 0},
               {"", false, 0},          {"  ", false, 0},      {"1 2", false, 0},
               // one sign: "+-5" was read as -5
               {"+-5", false, 0},       {"-+5", false, 0},     {"++5", false, 0},
               {"+", false, 0},         {"3OO", false, 0},     {"+5", true, 5}};
  for (const Case& c : cases) {
    double parsed = -7;
    EXPECT_EQ(parseNumber(c.text, parsed), c.taken) << '"' << c.text << '"';
    EXPECT_EQ(parsed, c.taken ? c.value : -7) << '"' << c.text << '"';
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
}

// A value that rounds to zero in its fixed-point conversion prints 0, never -0.00 (a work of
// -1e-12 J/g showed as "-0.00"); other values and conversions print as they are.
TEST(NumberFormat, NoNegativeZeros)
{
  struct Case {
    const char* format;
    double value;
    const char* shown;
  } cases[] = {
      {"%6.2f", -1e-12, "  0.00"}, {"%6.2f", -0.0, "  0.00"},  {"%6.2f", -0.004, "  0.00"},
      {"%6.2f", -0.0051, " -0.01"}, {"%6.2f", 0.004, "  0.00"},
      {"%12f", -4e-7, "    0.000000"}, {"%12f", -6e-7, "   -0.000001"}, {"%f", -0.0, "0.000000"},
      {"%lf", -1e-9, "0.000000"},  {"%.0f", -0.4, "0"},        {"%8.2f", -12.5, "  -12.50"},
      // not fixed-point: printed as they are
      {"%g", -1e-9, "-1e-09"},     {"%e", -1e-9, "-1.000000e-09"},
      {"%g", std::nan(""), "nan"}, {"%6.2f", -std::nan(""), "   nan"},
  };
  for (const Case& c : cases) {
    const auto shown = shownArguments(c.format, c.value);
    EXPECT_EQ(formatC(c.format, shown[0]), c.shown) << c.format << " " << c.value;
  }
  // each conversion of a format with its own decimals; %% and %d are no fixed-point ones
  EXPECT_EQ(fixedDecimals("%5.2f %% %d %12f %lf %.3lf %g %e"),
            (std::vector<int>{2, -1, 6, 6, 3, -1, -1}));
  const auto row = shownArguments("%6.2f %12f %g", -1e-12, -1e-12, -1e-12);
  EXPECT_EQ(formatC("%6.2f %12f %g", row[0], row[1], row[2]), "  0.00     0.000000 -1e-12");
  // a format written in the program has its decimals parsed once, when it is built: the same
  // decimals, -1 past its conversions, and the same numbers shown
  constexpr ShownFormat<8> built("%5.2f %% %d %12f %lf %.3lf %g %e");
  EXPECT_EQ(built.decimals, (std::array<int, 8>{2, -1, 6, 6, 3, -1, -1, -1}));
  const auto same = shownArguments(ShownFormat<3>("%6.2f %12f %g"), -1e-12, -1e-12, -1e-12);
  EXPECT_EQ(same, row);
}

TEST(AtomicFile, CommitRenamesAndFailureLeavesNothing)
{
  TempDir dir;
  std::string path = (dir.path() / "data.bin").string();
  const double values[2] = {1.0, 2.0};
  EXPECT_TRUE(AtomicFile::writeWhole(path, values, sizeof values));
  EXPECT_EQ(std::filesystem::file_size(path), sizeof values);

  {  // without commit: neither the file nor a temporary remains
    AtomicFile f;
    ASSERT_TRUE(f.open((dir.path() / "other.bin").string()));
    f.write(values, sizeof values);
  }
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);

  testing::internal::CaptureStderr();
  EXPECT_FALSE(AtomicFile::writeWhole((dir.path() / "missing" / "x.bin").string(), values,
                                      sizeof values));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Cannot write"), std::string::npos);
}

namespace {

mode_t permissionsOf(const std::string& path)
{
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

std::string contentsOf(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Overwriting keeps the permissions of the file replaced (0600 once became 0644), and a
// symbolic link is written through, not replaced by a regular file.
TEST(AtomicFile, KeepsPermissionsAndWritesThroughLinks)
{
  TempDir dir;
  for (mode_t mode : {mode_t(0600), mode_t(0666), mode_t(0640)}) {
    const std::string path = dir.file("private.txt");
    ASSERT_TRUE(AtomicFile::writeWhole(path, "old", 3));
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(AtomicFile::writeWhole(path, "new", 3));
    EXPECT_EQ(permissionsOf(path), mode) << std::oct << mode;
    EXPECT_EQ(contentsOf(path), "new");
  }

  // a link to an existing file, a relative link to one not yet there, a link to a link
  std::filesystem::create_directory(dir.path() / "sub");
  const std::string real = dir.file("sub/real.txt");
  ASSERT_TRUE(AtomicFile::writeWhole(real, "x", 1));
  std::filesystem::create_symlink(real, dir.path() / "link");
  std::filesystem::create_symlink("sub/later.txt", dir.path() / "relative");
  std::filesystem::create_symlink(dir.path() / "link", dir.path() / "chain");
  for (const char* name : {"link", "relative", "chain"}) {
    const std::string text = std::string("through ") + name;
    ASSERT_TRUE(AtomicFile::writeWhole(dir.file(name), text.data(), text.size())) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / name)) << name;
    EXPECT_EQ(contentsOf(dir.file(name)), text) << name;
  }
  EXPECT_EQ(contentsOf(real), "through chain");
  EXPECT_EQ(contentsOf(dir.file("sub/later.txt")), "through relative");

  // a loop of links is refused
  std::filesystem::create_symlink(dir.path() / "loop2", dir.path() / "loop1");
  std::filesystem::create_symlink(dir.path() / "loop1", dir.path() / "loop2");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(AtomicFile::writeWhole(dir.file("loop1"), "x", 1));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Cannot write"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "loop1"));
}

// Devices, FIFOs and folders, directly or through links, are refused with a message and left
// as they are (an export once replaced /dev/full with a regular file when run as root).
TEST(AtomicFile, WritesOnlyRegularFiles)
{
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.path() / "folder");
  std::filesystem::create_symlink("/dev/null", dir.path() / "null");
  std::filesystem::create_symlink(dir.path() / "fifo", dir.path() / "to-fifo");
  std::filesystem::create_symlink(dir.path() / "to-fifo", dir.path() / "chain");
  struct Case {
    const char* name;
    const char* reason;
  } cases[] = {
      {"fifo", "it is a pipe (FIFO), not a regular file"},
      {"to-fifo", "it is a pipe (FIFO), not a regular file"},
      {"chain", "it is a pipe (FIFO), not a regular file"},
      {"null", "it is a device, not a regular file"},
      {"folder", "it is a folder, not a regular file"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AtomicFile::refusal(dir.file(c.name)), c.reason) << c.name;
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(AtomicFile::writeWhole(dir.file(c.name), "x", 1, &error)) << c.name;
    EXPECT_NE(testing::internal::GetCapturedStderr().find(c.reason), std::string::npos) << c.name;
    EXPECT_EQ(error, c.reason) << c.name;
  }
  struct stat st;
  ASSERT_EQ(lstat(dir.file("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "null"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "folder"));
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 5);  // no temporary file left

  // a regular file, and a name not yet taken, are written; the error says nothing then
  std::string error = "stale";
  EXPECT_EQ(AtomicFile::refusal(dir.file("new.txt")), "");
  EXPECT_TRUE(AtomicFile::writeWhole(dir.file("new.txt"), "x", 1, &error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(AtomicFile::refusal(dir.file("new.txt")), "");
}

// A commit once set the process-wide umask to 0 for a moment: a file another thread created
// meanwhile was writable by everyone. New files get the umask's permissions, and it stays.
TEST(AtomicFile, NewFilesTakeTheUmaskThatNoCommitChanges)
{
  // each commit syncs its file: in memory that costs nothing
  const std::filesystem::path memory = "/dev/shm";
  TempDir dir(false, std::filesystem::is_directory(memory) ? memory : std::filesystem::path());
  const mode_t mask = umask(022);  // the test's own, set before any thread starts
  std::atomic<bool> done{false};
  std::atomic<int> widened{0};
  std::thread creator([&] {
    for (int k = 0; !done; ++k) {
      const std::string path = dir.file("other" + std::to_string(k % 50));
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      if (fd >= 0) {
        struct stat st;
        if (fstat(fd, &st) == 0 && (st.st_mode & 0777) != 0644)
          ++widened;
        ::close(fd);
        ::unlink(path.c_str());
      }
    }
  });
  // the old window was two system calls wide: a few thousand commits met it in most runs
  for (int k = 0; k < 5000; ++k)
    ASSERT_TRUE(AtomicFile::writeWhole(dir.file("fresh" + std::to_string(k % 3)), "x", 1));
  done = true;
  creator.join();
  EXPECT_EQ(widened, 0);
  EXPECT_EQ(permissionsOf(dir.file("fresh0")), mode_t(0644));
  EXPECT_EQ(umask(mask), mode_t(022)) << "no commit left the umask changed";
}

namespace {

int entriesOf(const std::filesystem::path& folder)
{
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(folder)) {
    (void)e;
    ++entries;
  }
  return entries;
}

// Writes 64 KB over path, as data and as a text stream, under a file-size limit of 4 KB (as a
// full disk would stop them) and ends with status 0 when both failed with the system's reason,
// left the old files as they were and no temporary file; what went wrong on stderr otherwise.
void writeOverTheSizeLimit(const std::filesystem::path& folder)
{
  std::signal(SIGXFSZ, SIG_IGN);
  const struct rlimit limit = {4096, 4096};
  setrlimit(RLIMIT_FSIZE, &limit);
  const std::string data(65536, 'x');
  std::string error;
  const bool wholeWritten = AtomicFile::writeWhole((folder / "whole").string(), data.data(),
                                                   data.size(), &error);
  std::FILE* stream = openWrittenFile((folder / "stream").string());
  for (int k = 0; stream && k < 8192; ++k)
    std::fputs("1234567\n", stream);
  const bool streamWritten = stream && closeWrittenFile(stream, "stream");
  std::fprintf(stderr, "whole: %s; %s, %s, %d entries\n", error.c_str(),
               contentsOf((folder / "whole").string()).c_str(),
               contentsOf((folder / "stream").string()).c_str(), entriesOf(folder));
  std::exit(wholeWritten || streamWritten ? 1 : 0);
}

}  // namespace

// A write that fails part-way (here a file-size limit, which fails as a full disk does, with
// the system's reason in errno) leaves the old file and says why: the reason was cleared before
// it was read ("the data could not be written"), and a text file written through stdio was cut
// to what fitted.
TEST(AtomicFileDeathTest, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
  TempDir dir;
  ASSERT_TRUE(AtomicFile::writeWhole(dir.file("whole"), "old whole", 9));
  ASSERT_TRUE(AtomicFile::writeWhole(dir.file("stream"), "old stream", 10));
  const std::string tooLarge = std::strerror(EFBIG);
  EXPECT_EXIT(writeOverTheSizeLimit(dir.path()), testing::ExitedWithCode(0),
              "Failed to write .*stream: " + tooLarge + "\nwhole: " + tooLarge +
                  "; old whole, old stream, 2 entries\n");
}

// The leak checker's switch, present only in a sanitizer build.
extern "C" void __lsan_disable() __attribute__((weak));

// Allocations from here on are not reported as leaks at exit (in a sanitizer build).
void leaveLeaksUnreported()
{
  if (__lsan_disable)
    __lsan_disable();
}

// A stream never closed, as when the program ends on a fatal error, leaves the old file and no
// temporary file.
TEST(AtomicFileDeathTest, AStreamNeverClosedLeavesTheOldFile)
{
  TempDir dir;
  const std::string path = dir.file("isos1");
  ASSERT_TRUE(AtomicFile::writeWhole(path, "earlier curve\n", 14));
  EXPECT_EXIT(
      {
        leaveLeaksUnreported();  // the stream is left open on purpose
        std::FILE* stream = openWrittenFile(path);
        std::fputs(stream ? "half a curve" : "not opened", stream ? stream : stderr);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "^$");
  EXPECT_EQ(contentsOf(path), "earlier curve\n");
  EXPECT_EQ(entriesOf(dir.path()), 1);
}

// The temporary name is short whatever the destination's: a file of the longest name a folder
// takes (255 bytes) could be opened but not saved ("File name too long").
TEST(AtomicFile, TheLongestNameAFolderTakesIsReplaced)
{
  TempDir dir;
  const std::string path = dir.file(std::string(255, 'n'));
  ASSERT_TRUE(AtomicFile::writeWhole(path, "old", 3));
  ASSERT_TRUE(AtomicFile::writeWhole(path, "new", 3));
  EXPECT_EQ(contentsOf(path), "new");
  std::FILE* stream = openWrittenFile(path);
  ASSERT_NE(stream, nullptr);
  std::fputs("streamed", stream);
  EXPECT_TRUE(closeWrittenFile(stream, path));
  EXPECT_EQ(contentsOf(path), "streamed");
  EXPECT_EQ(entriesOf(dir.path()), 1);
}

// A stream of the library's text writers takes the file's place only when closed, by
// closeWrittenFile or std::fclose: until then readers see the old file.
TEST(AtomicFile, TextStreamsReplaceTheFileWhenClosed)
{
  TempDir dir;
  const std::string path = dir.file("isos1");
  ASSERT_TRUE(AtomicFile::writeWhole(path, "earlier curve\n", 14));
  for (const bool plainClose : {false, true}) {
    SCOPED_TRACE(plainClose ? "std::fclose" : "closeWrittenFile");
    const std::string before = contentsOf(path);
    const std::string text = plainClose ? "IGOR\nWAVES T2\nBEGIN\n" : "IGOR\nWAVES T1\nBEGIN\n";
    std::FILE* stream = openWrittenFile(path);
    ASSERT_NE(stream, nullptr);
    std::fputs(text.c_str(), stream);
    std::fflush(stream);
    EXPECT_EQ(contentsOf(path), before);
    if (plainClose)
      EXPECT_EQ(std::fclose(stream), 0);
    else
      EXPECT_TRUE(closeWrittenFile(stream, path));
    EXPECT_EQ(contentsOf(path), text);
    EXPECT_EQ(entriesOf(dir.path()), 1);
  }

  // a FIFO is refused before anything waits on it, and counted as a file not written
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  const unsigned long failures = AtomicFile::failures();
  testing::internal::CaptureStderr();
  EXPECT_EQ(openWrittenFile(dir.file("fifo")), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "fifo: it is a pipe (FIFO), not a regular file"),
            std::string::npos);
  EXPECT_EQ(AtomicFile::failures(), failures + 1);
}

// A log (a fit's history, a trace) is written in place, to be read while its run goes on, but
// only to a regular file: a FIFO named as the log kept the run waiting for ever.
TEST(FileName, LogsAreWrittenInPlaceToRegularFilesOnly)
{
  TempDir dir;
  std::FILE* log = openLogFile(dir.file("trace"));
  ASSERT_NE(log, nullptr);
  std::fputs("step 1\n", log);
  std::fflush(log);
  EXPECT_EQ(contentsOf(dir.file("trace")), "step 1\n");
  EXPECT_TRUE(closeWrittenFile(log, "trace"));

  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", dir.path() / "null");
  for (const char* name : {"fifo", "null"}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(openLogFile(dir.file(name)), nullptr) << name;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Cannot write " + dir.file(name) + ": it is a"), std::string::npos)
        << said;
  }
  struct stat st;
  ASSERT_EQ(lstat(dir.file("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "null"));
}

// A file the user may not write stays as it is: written in place it refused the write, and the
// rename beside it, in a folder the user may write, would replace it.
TEST(AtomicFile, AFileTheUserMayNotWriteIsNotReplaced)
{
  if (geteuid() == 0)
    GTEST_SKIP() << "run as root, which may write any file whatever its permissions";
  TempDir dir;
  const std::string path = dir.file("kept");
  ASSERT_TRUE(AtomicFile::writeWhole(path, "old", 3));
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  std::string error;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(AtomicFile::writeWhole(path, "new", 3, &error));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Cannot write " + path), std::string::npos);
  EXPECT_EQ(error, std::strerror(EACCES));
  EXPECT_EQ(AtomicFile::refusal(path), std::strerror(EACCES));
  EXPECT_EQ(contentsOf(path), "old");
  EXPECT_EQ(entriesOf(dir.path()), 1);
}

// The rule itself, for users a test cannot make links of: in a sticky folder writable by all a
// link is followed only when it is the follower's or the folder owner's, root included.
TEST(AtomicFile, WhichLinksInASharedFolderAreFollowed)
{
  constexpr uid_t root = 0, alice = 1000, mallory = 1001;
  const struct {
    const char* what;
    unsigned folderMode;
    uid_t folderOwner, linkOwner, user;
    bool followed;
  } cases[] = {
      {"another user's link in /tmp", S_IFDIR | 01777, root, mallory, alice, false},
      {"root follows no other user's link there either", S_IFDIR | 01777, root, mallory, root,
       false},
      {"the follower's own link", S_IFDIR | 01777, root, alice, alice, true},
      {"the folder owner's link", S_IFDIR | 01777, mallory, mallory, alice, true},
      {"root's link in root's /tmp", S_IFDIR | 01777, root, root, alice, true},
      {"a folder writable by all, not sticky", S_IFDIR | 0777, root, mallory, alice, true},
      {"a sticky folder its group writes, not all", S_IFDIR | 01775, root, mallory, alice, true},
      {"a sticky folder only its owner writes", S_IFDIR | 01755, root, mallory, alice, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(linkMayBeFollowed(c.folderMode, c.folderOwner, c.linkOwner, c.user),
              c.followed)
        << c.what;
}

// In a sticky folder writable by all (/tmp), a link is followed only when it belongs to the
// writer or to the folder's owner, as the kernel follows links there: a link another user
// planted had the writer replace the file it points to. Elsewhere links are followed as before.
TEST(AtomicFile, LinksOfAnotherUserInASharedFolderAreNotFollowed)
{
  TempDir home, shared;
  const uid_t me = geteuid(), other = me + 12345;
  struct Case {
    const char* what;
    mode_t folderMode;
    uid_t folderOwner, linkOwner;
    bool followed;
  } cases[] = {
      {"another user's link in a sticky folder writable by all", 01777, me, other, false},
      {"the writer's own link there", 01777, other, me, true},
      {"a link of the folder's owner there", 01777, other, other, true},
      {"another user's link in a folder without the sticky bit", 0777, me, other, true},
      {"another user's link in a sticky folder only its owner writes", 01755, me, other, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path folder = shared.path() / std::to_string(&c - cases);
    std::filesystem::create_directory(folder);
    const std::string victim = home.file("victim"), link = (folder / "isos1").string();
    ASSERT_TRUE(AtomicFile::writeWhole(victim, "precious", 8));
    std::filesystem::create_symlink(victim, link);
    const gid_t group = static_cast<gid_t>(-1);
    if (lchown(link.c_str(), c.linkOwner, group) != 0 ||
        lchown(folder.c_str(), c.folderOwner, group) != 0)
      GTEST_SKIP() << "links and folders of another user need root to be made: "
                   << std::strerror(errno);
    ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_EQ(AtomicFile::writeWhole(link, "curve", 5, &error), c.followed);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(contentsOf(victim), c.followed ? "curve" : "precious");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    const std::string refused = c.followed ? "" : "it is a link of another user in a folder "
                                                  "shared by all (sticky), not followed";
    EXPECT_EQ(error, refused);
    EXPECT_EQ(AtomicFile::refusal(link), refused);
    if (!c.followed) {
      EXPECT_NE(said.find("Cannot write " + link + ": " + refused), std::string::npos) << said;
    }
  }
}

namespace {

}  // namespace

// The temporary beside a file being written is named after it ("isos1.kaldux-x3k9q0z2ab") and
// visible, so that what a killed run leaves is found beside the file it was to become: it was
// ".kaldux-l4y5g1hgie", which ls does not show. A name of the longest a folder takes is cut to
// fit.
TEST(AtomicFile, TemporariesAreNamedAfterTheirFile)
{
  TempDir dir;
  for (const std::string& name : {std::string("isos1"), std::string(255, 'n')}) {
    SCOPED_TRACE(name.size());
    std::FILE* stream = openWrittenFile(dir.file(name));
    ASSERT_NE(stream, nullptr);
    const std::vector<std::string> names = listing(dir.path());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(std::regex_match(names[0],
                                 std::regex(name.substr(0, 237) + "\\.kaldux-[0-9a-z]{10}")))
        << names[0];
    std::fputs("rows\n", stream);
    EXPECT_TRUE(closeWrittenFile(stream, name));
    EXPECT_EQ(listing(dir.path()), std::vector<std::string>{name});
    EXPECT_EQ(contentsOf(dir.file(name)), "rows\n");
    std::filesystem::remove(dir.file(name));
  }
}

// Run as root, the writer keeps the owner, group and permissions of another user's file it
// replaces (it became root's), does not replace another user's file in a sticky folder
// writable by all (a planted 0666 file became a root-owned world-writable one), and follows no
// link another user planted there on any name of the path, a folder's as a file's (only the
// last name was looked at).
TEST(AtomicFile, RootKeepsOwnersAndLeavesWhatOtherUsersPlanted)
{
  if (geteuid() != 0)
    GTEST_SKIP() << "files of another user need root to be made";
  constexpr uid_t nobody = 65534;
  constexpr gid_t nogroup = 65534;
  TempDir dir;
  const auto ownerOf = [](const std::string& path) {
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return std::make_pair(st.st_uid, st.st_gid);
  };

  const std::string theirs = dir.file("theirs");
  ASSERT_TRUE(AtomicFile::writeWhole(theirs, "old", 3));
  ASSERT_EQ(chown(theirs.c_str(), nobody, nogroup), 0);
  ASSERT_EQ(chmod(theirs.c_str(), 0640), 0);
  ASSERT_TRUE(AtomicFile::writeWhole(theirs, "new", 3));
  EXPECT_EQ(contentsOf(theirs), "new");
  EXPECT_EQ(ownerOf(theirs), std::make_pair(nobody, nogroup));
  EXPECT_EQ(permissionsOf(theirs), mode_t(0640));

  const std::filesystem::path shared = dir.path() / "shared", victim = dir.path() / "victim";
  std::filesystem::create_directory(shared);
  std::filesystem::create_directory(victim);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  const std::string planted = (shared / "isos1").string(), precious = (victim / "isos1").string();
  ASSERT_TRUE(AtomicFile::writeWhole(planted, "planted", 7));
  ASSERT_EQ(chown(planted.c_str(), nobody, nogroup), 0);
  ASSERT_EQ(chmod(planted.c_str(), 0666), 0);
  ASSERT_TRUE(AtomicFile::writeWhole(precious, "precious", 8));
  std::filesystem::create_directory_symlink(victim, shared / "d");
  ASSERT_EQ(lchown((shared / "d").c_str(), nobody, nogroup), 0);
  std::filesystem::create_directory_symlink(victim, shared / "mine");  // root's own

  struct Case {
    std::string path;
    const char* refused;
  } cases[] = {
      {planted, "it is a file of another user in a folder shared by all (sticky), not replaced"},
      {(shared / "d" / "isos1").string(),
       "it is a link of another user in a folder shared by all (sticky), not followed"},
      {(shared / "d" / "sub" / ".." / "isos1").string(),
       "it is a link of another user in a folder shared by all (sticky), not followed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(AtomicFile::writeWhole(c.path, "curve", 5, &error));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Cannot write " + c.path + ": " +
                                                          c.refused),
              std::string::npos);
    EXPECT_EQ(error, c.refused);
    EXPECT_EQ(AtomicFile::refusal(c.path), c.refused);
  }
  EXPECT_EQ(contentsOf(planted), "planted");
  EXPECT_EQ(ownerOf(planted), std::make_pair(nobody, nogroup));
  EXPECT_EQ(contentsOf(precious), "precious");
  ASSERT_TRUE(AtomicFile::writeWhole((shared / "mine" / "isos1").string(), "curve", 5));
  EXPECT_EQ(contentsOf(precious), "curve");
  EXPECT_EQ(listing(shared), (std::vector<std::string>{"d", "isos1", "mine"}));
  EXPECT_EQ(listing(victim), std::vector<std::string>{"isos1"});
}

// A file counts as this command's only when the process put it in place after the mark and it
// is still the file written: not one of an earlier command, not one whose later write failed,
// not one replaced since.
TEST(AtomicFile, FilesPutInPlaceSinceAMark)
{
  TempDir dir;
  const std::string path = dir.file("igor0.itx");
  ASSERT_TRUE(AtomicFile::writeWhole(path, "earlier", 7));
  const unsigned long mark = AtomicFile::placements();
  EXPECT_FALSE(AtomicFile::placedSince(path, mark));
  EXPECT_FALSE(AtomicFile::placedSince(dir.file("igor1.itx"), mark));
  ASSERT_TRUE(AtomicFile::writeWhole(path, "script", 6));
  EXPECT_TRUE(AtomicFile::placedSince(path, mark));
  EXPECT_GT(AtomicFile::placements(), mark);

  ASSERT_TRUE(AtomicFile::writeWhole(dir.file("other"), "planted", 7));
  std::filesystem::rename(dir.file("other"), path);
  EXPECT_FALSE(AtomicFile::placedSince(path, mark)) << "replaced since";

  ASSERT_TRUE(AtomicFile::writeWhole(path, "script", 6));
  ASSERT_TRUE(AtomicFile::placedSince(path, mark));
  std::filesystem::remove(path);
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(AtomicFile::writeWhole(path, "script", 6));
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(AtomicFile::placedSince(path, mark)) << "its last write failed";
}

// A private file of TMPDIR, readable back, gone with the object; a directory that cannot take
// it gives a message naming it, and no file.
TEST(TemporaryFile, PrivateAndRemoved)
{
  TempDir dir;
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  setenv("TMPDIR", dir.path().c_str(), 1);
  std::string path;
  {
    TemporaryFile a, b;
    ASSERT_TRUE(a.create("branch"));
    ASSERT_TRUE(b.create("branch"));
    path = a.path();
    EXPECT_NE(a.path(), b.path());
    EXPECT_EQ(std::filesystem::path(path).parent_path(), dir.path());
    EXPECT_EQ(std::filesystem::path(path).filename().string().rfind("branch", 0), 0u);
    const auto perms = std::filesystem::status(path).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_write);
    std::ofstream(path) << "rows\n";
    EXPECT_EQ(a.read(), "rows\n");
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  setenv("TMPDIR", (dir.path() / "missing").c_str(), 1);
  TemporaryFile c;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(c.create());
  // the message names the directory it tried
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("TMPDIR=" + (dir.path() / "missing").string() + ": "), std::string::npos)
      << said;
  EXPECT_TRUE(c.path().empty());
  // an empty TMPDIR names none: /tmp, as mktemp takes it (it was refused as no directory)
  setenv("TMPDIR", "", 1);
  {
    TemporaryFile d;
    ASSERT_TRUE(d.create("branch"));
    EXPECT_EQ(std::filesystem::path(d.path()).parent_path(), "/tmp");
  }
  if (old)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

// A private file is named after the file it is for, by its last name ("isos1.kaldux-..."
// for "work/isos1"), so that what a killed program leaves tells what it was for; a stem that
// names no file gives "kaldux", the temporary of a temporary the name of the file both are for
// (it was "tata.kaldux-0123456789.kaldux-...").
TEST(TemporaryFile, NamedAfterItsTarget)
{
  TempDir dir;
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  setenv("TMPDIR", dir.path().c_str(), 1);
  const struct {
    const char* stem;
    const char* name;
  } cases[] = {{"isos1", "isos1"},
               {"work/isos1", "isos1"},
               {"", "kaldux"},
               {"..", "kaldux"},
               {"/tmp/tata.kaldux-0123456789", "tata"},
               {".kaldux-0123456789", "kaldux"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stem);
    TemporaryFile t;
    ASSERT_TRUE(t.create(c.stem));
    EXPECT_EQ(std::filesystem::path(t.path()).parent_path(), dir.path());
    EXPECT_TRUE(std::regex_match(std::filesystem::path(t.path()).filename().string(),
                                 std::regex(std::string(c.name) + "\\.kaldux-[0-9a-z]{10}")))
        << t.path();
  }
  if (old)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

TEST(ExternalProgram, ArgumentVectorNoShell)
{
  EXPECT_TRUE(runProgram({"true"}));
  EXPECT_FALSE(runProgram({"false"}));
  EXPECT_FALSE(runProgram({}));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(runProgram({"kaldux-no-such-program"}));
  testing::internal::GetCapturedStderr();
  // shell syntax in an argument is passed as it is, not interpreted
  TempDir dir;
  std::string marker = (dir.path() / "marker").string();
  EXPECT_TRUE(runProgram({"echo", "; touch " + marker}));
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(ExternalProgram, OffUnlessInteractiveAndSaysSoOnce)
{
  setenv("KALDUX_INTERACTIVE", "0", 1);
  EXPECT_FALSE(interactiveSession());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(runGnuplot("solver.gp"));
  EXPECT_FALSE(runPager("interaction.note"));
  EXPECT_FALSE(openWithDefaultApplication("igor0.itx", 0));
  std::string err = testing::internal::GetCapturedStderr();
  size_t first = err.find("not started");
  EXPECT_NE(first, std::string::npos);
  EXPECT_EQ(err.find("not started", first + 1), std::string::npos);
}

// In an interactive session the opener opens only a script the command wrote: a script it could
// not write (another user's link of that name in a shared folder, refused) or an earlier run's
// was opened all the same, and IGOR text files carry command lines.
TEST(ExternalProgram, OpensOnlyAFileTheCommandWrote)
{
  TempDir dir(true);
  FakeOpener opener(true);
  ASSERT_TRUE(interactiveSession());
  ASSERT_TRUE(AtomicFile::writeWhole("igor0.itx", "IGOR\n", 5));  // an earlier command's
  const unsigned long mark = AtomicFile::placements();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(openWithDefaultApplication("igor0.itx", mark));
  EXPECT_FALSE(openWithDefaultApplication("igor1.itx", mark));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("igor0.itx is not opened: this command did not write it."),
            std::string::npos)
      << said;
  EXPECT_EQ(opener.opened(), "");
  ASSERT_TRUE(AtomicFile::writeWhole("igor0.itx", "IGOR\n", 5));
  EXPECT_TRUE(openWithDefaultApplication("igor0.itx", mark));
  EXPECT_EQ(opener.opened(), "igor0.itx\n");
}

TEST(FatalDeathTest, EndsWithStatusOneAndTheMessage)
{
  EXPECT_EXIT(fatal(stderr, "Unknown system %s\n", "XY"), testing::ExitedWithCode(1),
              "Unknown system XY");
  EXPECT_EXIT(fatal(), testing::ExitedWithCode(1), "");
}

// A number shown with no more significant digits than it holds: the text as printed where it
// shows no more, else "%.*g" with those it holds; leading zeros and the exponent do not count.
TEST(NumberFormat, NumberWithinDigitsKeepsOnlyTheDigitsHeld)
{
  struct Case {
    const char* what;
    std::string shown;
    double value;
    int digits;
    const char* expected;
  };
  const Case cases[] = {
      {"fewer shown than held: as printed", "2.73577e+06", 2735772.49, 17, "2.73577e+06"},
      {"as many as held", "2.73577e+06", 2735772.49, 6, "2.73577e+06"},
      {"fixed decimals beyond the digits held", "2708550941907.3172", 2708550941907.3172, 3,
       "2.71e+12"},
      {"leading zeros are no digits", "0.0012346", 0.0012346, 5, "0.0012346"},
      {"leading zeros, one digit too many", "0.0012346", 0.0012346, 4, "0.001235"},
      {"not finite: as printed", "inf", std::numeric_limits<double>::infinity(), 2, "inf"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kaldux::numberWithinDigits(c.shown, c.value, 0, c.digits), c.expected) << c.what;
  // the report's fixed decimals where they hold, else the digits held, in the column's width
  EXPECT_EQ(kaldux::reportNumber(12, 2, 1234.5678, 17), "     1234.57");
  EXPECT_EQ(kaldux::reportNumber(12, 2, 1234.5678, 4), "        1235");
  EXPECT_EQ(kaldux::reportNumber(12, 2, 2.6475400775e10, 5), "  2.6475e+10");
}
