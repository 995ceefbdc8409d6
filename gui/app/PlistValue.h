#pragma once
// A property-list value: null, boolean, integer, real, string (UTF-8), data, archiver UID,
// array or dictionary (string keys, in their order). Plain data, compared by value.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tavol {

class PlistValue {
public:
  enum class Type { Null, Boolean, Integer, Real, String, Data, Uid, Array, Dictionary };

  PlistValue() = default;
  static PlistValue boolean(bool b);
  static PlistValue integer(std::int64_t i);
  static PlistValue real(double d);
  static PlistValue string(std::string s);
  static PlistValue data(std::vector<std::uint8_t> bytes);
  static PlistValue uid(std::uint64_t u);
  static PlistValue array(std::vector<PlistValue> items = {});
  static PlistValue dictionary();
  // A dictionary of keys and values (as many of each); a repeated key keeps its first place
  // and takes its last value, as set() does, in linear time.
  static PlistValue dictionary(std::vector<std::string> keys, std::vector<PlistValue> values);

  Type type() const { return mType; }
  bool isNull() const { return mType == Type::Null; }
  bool asBoolean() const { return mBoolean; }
  std::int64_t asInteger() const { return mInteger; }
  double asReal() const { return mReal; }
  std::uint64_t asUid() const { return mUid; }
  const std::string& asString() const { return mString; }
  const std::vector<std::uint8_t>& asData() const { return mData; }

  // Array items, or the values of a dictionary in key order.
  const std::vector<PlistValue>& items() const { return mItems; }
  std::vector<PlistValue>& items() { return mItems; }
  const std::vector<std::string>& keys() const { return mKeys; }
  // Dictionary: the value of a key, or null.
  const PlistValue* find(const std::string& key) const;
  // Dictionary: sets a key (replacing its value, or appending the key).
  void set(const std::string& key, PlistValue value);
  // Array: appends.
  void append(PlistValue value) { mItems.push_back(std::move(value)); }

  // The identity of a scalar (type and bytes: equal scalars have equal keys, and a real is
  // told by its bits); empty for an array or a dictionary.
  std::string scalarKey() const;

  bool operator==(const PlistValue& other) const;
  bool operator!=(const PlistValue& other) const { return !(*this == other); }

private:
  Type mType = Type::Null;
  bool mBoolean = false;
  std::int64_t mInteger = 0;
  double mReal = 0;
  std::uint64_t mUid = 0;
  std::string mString;
  std::vector<std::uint8_t> mData;
  std::vector<std::string> mKeys;    // dictionary keys
  std::vector<PlistValue> mItems;    // array items or dictionary values
};

}  // namespace tavol
