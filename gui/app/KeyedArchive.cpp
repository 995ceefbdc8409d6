#include "gui/app/KeyedArchive.h"

#include <map>
#include <set>

#include "gui/app/BinaryPlist.h"

namespace tavol {

namespace {

constexpr const char* kArchiver = "NSKeyedArchiver";
constexpr std::int64_t kVersion = 100000;
constexpr std::size_t kMaxObjectEntries = 16;

class Archiver {
public:
  Archiver() { mObjects.push_back(PlistValue::string("$null")); }

  std::uint64_t encode(const PlistValue& v)
  {
    switch (v.type()) {
      case PlistValue::Type::Null:
        return 0;
      case PlistValue::Type::String: {
        // equal strings are stored once
        auto found = mStrings.find(v.asString());
        if (found != mStrings.end())
          return found->second;
        const std::uint64_t uid = add(v);
        mStrings.emplace(v.asString(), uid);
        return uid;
      }
      case PlistValue::Type::Array: {
        const std::uint64_t uid = add(PlistValue());
        PlistValue objects = PlistValue::array();
        for (const PlistValue& item : v.items())
          objects.append(PlistValue::uid(encode(item)));
        PlistValue body = PlistValue::dictionary();
        body.set("NS.objects", std::move(objects));
        body.set("$class", PlistValue::uid(classUid("NSMutableArray", "NSArray")));
        mObjects[uid] = std::move(body);
        return uid;
      }
      case PlistValue::Type::Dictionary: {
        const std::uint64_t uid = add(PlistValue());
        PlistValue keys = PlistValue::array();
        PlistValue objects = PlistValue::array();
        for (const std::string& k : v.keys())
          keys.append(PlistValue::uid(encode(PlistValue::string(k))));
        for (const PlistValue& item : v.items())
          objects.append(PlistValue::uid(encode(item)));
        PlistValue body = PlistValue::dictionary();
        body.set("NS.keys", std::move(keys));
        body.set("NS.objects", std::move(objects));
        body.set("$class", PlistValue::uid(classUid("NSMutableDictionary", "NSDictionary")));
        mObjects[uid] = std::move(body);
        return uid;
      }
      default:  // numbers, booleans, data: stored as themselves
        return add(v);
    }
  }

  PlistValue archive(const std::string& key, const PlistValue& root)
  {
    const std::uint64_t rootUid = encode(root);
    PlistValue top = PlistValue::dictionary();
    top.set(key, PlistValue::uid(rootUid));
    PlistValue archive = PlistValue::dictionary();
    archive.set("$version", PlistValue::integer(kVersion));
    archive.set("$archiver", PlistValue::string(kArchiver));
    archive.set("$top", std::move(top));
    archive.set("$objects", PlistValue::array(std::move(mObjects)));
    return archive;
  }

private:
  std::uint64_t add(PlistValue v)
  {
    mObjects.push_back(std::move(v));
    return mObjects.size() - 1;
  }

  std::uint64_t classUid(const char* name, const char* base)
  {
    auto found = mClasses.find(name);
    if (found != mClasses.end())
      return found->second;
    PlistValue description = PlistValue::dictionary();
    description.set("$classes", PlistValue::array({PlistValue::string(name),
                                                   PlistValue::string(base),
                                                   PlistValue::string("NSObject")}));
    description.set("$classname", PlistValue::string(name));
    const std::uint64_t uid = add(std::move(description));
    mClasses.emplace(name, uid);
    return uid;
  }

  std::vector<PlistValue> mObjects;
  std::map<std::string, std::uint64_t> mStrings;
  std::map<std::string, std::uint64_t> mClasses;
};

class Unarchiver {
public:
  explicit Unarchiver(const std::vector<PlistValue>& objects) : mObjects(objects) {}

  bool decode(std::uint64_t uid, int depth, PlistValue& out)
  {
    if (depth > BinaryPlistLimits::kMaxDepth)
      return fail("objects nested too deeply");
    if (++mNodes > BinaryPlistLimits::kMaxNodes)
      return fail("too many objects");
    if (uid >= mObjects.size())
      return fail("an object reference is out of range");
    if (uid == 0) {
      out = PlistValue();
      return true;
    }
    const PlistValue& object = mObjects[uid];
    switch (object.type()) {
      case PlistValue::Type::Dictionary:
        break;
      case PlistValue::Type::Array:
      case PlistValue::Type::Uid:
        return fail("an object is neither a value nor an archived object");
      default:
        out = object;
        return true;
    }
    // archived objects and class descriptions have a handful of entries: a long one is no
    // archived object (and would make every look-up slow)
    if (object.keys().size() > kMaxObjectEntries)
      return fail("an archived object has too many entries");
    const PlistValue* classRef = object.find("$class");
    if (!classRef || classRef->type() != PlistValue::Type::Uid ||
        classRef->asUid() >= mObjects.size())
      return fail("an archived object has no class");
    const PlistValue& classDescription = mObjects[classRef->asUid()];
    if (classDescription.keys().size() > kMaxObjectEntries)
      return fail("a class description has too many entries");
    const PlistValue* className = classDescription.find("$classname");
    if (!className || className->type() != PlistValue::Type::String)
      return fail("an archived object has no class name");
    const std::string& name = className->asString();

    if (!mOpen.insert(uid).second)
      return fail("the objects refer to each other in a cycle");
    bool ok;
    if (name == "NSDictionary" || name == "NSMutableDictionary")
      ok = decodeDictionary(object, depth, out);
    else if (name == "NSArray" || name == "NSMutableArray")
      ok = decodeArray(object, depth, out);
    else if (name == "NSString" || name == "NSMutableString")
      ok = decodeWrapped(object, "NS.string", PlistValue::Type::String, out);
    else if (name == "NSData" || name == "NSMutableData")
      ok = decodeWrapped(object, "NS.data", PlistValue::Type::Data, out);
    else
      ok = fail("an object of the class " + name + " cannot be read");
    mOpen.erase(uid);
    return ok;
  }

  bool fail(const std::string& message)
  {
    if (mError.empty())
      mError = message;
    return false;
  }

  const std::string& error() const { return mError; }

private:
  // The UIDs of an array member of an archived object.
  bool uids(const PlistValue& object, const char* key, std::vector<std::uint64_t>& out)
  {
    const PlistValue* list = object.find(key);
    if (!list || list->type() != PlistValue::Type::Array)
      return fail(std::string("an archived collection has no ") + key);
    for (const PlistValue& item : list->items()) {
      if (item.type() != PlistValue::Type::Uid)
        return fail("an archived collection holds something else than object references");
      out.push_back(item.asUid());
    }
    return true;
  }

  bool decodeArray(const PlistValue& object, int depth, PlistValue& out)
  {
    std::vector<std::uint64_t> items;
    if (!uids(object, "NS.objects", items))
      return false;
    out = PlistValue::array();
    for (std::uint64_t u : items) {
      PlistValue item;
      if (!decode(u, depth + 1, item))
        return false;
      out.append(std::move(item));
    }
    return true;
  }

  bool decodeDictionary(const PlistValue& object, int depth, PlistValue& out)
  {
    std::vector<std::uint64_t> keys, values;
    if (!uids(object, "NS.keys", keys) || !uids(object, "NS.objects", values))
      return false;
    if (keys.size() != values.size())
      return fail("the keys and values of an archived dictionary do not pair up");
    std::vector<std::string> keyTexts;
    std::vector<PlistValue> items;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      PlistValue key, value;
      if (!decode(keys[i], depth + 1, key) || !decode(values[i], depth + 1, value))
        return false;
      if (key.type() != PlistValue::Type::String)
        return fail("an archived dictionary has a key that is not a string");
      keyTexts.push_back(key.asString());
      items.push_back(std::move(value));
    }
    out = PlistValue::dictionary(std::move(keyTexts), std::move(items));
    return true;
  }

  bool decodeWrapped(const PlistValue& object, const char* key, PlistValue::Type type,
                     PlistValue& out)
  {
    const PlistValue* inner = object.find(key);
    if (!inner || inner->type() != type)
      return fail(std::string("an archived object has no ") + key);
    out = *inner;
    return true;
  }

  const std::vector<PlistValue>& mObjects;
  std::set<std::uint64_t> mOpen;
  std::size_t mNodes = 0;
  std::string mError;
};

}  // namespace

PlistValue keyedArchive(const std::string& key, const PlistValue& root)
{
  return Archiver().archive(key, root);
}

bool keyedUnarchive(const PlistValue& archive, const std::string& key,
                    std::optional<PlistValue>& root, std::string& error)
{
  root.reset();
  const PlistValue* archiver = archive.find("$archiver");
  const PlistValue* version = archive.find("$version");
  const PlistValue* top = archive.find("$top");
  const PlistValue* objects = archive.find("$objects");
  if (!archiver || archiver->type() != PlistValue::Type::String ||
      archiver->asString() != kArchiver || !version ||
      version->type() != PlistValue::Type::Integer || !top ||
      top->type() != PlistValue::Type::Dictionary || !objects ||
      objects->type() != PlistValue::Type::Array) {
    error = "not a keyed archive";
    return false;
  }
  const PlistValue* rootRef = top->find(key);
  if (!rootRef)
    return true;  // nothing archived under the key
  if (rootRef->type() != PlistValue::Type::Uid) {
    error = "the archive's top object is no object reference";
    return false;
  }
  Unarchiver unarchiver(objects->items());
  PlistValue value;
  if (!unarchiver.decode(rootRef->asUid(), 0, value)) {
    error = unarchiver.error();
    return false;
  }
  root = std::move(value);
  return true;
}

}  // namespace tavol
