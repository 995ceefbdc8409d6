/*
 * Checks keyedArchive and keyedUnarchive against archives built by hand, in which $top names a
 * root by UID and $objects is a flat table whose entries refer to each other by index. One test
 * compares a whole archive, another pins the order of the table and reads the result back, and the
 * other two decode or refuse hand-written tables. The helpers supply the class entries and the
 * envelope around a table. UIDs here are plain positions, so an entry inserted into a table shifts
 * the references to those after it.
 */
#include "gui/app/KeyedArchive.h"

#include <gtest/gtest.h>

using namespace tavol;

namespace {

PlistValue classDescription(const char* name, const char* base)
{
  PlistValue d = PlistValue::dictionary();
  d.set("$classes", PlistValue::array({PlistValue::string(name), PlistValue::string(base),
                                       PlistValue::string("NSObject")}));
  d.set("$classname", PlistValue::string(name));
  return d;
}

// root is stored as given, without a bounds check: 1 is the entry after $null, and 5 over a
// one-entry table makes the out-of-range root case.
PlistValue archiveOf(std::vector<PlistValue> objects, std::uint64_t root = 1)
{
  PlistValue top = PlistValue::dictionary();
  top.set("command", PlistValue::uid(root));
  PlistValue a = PlistValue::dictionary();
  a.set("$version", PlistValue::integer(100000));
  a.set("$archiver", PlistValue::string("NSKeyedArchiver"));
  a.set("$top", top);
  a.set("$objects", PlistValue::array(std::move(objects)));
  return a;
}

}  // namespace

TEST(KeyedArchive, AnEmptyDictionaryIsArchivedAsTheKeyedArchiverDoes)
{
  PlistValue body = PlistValue::dictionary();
  body.set("NS.keys", PlistValue::array());
  body.set("NS.objects", PlistValue::array());
  body.set("$class", PlistValue::uid(2));
  const PlistValue expected =
      archiveOf({PlistValue::string("$null"), body,
                 classDescription("NSMutableDictionary", "NSDictionary")});
  EXPECT_EQ(keyedArchive("command", PlistValue::dictionary()), expected);
}

TEST(KeyedArchive, ContentsComeBeforeTheirClassAndEqualStringsAreStoredOnce)
{
  PlistValue root = PlistValue::dictionary();
  root.set("a", PlistValue::string("same"));
  root.set("b", PlistValue::array({PlistValue::string("same"), PlistValue::integer(3)}));
  const PlistValue archive = keyedArchive("command", root);
  const std::vector<PlistValue>& objects = archive.find("$objects")->items();
  // $null, root, "a", "b", "same", the array, 3, array class, dictionary class
  ASSERT_EQ(objects.size(), 9u);
  EXPECT_EQ(objects[2].asString(), "a");
  EXPECT_EQ(objects[4].asString(), "same");
  // Entry 4 was stored as the value of "a"; the array's first element refers back to it instead of
  // adding a copy.
  EXPECT_EQ(objects[5].find("NS.objects")->items()[0].asUid(), 4u);
  // The array is entry 5 and its one new element, 3, takes 6, so its class lands on 7 and the
  // root's class, written last, on 8.
  EXPECT_EQ(objects[5].find("$class")->asUid(), 7u);
  EXPECT_EQ(objects[7].find("$classname")->asString(), "NSMutableArray");
  EXPECT_EQ(objects[1].find("$class")->asUid(), 8u);

  std::optional<PlistValue> back;
  std::string error;
  ASSERT_TRUE(keyedUnarchive(archive, "command", back, error)) << error;
  EXPECT_EQ(*back, root);
}

TEST(KeyedArchive, DecodesWrappedValuesAndNullAndAMissingKey)
{
  PlistValue wrapped = PlistValue::dictionary();
  wrapped.set("NS.string", PlistValue::string("text"));
  wrapped.set("$class", PlistValue::uid(2));
  PlistValue list = PlistValue::dictionary();
  // UID 1 is the wrapped string, and UID 0 is $null, which decodes to a default PlistValue and not
  // to the text "$null".
  list.set("NS.objects", PlistValue::array({PlistValue::uid(1), PlistValue::uid(0)}));
  list.set("$class", PlistValue::uid(4));
  PlistValue stringClass = PlistValue::dictionary();
  stringClass.set("$classname", PlistValue::string("NSString"));
  const PlistValue archive =
      archiveOf({PlistValue::string("$null"), wrapped, stringClass, list,
                 classDescription("NSArray", "NSObject")},
                3);
  std::optional<PlistValue> root;
  std::string error;
  ASSERT_TRUE(keyedUnarchive(archive, "command", root, error)) << error;
  EXPECT_EQ(*root, PlistValue::array({PlistValue::string("text"), PlistValue()}));

  // A key absent from $top is a success without a root, so callers must test both. root still
  // holds the array decoded above, which shows that the call resets it.
  ASSERT_TRUE(keyedUnarchive(archive, "other", root, error));
  EXPECT_FALSE(root.has_value());
}

TEST(KeyedArchive, BrokenArchivesAreRefusedWithAMessage)
{
  PlistValue selfArray = PlistValue::dictionary();
  // The array is itself entry 1 of its table, so it contains itself.
  selfArray.set("NS.objects", PlistValue::array({PlistValue::uid(1)}));
  selfArray.set("$class", PlistValue::uid(2));
  PlistValue outOfRange = PlistValue::dictionary();
  outOfRange.set("NS.objects", PlistValue::array({PlistValue::uid(9)}));
  outOfRange.set("$class", PlistValue::uid(2));
  PlistValue noClass = PlistValue::dictionary();
  noClass.set("NS.objects", PlistValue::array());
  PlistValue unpaired = PlistValue::dictionary();
  unpaired.set("NS.keys", PlistValue::array({PlistValue::uid(0)}));
  unpaired.set("NS.objects", PlistValue::array());
  unpaired.set("$class", PlistValue::uid(2));
  PlistValue big = PlistValue::dictionary();
  // With $class the object has 41 entries, which must stay above the decoder's limit for the
  // oversized case to work.
  for (int i = 0; i < 40; ++i)
    big.set(std::to_string(i) + "k", PlistValue::integer(i));
  big.set("$class", PlistValue::uid(2));

  struct Case {
    const char* what;
    PlistValue archive;
    const char* message;
  } cases[] = {
      {"cycle", archiveOf({PlistValue::string("$null"), selfArray,
                           classDescription("NSMutableArray", "NSArray")}),
       "cycle"},
      {"UID out of range", archiveOf({PlistValue::string("$null"), outOfRange,
                                      classDescription("NSMutableArray", "NSArray")}),
       "out of range"},
      {"root out of range", archiveOf({PlistValue::string("$null")}, 5), "out of range"},
      {"no class", archiveOf({PlistValue::string("$null"), noClass}), "no class"},
      {"keys without values", archiveOf({PlistValue::string("$null"), unpaired,
                                         classDescription("NSDictionary", "NSObject")}),
       "pair"},
      {"unknown class", archiveOf({PlistValue::string("$null"), noClass,
                                   classDescription("NSDate", "NSObject")}),
       "NSDate"},
      {"oversized object", archiveOf({PlistValue::string("$null"), big,
                                      classDescription("NSDictionary", "NSObject")}),
       "too many entries"},
      {"not an archive", PlistValue::dictionary(), "not a keyed archive"},
  };
  // Case 5 shares noClass with the "no class" case, so its own copy gets the class here.
  // items()[3] is $objects, the fourth key archiveOf sets, and items()[1] the object in it;
  // reordering the cases or those set calls would misdirect this edit.
  cases[5].archive.items()[3].items()[1].set("$class", PlistValue::uid(2));
  for (Case& c : cases) {
    std::optional<PlistValue> root;
    std::string error;
    EXPECT_FALSE(keyedUnarchive(c.archive, "command", root, error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    EXPECT_FALSE(root.has_value());
  }
}
