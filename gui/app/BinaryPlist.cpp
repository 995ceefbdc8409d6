/*
 * Turns a PlistValue tree into the bytes of a binary property list and back. Writer first flattens
 * the tree into a numbered object list, then encodes the objects in that order, noting offsets for
 * the table and trailer that follow; flattening must be finished first, as the object count sets
 * the reference size. Reader goes the other way: the trailer and the whole offset table are
 * checked first, and readObject then follows references recursively from the top object, relying
 * on those checks. Its running totals and its set of open containers last for one read, and the
 * first error raised is the one reported.
 */
#include "gui/app/BinaryPlist.h"

#include <cstring>
#include <deque>
#include <map>
#include <unordered_set>

namespace tavol {

namespace {

constexpr char kMagic[] = "bplist00";
constexpr std::size_t kMagicSize = 8;
constexpr std::size_t kTrailerSize = 32;

// ---- writing ---------------------------------------------------------------------------------

int bytesFor(std::uint64_t v)
{
  // The widths are those validSize accepts: 255 takes 1 byte, 256 takes 2, 65536 takes 4.
  if (v <= 0xFFu)
    return 1;
  if (v <= 0xFFFFu)
    return 2;
  if (v <= 0xFFFFFFFFu)
    return 4;
  return 8;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint64_t v, int n)
{
  for (int i = n - 1; i >= 0; --i)
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void putInteger(std::vector<std::uint8_t>& out, std::int64_t i)
{
  // A shorter form is read back without a sign, so a negative number needs all 8 bytes: 300
  // becomes 11 01 2C in hex, while -1 becomes 13 and eight FF.
  const int n = i < 0 ? 8 : bytesFor(static_cast<std::uint64_t>(i));
  const int log2 = n == 1 ? 0 : n == 2 ? 1 : n == 4 ? 2 : 3;
  out.push_back(static_cast<std::uint8_t>(0x10 | log2));
  putBigEndian(out, static_cast<std::uint64_t>(i), n);
}

// A marker with its count: in the low nibble, or 0xF followed by an integer object.
void putMarker(std::vector<std::uint8_t>& out, std::uint8_t high, std::size_t count)
{
  if (count < 15) {
    out.push_back(static_cast<std::uint8_t>(high | count));
  } else {
    // A count of 20 under 0x50 gives 5F 10 14: nibble F, then the integer 20. A count of 15
    // already needs the long form, as F is the sign for it.
    out.push_back(static_cast<std::uint8_t>(high | 0x0F));
    putInteger(out, static_cast<std::int64_t>(count));
  }
}

// UTF-8 to UTF-16 code units; false when the text is not valid UTF-8.
bool utf16Of(const std::string& s, std::vector<std::uint16_t>& units)
{
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::uint32_t cp;
    int extra;
    if (c < 0x80) {
      cp = c;
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra, so that index must exist before the loop reads
    // it.
    if (extra > 0 && i + extra >= s.size())
      return false;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80)
        return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    i += 1 + extra;
    // A code point above 0x10FFFF would push the first unit below past 0xDBFF, and a surrogate
    // value is no character by itself.
    if ((cp >= 0xD800 && cp < 0xE000) || cp > 0x10FFFF)
      return false;
    // U+1F600 leaves 0xF600, whose upper ten bits 0x3D and lower ten 0x200 give the pair D83D
    // DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      units.push_back(static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
      units.push_back(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      units.push_back(static_cast<std::uint16_t>(cp));
    }
  }
  return true;
}

// Holds pointers to the values, not copies, so the tree given to the constructor must outlive
// write(). A dictionary {"a": "a"} becomes object 0, the dictionary, and object 1, the string that
// serves as key and value: D1 01 01 at offset 8, 51 61 at offset 11, a two-byte table at 13 and
// the trailer, 47 bytes in all.
class Writer {
public:
  explicit Writer(const PlistValue& top) { flatten(top); }

  std::vector<std::uint8_t> write()
  {
    // Taken from the count, not the highest index, so 256 objects already use 2-byte references.
    const int refSize = bytesFor(mObjects.size());
    std::vector<std::uint8_t> out(kMagic, kMagic + kMagicSize);
    std::vector<std::uint64_t> offsets;
    offsets.reserve(mObjects.size());
    for (std::size_t k = 0; k < mObjects.size(); ++k) {
      offsets.push_back(out.size());
      encode(out, k, refSize);
    }
    // The table starts after the last object, so its offset is greater than any object's and sets
    // a width that fits every entry.
    const std::uint64_t tableOffset = out.size();
    const int offsetSize = bytesFor(tableOffset);
    for (std::uint64_t o : offsets)
      putBigEndian(out, o, offsetSize);
    // These six zeros put the two sizes at bytes 6 and 7 of the 32-byte trailer and the three
    // 8-byte numbers at 8, 16 and 24, where readTrailer looks for them.
    for (int k = 0; k < 6; ++k)  // unused, sort version
      out.push_back(0);
    out.push_back(static_cast<std::uint8_t>(offsetSize));
    out.push_back(static_cast<std::uint8_t>(refSize));
    putBigEndian(out, mObjects.size(), 8);
    putBigEndian(out, 0, 8);  // the top object is the first
    putBigEndian(out, tableOffset, 8);
    return out;
  }

private:
  struct Entry {
    const PlistValue* value;
    std::vector<std::size_t> refs;  // array items, or keys then values
  };

  // Numbers a value and everything under it, and returns its index. A container takes its index
  // before its children, which makes the top object 0 and the order depth first; a scalar seen
  // before returns the index it already has and adds nothing.
  std::size_t flatten(const PlistValue& v)
  {
    const std::string key = v.scalarKey();
    if (!key.empty()) {
      auto found = mUnique.find(key);
      if (found != mUnique.end())
        return found->second;
      mUnique.emplace(key, mObjects.size());
      mObjects.push_back({&v, {}});
      return mObjects.size() - 1;
    }
    const std::size_t index = mObjects.size();
    mObjects.push_back({&v, {}});
    std::vector<std::size_t> refs;
    if (v.type() == PlistValue::Type::Dictionary) {
      // All keys are appended before the first is flattened, so they lie together from `first`
      // onwards; nested dictionaries add theirs later, when the items are flattened.
      for (const std::string& k : v.keys()) {
        mKeyStrings.push_back(PlistValue::string(k));
      }
      // the key values live in a list that never reallocates under the entries' pointers
      const std::size_t first = mKeyStrings.size() - v.keys().size();
      for (std::size_t k = 0; k < v.keys().size(); ++k)
        refs.push_back(flatten(mKeyStrings[first + k]));
    }
    for (const PlistValue& item : v.items())
      refs.push_back(flatten(item));
    // Set through the index once the recursion is done, since adding children may have moved the
    // entries of mObjects.
    mObjects[index].refs = std::move(refs);
    return index;
  }

  void encode(std::vector<std::uint8_t>& out, std::size_t k, int refSize) const
  {
    const PlistValue& v = *mObjects[k].value;
    switch (v.type()) {
      case PlistValue::Type::Null:
        out.push_back(0x00);
        break;
      case PlistValue::Type::Boolean:
        out.push_back(v.asBoolean() ? 0x09 : 0x08);
        break;
      case PlistValue::Type::Integer:
        putInteger(out, v.asInteger());
        break;
      case PlistValue::Type::Real: {
        out.push_back(0x23);
        std::uint64_t bits;
        const double d = v.asReal();
        std::memcpy(&bits, &d, sizeof bits);
        putBigEndian(out, bits, 8);
        break;
      }
      case PlistValue::Type::String: {
        const std::string& s = v.asString();
        std::vector<std::uint16_t> units;
        bool oneByte = true;
        if (!utf16Of(s, units)) {
          // text that is not valid UTF-8 is kept byte for byte (read back as Latin-1)
          putMarker(out, 0x50, s.size());
          out.insert(out.end(), s.begin(), s.end());
          break;
        }
        for (std::uint16_t u : units)
          oneByte = oneByte && u < 0x100;
        if (oneByte) {
          // ASCII, or Latin-1 as the reader takes one-byte strings: the size it was read in
          putMarker(out, 0x50, units.size());
          for (std::uint16_t u : units)
            out.push_back(static_cast<std::uint8_t>(u));
        } else {
          putMarker(out, 0x60, units.size());
          for (std::uint16_t u : units)
            putBigEndian(out, u, 2);
        }
        break;
      }
      case PlistValue::Type::Data:
        putMarker(out, 0x40, v.asData().size());
        out.insert(out.end(), v.asData().begin(), v.asData().end());
        break;
      case PlistValue::Type::Uid: {
        const int n = bytesFor(v.asUid());
        // The nibble holds the width less one: UID 300 gives 81 01 2C.
        out.push_back(static_cast<std::uint8_t>(0x80 | (n - 1)));
        putBigEndian(out, v.asUid(), n);
        break;
      }
      case PlistValue::Type::Array:
        putMarker(out, 0xA0, v.items().size());
        for (std::size_t r : mObjects[k].refs)
          putBigEndian(out, r, refSize);
        break;
      case PlistValue::Type::Dictionary:
        putMarker(out, 0xD0, v.keys().size());
        for (std::size_t r : mObjects[k].refs)
          putBigEndian(out, r, refSize);
        break;
    }
  }

  std::vector<Entry> mObjects;
  std::map<std::string, std::size_t> mUnique;
  std::deque<PlistValue> mKeyStrings;
};

}  // namespace

std::vector<std::uint8_t> writeBinaryPlist(const PlistValue& top)
{
  return Writer(top).write();
}

// ---- reading ---------------------------------------------------------------------------------

namespace {

// Meant for one read() per object, as mNodes, mBytesSpent and mError are not reset. The bytes are
// borrowed and must stay in place until it returns.
class Reader {
public:
  Reader(const std::uint8_t* bytes, std::size_t size) : mBytes(bytes), mSize(size) {}

  bool read(PlistValue& top, std::string& error)
  {
    if (!readTrailer() || !readObject(mTopObject, 0, top)) {
      error = mError;
      return false;
    }
    return true;
  }

private:
  // The first message is kept, and the constant false result lets a check record its error and
  // return in one statement.
  bool fail(const std::string& message)
  {
    if (mError.empty())
      mError = message;
    return false;
  }

  // No bounds are checked here: each caller has made sure that at + n lies within the bytes.
  // Widths below 8 come back zero-extended.
  std::uint64_t bigEndian(std::size_t at, int n) const
  {
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i)
      v = (v << 8) | mBytes[at + i];
    return v;
  }

  static bool validSize(std::uint64_t n) { return n == 1 || n == 2 || n == 4 || n == 8; }

  bool readTrailer()
  {
    // The least size, 8 bytes of header, 32 of trailer and one more, also keeps the subtraction
    // below from wrapping.
    if (mSize < kMagicSize + kTrailerSize + 1 || std::memcmp(mBytes, kMagic, kMagicSize) != 0)
      return fail("not a binary property list");
    const std::size_t t = mSize - kTrailerSize;
    mOffsetSize = mBytes[t + 6];
    mRefSize = mBytes[t + 7];
    const std::uint64_t count = bigEndian(t + 8, 8);
    mTopObject = bigEndian(t + 16, 8);
    const std::uint64_t table = bigEndian(t + 24, 8);
    if (!validSize(mOffsetSize) || !validSize(mRefSize))
      return fail("bad sizes in the trailer");
    if (count == 0 || mTopObject >= count)
      return fail("bad object count in the trailer");
    if (table < kMagicSize + 1 || table > t)
      return fail("the offset table lies outside the file");
    // Dividing avoids a product that could wrap, and it ties count to the size of the file before
    // mOffsets is given room for it.
    if (count > (t - table) / mOffsetSize)
      return fail("the offset table is truncated");
    mObjectEnd = static_cast<std::size_t>(table);
    mCount = static_cast<std::size_t>(count);
    mOffsets.resize(mCount);
    for (std::size_t k = 0; k < mCount; ++k) {
      const std::uint64_t o = bigEndian(static_cast<std::size_t>(table) + k * mOffsetSize,
                                        static_cast<int>(mOffsetSize));
      // Every offset that passes points at a byte of the object area, so readObject can take its
      // marker without another check.
      if (o < kMagicSize || o >= mObjectEnd)
        return fail("an object offset lies outside the objects");
      mOffsets[k] = static_cast<std::size_t>(o);
    }
    return true;
  }

  // The count of an object whose marker is at `at`; `pos` moves past the marker and count.
  bool readCount(std::size_t at, std::size_t& pos, std::uint64_t& count)
  {
    const std::uint8_t low = mBytes[at] & 0x0F;
    pos = at + 1;
    if (low != 0x0F) {
      count = low;
      return true;
    }
    if (pos >= mObjectEnd || (mBytes[pos] & 0xF0) != 0x10)
      return fail("bad count of an object");
    // With 5F 10 14 at `at`, n is 1, count becomes 20 and pos ends at at + 3. A nibble above 3
    // would mean 16 bytes or more, beyond what the 64-bit count holds.
    const int n = 1 << (mBytes[pos] & 0x0F);
    if (n > 8 || pos + 1 + n > mObjectEnd)
      return fail("bad count of an object");
    count = bigEndian(pos + 1, n);
    pos += 1 + n;
    return true;
  }

  // One more value read.
  bool countValue()
  {
    // An array can name the same object many times, so a short file can describe a vast tree: ten
    // levels of ten references to the next one make 10^10 values. Counting visits, not stored
    // objects, bounds the time and memory.
    if (++mNodes > BinaryPlistLimits::kMaxNodes)
      return fail("too many values");
    return true;
  }

  // The bytes of a string or data about to be made.
  bool spend(std::size_t bytes)
  {
    mBytesSpent += bytes;
    if (mBytesSpent > BinaryPlistLimits::kMaxBytes)
      return fail("too much data");
    return true;
  }

  bool readRefs(std::size_t pos, std::uint64_t count, std::vector<std::size_t>& refs)
  {
    if (count > (mObjectEnd - pos) / mRefSize)
      return fail("object references run past the objects");
    // more entries than the values a file may hold are not read (nor room made for them)
    if (count > BinaryPlistLimits::kMaxNodes)
      return fail("too many values");
    refs.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < refs.size(); ++i) {
      const std::uint64_t r = bigEndian(pos + i * mRefSize, static_cast<int>(mRefSize));
      if (r >= mCount)
        return fail("an object reference is out of range");
      refs[i] = static_cast<std::size_t>(r);
    }
    return true;
  }

  // Decodes the object with index ref into out, calling itself for the children; the top object
  // has depth 0. On failure out may hold a partly filled array, which readBinaryPlist keeps from
  // its caller.
  bool readObject(std::size_t ref, int depth, PlistValue& out)
  {
    if (depth > BinaryPlistLimits::kMaxDepth)
      return fail("objects nested too deeply");
    if (!countValue())
      return false;
    const std::size_t at = mOffsets[ref];
    const std::uint8_t marker = mBytes[at];
    const std::uint8_t high = marker & 0xF0;
    const std::uint8_t low = marker & 0x0F;
    std::size_t pos = at + 1;
    std::uint64_t count = 0;
    switch (high) {
      case 0x00:
        if (marker == 0x00) {
          out = PlistValue();
          return true;
        }
        if (marker == 0x08 || marker == 0x09) {
          out = PlistValue::boolean(marker == 0x09);
          return true;
        }
        return fail("unknown object type");
      case 0x10: {
        if (low > 3)
          return fail("unsupported integer size");
        const int n = 1 << low;
        if (pos + n > mObjectEnd)
          return fail("an integer runs past the objects");
        // Only the 8-byte form can be negative: one byte FF is 255, while eight FF are -1.
        out = PlistValue::integer(static_cast<std::int64_t>(bigEndian(pos, n)));
        return true;
      }
      case 0x20:
      case 0x30: {  // reals; a date is its real number of seconds
        // 0x22 and 0x23 are the float and the double, and 0x33 is the date, which becomes a plain
        // real and would be written again as one.
        if ((high == 0x20 && low != 2 && low != 3) || (high == 0x30 && marker != 0x33))
          return fail("unsupported real size");
        const int n = 1 << low;
        if (pos + n > mObjectEnd)
          return fail("a real runs past the objects");
        const std::uint64_t bits = bigEndian(pos, n);
        if (n == 4) {
          float f;
          const std::uint32_t b32 = static_cast<std::uint32_t>(bits);
          std::memcpy(&f, &b32, sizeof f);
          out = PlistValue::real(f);
        } else {
          double d;
          std::memcpy(&d, &bits, sizeof d);
          out = PlistValue::real(d);
        }
        return true;
      }
      case 0x40:
        if (!readCount(at, pos, count))
          return false;
        if (count > mObjectEnd - pos)
          return fail("data runs past the objects");
        if (!spend(static_cast<std::size_t>(count)))
          return false;
        out = PlistValue::data(std::vector<std::uint8_t>(mBytes + pos, mBytes + pos + count));
        return true;
      case 0x50: {
        if (!readCount(at, pos, count))
          return false;
        if (count > mObjectEnd - pos)
          return fail("a string runs past the objects");
        // charged by the length of its text, as its copy in either form is
        std::size_t length = static_cast<std::size_t>(count);
        for (std::size_t i = 0; i < count; ++i)
          length += mBytes[pos + i] >= 0x80 ? 1 : 0;
        if (!spend(length))
          return false;
        std::string s;
        s.reserve(length);
        for (std::size_t i = 0; i < count; ++i) {  // ASCII, other bytes taken as Latin-1
          const std::uint8_t c = mBytes[pos + i];
          if (c < 0x80) {
            s += static_cast<char>(c);
          } else {
            // E9 becomes C3 A9: 0xE9 >> 6 is 3, and the lower six bits are 0x29.
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
          }
        }
        out = PlistValue::string(std::move(s));
        return true;
      }
      case 0x60: {
        if (!readCount(at, pos, count))
          return false;
        if (count > (mObjectEnd - pos) / 2)
          return fail("a string runs past the objects");
        // the code points, checked, and the length of their text, charged before it is made
        std::size_t length = 0;
        for (int pass = 0; pass < 2; ++pass) {
          std::string s;
          if (pass == 1) {
            if (!spend(length))
              return false;
            s.reserve(length);
          }
          for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t cp = static_cast<std::uint32_t>(bigEndian(pos + 2 * i, 2));
            if (cp >= 0xD800 && cp < 0xDC00) {
              if (i + 1 >= count)
                return fail("a string holds a broken surrogate pair");
              const std::uint32_t lowUnit =
                  static_cast<std::uint32_t>(bigEndian(pos + 2 * (i + 1), 2));
              if (lowUnit < 0xDC00 || lowUnit >= 0xE000)
                return fail("a string holds a broken surrogate pair");
              // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, the reverse of the split
              // in utf16Of; the extra ++i steps over the second unit.
              cp = 0x10000 + ((cp - 0xD800) << 10) + (lowUnit - 0xDC00);
              ++i;
            } else if (cp >= 0xDC00 && cp < 0xE000) {
              return fail("a string holds a broken surrogate pair");
            }
            if (pass == 0)
              length += cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
            else
              appendUtf8(s, cp);
          }
          if (pass == 1)
            out = PlistValue::string(std::move(s));
        }
        return true;
      }
      case 0x80: {
        const int n = low + 1;
        if (n > 8)
          return fail("unsupported UID size");
        if (pos + n > mObjectEnd)
          return fail("a UID runs past the objects");
        out = PlistValue::uid(bigEndian(pos, n));
        return true;
      }
      case 0xA0:
      case 0xD0: {
        if (!readCount(at, pos, count))
          return false;
        const bool dict = high == 0xD0;
        // Bounded first so that count * 2 cannot wrap: 2^63 doubled would be 0 and pass readRefs
        // as an empty list.
        if (dict && count > mObjectEnd)
          return fail("bad count of an object");
        std::vector<std::size_t> refs;
        if (!readRefs(pos, dict ? count * 2 : count, refs))
          return false;
        // ref stays in the set only while its children are read, so siblings may share one object,
        // while an object that reaches itself is refused.
        if (!mOpen.insert(ref).second)
          return fail("the objects refer to each other in a cycle");
        bool ok = true;
        if (dict) {
          const std::size_t n = static_cast<std::size_t>(count);
          std::vector<std::string> keys;
          std::vector<PlistValue> values;
          for (std::size_t i = 0; ok && i < n; ++i) {
            PlistValue key, value;
            // Keys fill the first half of refs and values the second: with n = 3, the key at
            // refs[1] has its value at refs[4].
            ok = readObject(refs[i], depth + 1, key) && readObject(refs[n + i], depth + 1, value);
            if (ok && key.type() != PlistValue::Type::String)
              ok = fail("a dictionary key is not a string");
            if (ok) {
              keys.push_back(key.asString());
              values.push_back(std::move(value));
            }
          }
          if (ok)
            out = PlistValue::dictionary(std::move(keys), std::move(values));
        } else {
          out = PlistValue::array();
          for (std::size_t i = 0; ok && i < refs.size(); ++i) {
            PlistValue item;
            ok = readObject(refs[i], depth + 1, item);
            if (ok)
              out.append(std::move(item));
          }
        }
        mOpen.erase(ref);
        return ok;
      }
      default:
        return fail("unknown object type");
    }
  }

  // Callers pass code points that are no surrogates and at most 0x10FFFF. U+20AC gives E2 82 AC:
  // the upper 4 bits, then two groups of 6.
  static void appendUtf8(std::string& s, std::uint32_t cp)
  {
    if (cp < 0x80) {
      s += static_cast<char>(cp);
    } else if (cp < 0x800) {
      s += static_cast<char>(0xC0 | (cp >> 6));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      s += static_cast<char>(0xE0 | (cp >> 12));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (cp >> 18));
      s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  const std::uint8_t* mBytes;
  std::size_t mSize;
  std::uint64_t mOffsetSize = 0;
  std::uint64_t mRefSize = 0;
  std::uint64_t mTopObject = 0;
  std::size_t mCount = 0;
  std::size_t mObjectEnd = 0;
  std::vector<std::size_t> mOffsets;
  std::unordered_set<std::size_t> mOpen;  // containers being read: a second entry is a cycle
  std::size_t mNodes = 0;
  std::size_t mBytesSpent = 0;
  std::string mError;
};

}  // namespace

bool readBinaryPlist(const std::uint8_t* bytes, std::size_t size, PlistValue& top,
                     std::string& error)
{
  if (!bytes) {
    error = "not a binary property list";
    return false;
  }
  // Decoded into a local, so top keeps its former value when reading fails.
  PlistValue value;
  Reader reader(bytes, size);
  if (!reader.read(value, error))
    return false;
  top = std::move(value);
  return true;
}

}  // namespace tavol
