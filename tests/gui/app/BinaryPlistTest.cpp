#include "gui/app/BinaryPlist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace tavol;

namespace {

std::uint64_t bigEndian(const std::vector<std::uint8_t>& b, std::size_t at, int n)
{
  std::uint64_t v = 0;
  for (int i = 0; i < n; ++i)
    v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

PlistValue roundTrip(const PlistValue& v)
{
  PlistValue back;
  std::string error;
  const std::vector<std::uint8_t> bytes = writeBinaryPlist(v);
  EXPECT_TRUE(readBinaryPlist(bytes, back, error)) << error;
  return back;
}

// A list whose trailer is written by hand: objects given as raw bytes, 1-byte offsets/refs.
std::vector<std::uint8_t> handMade(const std::vector<std::vector<std::uint8_t>>& objects,
                                   std::uint64_t top = 0)
{
  std::vector<std::uint8_t> b{'b', 'p', 'l', 'i', 's', 't', '0', '0'};
  std::vector<std::uint8_t> offsets;
  for (const auto& o : objects) {
    offsets.push_back(static_cast<std::uint8_t>(b.size()));
    b.insert(b.end(), o.begin(), o.end());
  }
  const std::size_t table = b.size();
  b.insert(b.end(), offsets.begin(), offsets.end());
  for (int i = 0; i < 6; ++i)
    b.push_back(0);
  b.push_back(1);
  b.push_back(1);
  for (int i = 7; i >= 0; --i)
    b.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(objects.size()) >> (8 * i)));
  for (int i = 7; i >= 0; --i)
    b.push_back(static_cast<std::uint8_t>(top >> (8 * i)));
  for (int i = 7; i >= 0; --i)
    b.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(table) >> (8 * i)));
  return b;
}

}  // namespace

TEST(BinaryPlist, WritesHeaderObjectsOffsetTableAndTrailer)
{
  PlistValue top = PlistValue::dictionary();
  top.set("a", PlistValue::string("x"));
  top.set("b", PlistValue::string("x"));  // an equal string is stored once
  top.set("n", PlistValue::integer(100000));
  const std::vector<std::uint8_t> b = writeBinaryPlist(top);

  ASSERT_GE(b.size(), 40u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 8), "bplist00");
  const std::size_t t = b.size() - 32;
  EXPECT_EQ(b[t + 6], 1);                   // offsets in one byte
  EXPECT_EQ(b[t + 7], 1);                   // references in one byte
  EXPECT_EQ(bigEndian(b, t + 8, 8), 6u);    // dict, "a", "b", "n", "x", 100000
  EXPECT_EQ(bigEndian(b, t + 16, 8), 0u);   // the top object first
  const std::size_t table = bigEndian(b, t + 24, 8);
  EXPECT_EQ(table + 6, t);
  // the dictionary: marker with 3 entries, the key references 1 2 3, then the values 4 4 5
  const std::size_t dict = b[table];
  EXPECT_EQ(dict, 8u);
  const std::vector<std::uint8_t> expected{0xD3, 1, 2, 3, 4, 4, 5};
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 8, b.begin() + 15), expected);
  // 100000 needs four bytes
  const std::size_t number = b[table + 5];
  EXPECT_EQ(b[number], 0x12);
  EXPECT_EQ(bigEndian(b, number + 1, 4), 100000u);
}

TEST(BinaryPlist, EveryValueKindReadsBackUnchanged)
{
  PlistValue nested = PlistValue::array();
  for (int i = 0; i < 20; ++i)  // a count above 14 goes into an integer after the marker
    nested.append(PlistValue::integer(i * 1000));
  PlistValue top = PlistValue::dictionary();
  top.set("null", PlistValue());
  top.set("true", PlistValue::boolean(true));
  top.set("false", PlistValue::boolean(false));
  top.set("small", PlistValue::integer(7));
  top.set("two", PlistValue::integer(65535));
  top.set("four", PlistValue::integer(4294967295LL));
  top.set("eight", PlistValue::integer(std::numeric_limits<std::int64_t>::max()));
  top.set("negative", PlistValue::integer(-5));
  top.set("real", PlistValue::real(-1.25e-300));
  top.set("nan", PlistValue::real(std::numeric_limits<double>::quiet_NaN()));
  top.set("ascii", PlistValue::string(std::string(300, 'q')));
  top.set("unicode", PlistValue::string("T (°C) → 𝜌"));  // BMP and a surrogate pair
  top.set("data", PlistValue::data({0, 255, 1, 254}));
  top.set("uid", PlistValue::uid(70000));
  top.set("list", nested);
  top.set("empty", PlistValue::dictionary());
  EXPECT_EQ(roundTrip(top), top);

  // more than 255 objects: references in two bytes
  PlistValue many = PlistValue::array();
  for (int i = 0; i < 400; ++i)
    many.append(PlistValue::string(std::to_string(i) + "s"));
  const std::vector<std::uint8_t> b = writeBinaryPlist(many);
  EXPECT_EQ(b[b.size() - 32 + 7], 2);
  EXPECT_EQ(roundTrip(many), many);
}

TEST(BinaryPlist, EveryTruncationOfAValidListIsRefused)
{
  PlistValue top = PlistValue::dictionary();
  top.set("k", PlistValue::array({PlistValue::string("v"), PlistValue::real(2.5)}));
  const std::vector<std::uint8_t> b = writeBinaryPlist(top);
  for (std::size_t n = 0; n < b.size(); ++n) {
    PlistValue v;
    std::string error;
    EXPECT_FALSE(readBinaryPlist(b.data(), n, v, error)) << n;
    EXPECT_FALSE(error.empty());
  }
  PlistValue v;
  std::string error;
  EXPECT_FALSE(readBinaryPlist(nullptr, 0, v, error));
}

TEST(BinaryPlist, BrokenListsAreRefusedWithAMessage)
{
  using Bytes = std::vector<std::uint8_t>;
  struct Case {
    const char* what;
    std::vector<Bytes> objects;
    std::uint64_t top;
    const char* message;
  } cases[] = {
      {"array that holds itself", {{0xA1, 0x00}}, 0, "cycle"},
      {"two arrays holding each other", {{0xA1, 0x01}, {0xA1, 0x00}}, 0, "cycle"},
      {"reference past the objects", {{0xA1, 0x05}}, 0, "out of range"},
      {"top object past the objects", {{0x09}}, 3, "trailer"},
      {"string longer than the file", {{0x5F, 0x10, 0xFF, 'a'}}, 0, "past the objects"},
      {"unpaired surrogate", {{0x61, 0xD8, 0x00}}, 0, "surrogate"},
      {"16-byte integer", {{0x14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}, 0, "integer"},
      {"unknown marker", {{0x70}}, 0, "unknown"},
      {"dictionary key that is a number", {{0xD1, 0x01, 0x01}, {0x10, 0x01}}, 0, "not a string"},
      {"count that is no integer", {{0x5F, 0x23}}, 0, "count"},
  };
  for (const Case& c : cases) {
    PlistValue v;
    std::string error;
    EXPECT_FALSE(readBinaryPlist(handMade(c.objects, c.top), v, error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }

  // bad trailer fields of a valid list
  const Bytes good = handMade({{0x09}});
  struct TrailerCase {
    std::size_t byteFromEnd;
    std::uint8_t value;
  } trailers[] = {{26, 3}, {25, 0}, {1, 0}, {1, 0xF0}, {17, 5}};
  for (const TrailerCase& t : trailers) {
    Bytes b = good;
    b[b.size() - t.byteFromEnd] = t.value;
    PlistValue v;
    std::string error;
    EXPECT_FALSE(readBinaryPlist(b, v, error)) << t.byteFromEnd;
  }
}

TEST(BinaryPlist, NestingAndSharedObjectsAreBounded)
{
  // 100 arrays each holding the next: deeper than the limit
  std::vector<std::vector<std::uint8_t>> deep;
  for (int i = 0; i < 99; ++i)
    deep.push_back({0xA1, static_cast<std::uint8_t>(i + 1)});
  deep.push_back({0x09});
  PlistValue v;
  std::string error;
  EXPECT_FALSE(readBinaryPlist(handMade(deep), v, error));
  EXPECT_NE(error.find("deeply"), std::string::npos);

  // 60 arrays each holding the next one twice: 2^60 values if expanded
  std::vector<std::vector<std::uint8_t>> doubling;
  for (int i = 0; i < 60; ++i)
    doubling.push_back({0xA2, static_cast<std::uint8_t>(i + 1), static_cast<std::uint8_t>(i + 1)});
  doubling.push_back({0x09});
  EXPECT_FALSE(readBinaryPlist(handMade(doubling), v, error));
  EXPECT_NE(error.find("too many"), std::string::npos);
}

// A string is written one byte a character when every character is ASCII or Latin-1 (as the
// reader takes one-byte strings) and else in UTF-16; read back, both forms count the length of
// their UTF-8 text, so a string read and written again costs the reader what it did.
TEST(BinaryPlist, StringFormsAndWhatTheyCost)
{
  struct Case {
    const char* text;
    std::uint8_t marker;  // high nibble
    std::size_t fileBytes;
  } cases[] = {{"abc", 0x50, 3}, {"a\xC3\xA9", 0x50, 2}, {"\xE2\x82\xAC", 0x60, 2},
               {"\xF0\x9F\x98\x80", 0x60, 4}};
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> b = writeBinaryPlist(PlistValue::string(c.text));
    EXPECT_EQ(b[8] & 0xF0, c.marker) << c.text;
    EXPECT_EQ(b.size(), 8 + 1 + c.fileBytes + 1 + 32) << c.text;
    EXPECT_EQ(roundTrip(PlistValue::string(c.text)).asString(), c.text);
  }

  // 16 MB of decoded text is the budget: 9 MB of ASCII is read (it was charged twice its
  // length), 8 MB and one Latin-1 character (two UTF-8 bytes each) are not
  struct Budget {
    const char* character;
    std::size_t count;
    bool accepted;
  } budgets[] = {{"a", std::size_t(9) << 20, true}, {"\xC3\xA9", (std::size_t(8) << 20) + 1, false}};
  for (const Budget& c : budgets) {
    const std::size_t width = std::strlen(c.character);
    std::string text(c.count * width, ' ');
    for (std::size_t k = 0; k < text.size(); ++k)
      text[k] = c.character[k % width];
    PlistValue v;
    std::string error;
    EXPECT_EQ(readBinaryPlist(writeBinaryPlist(PlistValue::string(text)), v, error), c.accepted)
        << c.count << ": " << error;
    if (!c.accepted) {
      EXPECT_EQ(error, "too much data");
    }
  }
}

// A count in the file makes no room before its entries are read: an array that claims more
// entries than a list may hold is refused at once.
TEST(BinaryPlist, CountsBeyondTheLimitAreRefusedUnread)
{
  // an array of 200000 one-byte references to the one object after it
  std::vector<std::uint8_t> array{0xAF, 0x12, 0x00, 0x03, 0x0D, 0x40};
  array.insert(array.end(), 200000, 1);
  std::vector<std::uint8_t> b = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
  b.insert(b.end(), array.begin(), array.end());
  const std::size_t second = b.size();
  b.push_back(0x09);
  const std::size_t table = b.size();
  for (std::size_t offset : {std::size_t(8), second})
    for (int i = 3; i >= 0; --i)
      b.push_back(static_cast<std::uint8_t>(offset >> (8 * i)));
  for (int i = 0; i < 6; ++i)
    b.push_back(0);
  b.push_back(4);  // offsets in four bytes
  b.push_back(1);  // references in one byte
  for (std::uint64_t v : {std::uint64_t(2), std::uint64_t(0), std::uint64_t(table)})
    for (int i = 7; i >= 0; --i)
      b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  PlistValue v;
  std::string error;
  EXPECT_FALSE(readBinaryPlist(b, v, error));
  EXPECT_EQ(error, "too many values");
}

TEST(BinaryPlist, ReadsWhatOtherWritersWrite)
{
  // a 4-byte real, an ASCII string with a Latin-1 byte and a date
  const std::vector<std::uint8_t> b =
      handMade({{0xA3, 1, 2, 3}, {0x22, 0x3F, 0xC0, 0x00, 0x00}, {0x52, 'a', 0xE9},
                {0x33, 0x41, 0xC0, 0, 0, 0, 0, 0, 0}});
  PlistValue v;
  std::string error;
  ASSERT_TRUE(readBinaryPlist(b, v, error)) << error;
  ASSERT_EQ(v.items().size(), 3u);
  EXPECT_EQ(v.items()[0].asReal(), 1.5);
  EXPECT_EQ(v.items()[1].asString(), "a\xC3\xA9");
  EXPECT_EQ(v.items()[2].asReal(), 536870912.0);
}
