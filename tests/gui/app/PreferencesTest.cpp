/*
 * Exercises Preferences on a real QSettings store, an INI file in a temporary directory. The tests
 * cover the defaults written at launch, the fallback for unreadable stored values and the link
 * between equation numbers and stored model names. They read the store directly as well as through
 * Preferences, so they check what is written and what is returned.
 */
#include "gui/app/Preferences.h"

#include <gtest/gtest.h>

#include "TempDir.h"

using namespace tavol;

namespace {

struct PreferencesTest : testing::Test {
  // Must stay declared before settings: members are built in this order and destroyed in reverse,
  // so the directory exists before the INI file is opened and outlives the settings object.
  TempDir dir;
  QSettings settings{QString::fromStdString(dir.file("prefs.ini")), QSettings::IniFormat};
};

}  // namespace

TEST_F(PreferencesTest, AFirstLaunchWritesTheMissingDefaults)
{
  Preferences prefs(&settings);
  const QStringList notes = prefs.setValuesByDefault();
  // Only the two colours are reported; the "eos" key is written too, but without a note.
  EXPECT_EQ(notes, (QStringList{"white color for back color", "white color for margin color"}));
  EXPECT_EQ(settings.value("eos").toString(), "WagnerPruss");
  EXPECT_EQ(settings.value("backColorPlotArea").toString(), "#ffffff");
  EXPECT_EQ(settings.value("backColorMarginArea").toString(), "#ffffff");
  EXPECT_EQ(prefs.getEquationNumber(), 0);

  // a second launch writes nothing and keeps what was chosen
  prefs.setEquationNumber(2);
  prefs.setColor(Preferences::kPlotAreaKey, QColor(10, 20, 30));
  EXPECT_TRUE(prefs.setValuesByDefault().isEmpty());
  EXPECT_EQ(Preferences(&settings).getEquationNumber(), 2);
  EXPECT_EQ(prefs.color(Preferences::kPlotAreaKey), QColor(10, 20, 30));
}

TEST_F(PreferencesTest, UnreadableValuesGiveTheDefaults)
{
  struct Case {
    const char* key;
    QVariant stored;
  } cases[] = {
      {"eos", QVariant(3)},
      {"eos", QVariant(QByteArray("\x00\x01garbage", 9))},
      {"eos", QVariant(QStringLiteral("wagnerpruss"))},
      {"eos", QVariant(QStringList{"Hill"})},
      {"backColorPlotArea", QVariant(QStringLiteral("not a colour"))},
      {"backColorPlotArea", QVariant(42)},
      {"backColorMarginArea", QVariant(QByteArray("\xff\xfe", 2))},
      {"backColorMarginArea", QVariant(QStringLiteral(""))},
  };
  for (const Case& c : cases) {
    // Leaves one unreadable key per case, so the other keys are tested as missing at the same
    // time.
    settings.clear();
    settings.setValue(c.key, c.stored);
    Preferences prefs(&settings);
    EXPECT_EQ(prefs.getEquationNumber(), 0) << c.key;
    EXPECT_EQ(prefs.color(Preferences::kPlotAreaKey), QColor(Qt::white)) << c.key;
    EXPECT_EQ(prefs.color(Preferences::kMarginAreaKey), QColor(Qt::white)) << c.key;
    // a key that holds something is not overwritten at launch
    prefs.setValuesByDefault();
    EXPECT_EQ(settings.value(c.key), c.stored) << c.key;
  }
}

TEST_F(PreferencesTest, ANumberOutsideTheOtherModelsStoresTheReferenceModel)
{
  Preferences prefs(&settings);
  // 0 is the reference model; 7 lies just past 6, the highest number stored under its own name
  // below.
  for (int n : {0, 7, -1, 100}) {
    prefs.setEquationNumber(n);
    EXPECT_EQ(settings.value("eos").toString(), "WagnerPruss") << n;
  }
  prefs.setEquationNumber(6);
  EXPECT_EQ(settings.value("eos").toString(), "Duan");
  EXPECT_EQ(prefs.getEquationNumber(), 6);
}
