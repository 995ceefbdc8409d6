/*
 * Flattens a dictionary of plain values into the object table of a keyed archive and builds the
 * values back from one. Writing makes two passes in Archiver: the first numbers the values by
 * equality, the second lays the objects out and puts UIDs, which are indexes into the table, in
 * place of contents. Reading checks the archive's own entries first, then follows the UIDs from
 * $top through one Unarchiver, whose counts of nodes and bytes run on from root to root.
 */
#include "gui/app/KeyedArchive.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "gui/app/BinaryPlist.h"

namespace tavol {

namespace {

constexpr const char* kArchiver = "NSKeyedArchiver";
// Inclusive: 16 entries pass, 17 are refused. The objects written here have two or three.
constexpr std::size_t kMaxObjectEntries = 16;

// Equal values are stored once, as the platform's archiver stores equal strings: a document
// read with a value shared by many references is written back as compact as it was read, so
// that its saved copy stays within the reader's limits. Each value is first given the number
// of its class of equal values (from its scalar key, or its kind and the numbers of its
// contents); then the objects are laid out depth first, a container before its contents, each
// class of equal values once.
class Archiver {
public:
  // "$null" takes index 0, so that UID 0 can stand for a null value in encode and decode; the
  // first real object gets UID 1.
  Archiver() { mObjects.push_back(PlistValue::string("$null")); }

  // roots: a dictionary of the values to archive under its keys
  PlistValue archive(const PlistValue& roots)
  {
    // All roots are numbered before any is laid out, since encode looks each value up with at(),
    // which throws for one without a number. The look-up goes by address, so the values must stay
    // where they are through both passes.
    for (const PlistValue& root : roots.items())
      number(root);
    std::vector<PlistValue> uids;
    // For the roots a = "x" and b = ["x"], the string takes UID 1, the array UID 2 with its one
    // item pointing back to 1, and the array's class description UID 3.
    for (const PlistValue& root : roots.items())
      uids.push_back(PlistValue::uid(encode(root)));
    PlistValue top = PlistValue::dictionary(roots.keys(), std::move(uids));
    PlistValue archive = PlistValue::dictionary();
    archive.set("$version", PlistValue::integer(kKeyedArchiveVersion));
    archive.set("$archiver", PlistValue::string(kArchiver));
    archive.set("$top", std::move(top));
    archive.set("$objects", PlistValue::array(std::move(mObjects)));
    return archive;
  }

private:
  // The number of the class of values equal to v (its contents numbered first).
  std::size_t number(const PlistValue& v)
  {
    std::string key = v.scalarKey();
    if (key.empty()) {
      // A container has no scalar key, so one is built: a letter for the kind, the numbers of the
      // dictionary keys, a bar, the numbers of the items. The numbers go in as raw bytes of fixed
      // width, so neighbours cannot run together. Entries count in their stored order: the same
      // pairs listed in another order make a different class.
      key.push_back(v.type() == PlistValue::Type::Array ? 'A' : 'D');
      auto append = [&key](std::size_t n) {
        key.append(reinterpret_cast<const char*>(&n), sizeof n);
      };
      // Registering the keys here as strings is what lets encodeKey find them later, and gives a
      // key and a string value of the same text one class.
      for (const std::string& k : v.keys())
        append(classOfKey(PlistValue::string(k).scalarKey()));
      key.push_back('|');
      for (const PlistValue& item : v.items())
        append(number(item));
    }
    const std::size_t equal = classOfKey(std::move(key));
    // Remembered by address, so that encode need not build the keys a second time.
    mClassOf[&v] = equal;
    return equal;
  }

  std::size_t classOfKey(std::string key)
  {
    // A new key gets the count of keys so far (0, 1, 2, ...); for a known key emplace changes
    // nothing and first points at the old entry with its old number.
    return mClassOfKey.emplace(std::move(key), mClassOfKey.size()).first->second;
  }

  // Returns the UID of the value, laying it out only when no equal value has a UID yet.
  std::uint64_t encode(const PlistValue& v)
  {
    if (v.isNull())
      return 0;
    const std::size_t equal = mClassOf.at(&v);
    auto stored = mUidOfClass.find(equal);
    if (stored != mUidOfClass.end())
      return stored->second;
    std::uint64_t uid;
    switch (v.type()) {
      case PlistValue::Type::Array: {
        // The slot is taken before the contents are encoded, which puts the container ahead of
        // them. The body is built aside and stored by index at the end, because encoding the
        // contents grows mObjects and may move its elements.
        uid = reserve(equal);
        PlistValue objects = PlistValue::array();
        for (const PlistValue& item : v.items())
          objects.append(PlistValue::uid(encode(item)));
        PlistValue body = PlistValue::dictionary();
        body.set("NS.objects", std::move(objects));
        // Asked for after the contents, so an inner array brings in the description and the outer
        // one reuses it: [["x"]] gives the outer array UID 1, the inner 2, the string 3 and the
        // description 4.
        body.set("$class", PlistValue::uid(classUid("NSMutableArray", "NSArray")));
        mObjects[uid] = std::move(body);
        break;
      }
      case PlistValue::Type::Dictionary: {
        uid = reserve(equal);
        PlistValue keys = PlistValue::array();
        PlistValue objects = PlistValue::array();
        // All keys come before the first value; the two lists pair up by position. A value equal
        // to a key shares its object: {a: "a"} becomes UID 1 with the keys [2] and the objects
        // [2].
        for (const std::string& k : v.keys())
          keys.append(PlistValue::uid(encodeKey(k)));
        for (const PlistValue& item : v.items())
          objects.append(PlistValue::uid(encode(item)));
        PlistValue body = PlistValue::dictionary();
        body.set("NS.keys", std::move(keys));
        body.set("NS.objects", std::move(objects));
        body.set("$class", PlistValue::uid(classUid("NSMutableDictionary", "NSDictionary")));
        mObjects[uid] = std::move(body);
        break;
      }
      default:  // strings, numbers, booleans, data: stored as themselves
        uid = reserve(equal);
        mObjects[uid] = v;
        break;
    }
    return uid;
  }

  // A dictionary key: the string of its class of equal values.
  std::uint64_t encodeKey(const std::string& k)
  {
    const PlistValue key = PlistValue::string(k);
    // at() relies on number having registered each dictionary key in the first pass.
    const std::size_t equal = mClassOfKey.at(key.scalarKey());
    auto stored = mUidOfClass.find(equal);
    if (stored != mUidOfClass.end())
      return stored->second;
    const std::uint64_t uid = reserve(equal);
    mObjects[uid] = key;
    return uid;
  }

  // The next object's UID, taken by a class of equal values.
  std::uint64_t reserve(std::size_t equal)
  {
    // The slot holds a default value until the caller fills it. The UID is recorded at once, so
    // whoever reserves must also store the object.
    mObjects.emplace_back();
    const std::uint64_t uid = mObjects.size() - 1;
    mUidOfClass.emplace(equal, uid);
    return uid;
  }

  // Class descriptions bypass the classes of equal values: they hold their names inline instead of
  // by UID, and mClasses keeps one for each name.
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
    mObjects.push_back(std::move(description));
    const std::uint64_t uid = mObjects.size() - 1;
    mClasses.emplace(name, uid);
    return uid;
  }

  // The index of an object is its UID, so entries are only appended or filled in, not moved or
  // removed.
  std::vector<PlistValue> mObjects;
  // A value leads to its UID in two steps: mClassOf gives the number of its class, mUidOfClass the
  // UID of the object stored for that class.
  std::unordered_map<std::string, std::size_t> mClassOfKey;
  std::unordered_map<const PlistValue*, std::size_t> mClassOf;
  std::unordered_map<std::size_t, std::uint64_t> mUidOfClass;
  std::map<std::string, std::uint64_t> mClasses;
};

// Rebuilds values by following UIDs through the object list. It keeps only a reference to that
// list, so the archive must outlive it.
class Unarchiver {
public:
  explicit Unarchiver(const std::vector<PlistValue>& objects) : mObjects(objects) {}

  // When this returns false, out may hold a half-built array and must be dropped.
  bool decode(std::uint64_t uid, int depth, PlistValue& out)
  {
    if (depth > BinaryPlistLimits::kMaxDepth)
      return fail("objects nested too deeply");
    // Counts visits, not objects, because a shared object is unfolded at each reference. Twenty
    // arrays that each hold the next one twice would come to over a million values from a tiny
    // file.
    if (++mNodes > BinaryPlistLimits::kMaxNodes)
      return fail("too many objects");
    if (uid >= mObjects.size())
      return fail("an object reference is out of range");
    // Null is told by the UID alone; the entry at index 0 is not looked at.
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
        if (!charge(object))
          return false;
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
    // The description is read in place instead of through decode, so it costs no node and adds no
    // depth.
    const PlistValue& classDescription = mObjects[classRef->asUid()];
    if (classDescription.keys().size() > kMaxObjectEntries)
      return fail("a class description has too many entries");
    const PlistValue* className = classDescription.find("$classname");
    if (!className || className->type() != PlistValue::Type::String)
      return fail("an archived object has no class name");
    const std::string& name = className->asString();

    // mOpen holds the UIDs between the root and this object. An array with UID 5 that contains UID
    // 5 is refused, while an array holding UID 5 twice side by side passes, since the first visit
    // has closed it again.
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
    // Done after a failure too, so that the next root does not meet a leftover UID and report a
    // cycle that is not there.
    mOpen.erase(uid);
    return ok;
  }

  // The first message wins until clearError; returning false lets callers report and leave in one
  // statement.
  bool fail(const std::string& message)
  {
    if (mError.empty())
      mError = message;
    return false;
  }

  const std::string& error() const { return mError; }
  // Before the next root: the budget stays spent, the message goes.
  void clearError() { mError.clear(); }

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
    // A null item stays in the array as a null value, so the positions of the others hold.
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
      // Keys go through decode like values: they may be plain strings or archived string objects,
      // and they count against the same limits.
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

  // The inner value must sit in the object itself; a UID in its place is not followed and fails
  // the type check.
  bool decodeWrapped(const PlistValue& object, const char* key, PlistValue::Type type,
                     PlistValue& out)
  {
    const PlistValue* inner = object.find(key);
    if (!inner || inner->type() != type)
      return fail(std::string("an archived object has no ") + key);
    if (!charge(*inner))
      return false;
    out = *inner;
    return true;
  }

  // Every string and data reached is copied into the value: its bytes count against one
  // budget, however many references reach the one object.
  bool charge(const PlistValue& value)
  {
    if (value.type() == PlistValue::Type::String)
      mBytes += value.asString().size();
    else if (value.type() == PlistValue::Type::Data)
      mBytes += value.asData().size();
    // The total is not taken back after an overrun, so from then on each further plain value
    // fails, numbers included.
    if (mBytes > BinaryPlistLimits::kMaxBytes)
      return fail("too much data");
    return true;
  }

  const std::vector<PlistValue>& mObjects;
  std::set<std::uint64_t> mOpen;
  std::size_t mNodes = 0;
  std::size_t mBytes = 0;
  std::string mError;
};


// The archive's own entries, checked: false with a message when it is no keyed archive or one
// of a version this reader does not know.
bool checkArchive(const PlistValue& archive, std::string& error)
{
  const PlistValue* archiver = archive.find("$archiver");
  const PlistValue* version = archive.find("$version");
  const PlistValue* top = archive.find("$top");
  const PlistValue* objects = archive.find("$objects");
  // The order of the tests matters: each pointer is tested before it is used. Once this has
  // passed, callers dereference $top and $objects without testing again.
  if (!archiver || archiver->type() != PlistValue::Type::String ||
      archiver->asString() != kArchiver || !version ||
      version->type() != PlistValue::Type::Integer || !top ||
      top->type() != PlistValue::Type::Dictionary || !objects ||
      objects->type() != PlistValue::Type::Array) {
    error = "not a keyed archive";
    return false;
  }
  if (version->asInteger() != kKeyedArchiveVersion) {
    error = "it is a keyed archive of version " + std::to_string(version->asInteger()) +
            ", which this version of Tavol cannot read (it reads version " +
            std::to_string(kKeyedArchiveVersion) + ")";
    return false;
  }
  return true;
}

// Keeps the four own entries from being overwritten by extra ones on writing, and from being
// handed out as extra ones on reading.
bool isArchiveKey(const std::string& key)
{
  return key == "$archiver" || key == "$version" || key == "$top" || key == "$objects";
}

bool holdsUid(const PlistValue& v)
{
  if (v.type() == PlistValue::Type::Uid)
    return true;
  return std::any_of(v.items().begin(), v.items().end(), holdsUid);
}

// One root object of $top through the unarchiver.
bool decodeRoot(Unarchiver& unarchiver, const PlistValue& reference, PlistValue& value,
                std::string& error)
{
  if (reference.type() != PlistValue::Type::Uid) {
    error = "the archive's top object is no object reference";
    return false;
  }
  // fail keeps the first message, so without this a root would be reported with the reason of an
  // earlier one.
  unarchiver.clearError();
  if (!unarchiver.decode(reference.asUid(), 0, value)) {
    error = unarchiver.error();
    return false;
  }
  return true;
}

}  // namespace

PlistValue keyedArchive(const std::string& key, const PlistValue& root)
{
  return keyedArchive(PlistValue::dictionary({key}, {root}));
}

PlistValue keyedArchive(const PlistValue& roots, const PlistValue& archiveEntries)
{
  // A fresh Archiver for each archive, because archive() moves the object table out.
  PlistValue archive = Archiver().archive(roots);
  for (std::size_t k = 0; k < archiveEntries.keys().size(); ++k)
    if (!isArchiveKey(archiveEntries.keys()[k]))
      archive.set(archiveEntries.keys()[k], archiveEntries.items()[k]);
  return archive;
}

bool keyedUnarchive(const PlistValue& archive, const std::string& key,
                    std::optional<PlistValue>& root, std::string& error)
{
  // Emptied first, so that neither a failure nor a missing key leaves the caller an old value.
  root.reset();
  if (!checkArchive(archive, error))
    return false;
  const PlistValue* rootRef = archive.find("$top")->find(key);
  if (!rootRef)
    return true;  // nothing archived under the key
  Unarchiver unarchiver(archive.find("$objects")->items());
  PlistValue value;
  if (!decodeRoot(unarchiver, *rootRef, value, error))
    return false;
  root = std::move(value);
  return true;
}

bool keyedUnarchiveAll(const PlistValue& archive, const std::string& firstKey,
                       KeyedRoots& roots, std::string& error)
{
  roots = KeyedRoots();
  if (!checkArchive(archive, error))
    return false;
  const PlistValue& top = *archive.find("$top");
  Unarchiver unarchiver(archive.find("$objects")->items());
  std::vector<std::string> keys;
  std::vector<PlistValue> values;
  // The first root meets the unspent budget, and its failure fails the whole call. If the key is
  // missing that is no error: decoded simply lacks it.
  if (const PlistValue* first = top.find(firstKey)) {
    PlistValue value;
    if (!decodeRoot(unarchiver, *first, value, error))
      return false;
    keys.push_back(firstKey);
    values.push_back(std::move(value));
  }
  // The rest follow in the order of $top: with the keys a, main, b and main as firstKey, decoded
  // lists main, a, b. What a failed root has used up is still missing from the budget of those
  // after it.
  for (std::size_t k = 0; k < top.keys().size(); ++k) {
    const std::string& key = top.keys()[k];
    if (key == firstKey)
      continue;
    PlistValue value;
    std::string why;
    if (decodeRoot(unarchiver, top.items()[k], value, why)) {
      keys.push_back(key);
      values.push_back(std::move(value));
    } else {
      roots.unreadable.emplace_back(key, why);
    }
  }
  roots.decoded = PlistValue::dictionary(std::move(keys), std::move(values));
  for (std::size_t k = 0; k < archive.keys().size(); ++k) {
    const std::string& key = archive.keys()[k];
    if (isArchiveKey(key))
      continue;
    if (holdsUid(archive.items()[k]))
      roots.unreadable.emplace_back(key, "it refers to the archive's objects");
    else
      roots.archiveEntries.set(key, archive.items()[k]);
  }
  return true;
}

}  // namespace tavol
