/*
 * Builds, looks up and compares property-list values held as one tagged record. The factories
 * start from a null value, set the type tag and fill the member that goes with it. A dictionary is
 * two parallel vectors, mKeys[i] naming mItems[i], while an array uses mItems alone, so keys and
 * items must grow together. scalarKey and operator== both go by type first and content second, and
 * agree for scalars.
 */
#include "gui/app/PlistValue.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace tavol {

PlistValue PlistValue::boolean(bool b)
{
  PlistValue v;
  v.mType = Type::Boolean;
  v.mBoolean = b;
  return v;
}

PlistValue PlistValue::integer(std::int64_t i)
{
  PlistValue v;
  v.mType = Type::Integer;
  v.mInteger = i;
  return v;
}

PlistValue PlistValue::real(double d)
{
  PlistValue v;
  v.mType = Type::Real;
  v.mReal = d;
  return v;
}

PlistValue PlistValue::string(std::string s)
{
  PlistValue v;
  v.mType = Type::String;
  v.mString = std::move(s);
  return v;
}

PlistValue PlistValue::data(std::vector<std::uint8_t> bytes)
{
  PlistValue v;
  v.mType = Type::Data;
  v.mData = std::move(bytes);
  return v;
}

PlistValue PlistValue::uid(std::uint64_t u)
{
  PlistValue v;
  v.mType = Type::Uid;
  v.mUid = u;
  return v;
}

PlistValue PlistValue::array(std::vector<PlistValue> items)
{
  PlistValue v;
  v.mType = Type::Array;
  v.mItems = std::move(items);
  return v;
}

PlistValue PlistValue::dictionary()
{
  PlistValue v;
  v.mType = Type::Dictionary;
  return v;
}

PlistValue PlistValue::dictionary(std::vector<std::string> keys, std::vector<PlistValue> values)
{
  PlistValue v;
  v.mType = Type::Dictionary;
  // Surplus keys or values beyond the shorter list are dropped.
  const std::size_t n = std::min(keys.size(), values.size());
  std::unordered_map<std::string, std::size_t> place;
  place.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    // The map holds positions in mKeys, not in the input: keys a, a, b give places a=0 and b=1,
    // and the second a overwrites mItems[0]. emplace copies the key, so it can still be moved from
    // below.
    auto [it, added] = place.emplace(keys[i], v.mKeys.size());
    if (added) {
      v.mKeys.push_back(std::move(keys[i]));
      v.mItems.push_back(std::move(values[i]));
    } else {
      v.mItems[it->second] = std::move(values[i]);
    }
  }
  return v;
}

// Linear scan; the pointer refers into mItems, so a later set that appends a key can invalidate
// it.
const PlistValue* PlistValue::find(const std::string& key) const
{
  if (mType != Type::Dictionary)
    return nullptr;
  for (std::size_t i = 0; i < mKeys.size(); ++i)
    if (mKeys[i] == key)
      return &mItems[i];
  return nullptr;
}

void PlistValue::set(const std::string& key, PlistValue value)
{
  for (std::size_t i = 0; i < mKeys.size(); ++i) {
    if (mKeys[i] == key) {
      mItems[i] = std::move(value);
      return;
    }
  }
  mKeys.push_back(key);
  mItems.push_back(std::move(value));
}

std::string PlistValue::scalarKey() const
{
  // The leading type byte keeps boolean true apart from the string "1", and makes even the key of
  // null non-empty.
  std::string key(1, static_cast<char>(mType));
  switch (mType) {
    case Type::Null:
      return key;
    case Type::Boolean:
      return key + (mBoolean ? "1" : "0");
    case Type::Integer:
      return key.append(reinterpret_cast<const char*>(&mInteger), sizeof mInteger);
    case Type::Real:
      // Raw bits match operator==, so 0.0 and -0.0 get different keys.
      return key.append(reinterpret_cast<const char*>(&mReal), sizeof mReal);
    case Type::Uid:
      return key.append(reinterpret_cast<const char*>(&mUid), sizeof mUid);
    case Type::String:
      return key + mString;
    case Type::Data:
      return key.append(mData.begin(), mData.end());
    default:
      return {};
  }
}

bool PlistValue::operator==(const PlistValue& other) const
{
  if (mType != other.mType)
    return false;
  switch (mType) {
    case Type::Null:
      return true;
    case Type::Boolean:
      return mBoolean == other.mBoolean;
    case Type::Integer:
      return mInteger == other.mInteger;
    case Type::Real:  // bit for bit, so that a NaN read back equals itself
      return std::memcmp(&mReal, &other.mReal, sizeof mReal) == 0;
    case Type::String:
      return mString == other.mString;
    case Type::Data:
      return mData == other.mData;
    case Type::Uid:
      return mUid == other.mUid;
    case Type::Array:
      return mItems == other.mItems;
    case Type::Dictionary:
      // Order counts: the same pairs in another order compare unequal. Nested values recurse
      // through the vector comparison.
      return mKeys == other.mKeys && mItems == other.mItems;
  }
  return false;
}

}  // namespace tavol
