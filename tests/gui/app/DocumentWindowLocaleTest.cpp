// A document window under a decimal-comma locale (the application object gives the C library
// the user's locale): every panel shows and reports its numbers in the "C" format as under the
// "C" locale, and a value typed with a decimal comma is refused with a message, never read as
// its integer part.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QStatusBar>
#include <clocale>
#include <map>
#include <string>
#include <vector>

#include "ReferenceTables.h"
#include "WindowDriver.h"
#include "gui/app/PanelFields.h"

using namespace tavol;

namespace {

// The C library's numbers in a decimal-comma locale while alive, when the machine has one;
// without one the checks run in the locale there is and hold all the same.
class DecimalCommaLocale {
public:
  DecimalCommaLocale() : previous_(std::setlocale(LC_NUMERIC, nullptr))
  {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "es_ES.UTF-8"})
      if (std::setlocale(LC_NUMERIC, name))
        break;
  }
  ~DecimalCommaLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

private:
  std::string previous_;
};

// What a new window shows in every field of its six tabs, and what its log holds, after each
// input was typed again as shown (which recalculates its panel and reports).
struct Shown {
  std::map<std::string, std::string> fields;
  std::vector<std::string> log;
};

Shown everythingShown()
{
  WindowDriver d(referenceTables());
  for (const PanelField& f : panelFieldTable())
    if (f.input && d.window.field(QString::fromLatin1(f.name)))
      d.type(f.name, d.shown(f.name).toUtf8().constData());
  Shown s;
  for (const PanelField& f : panelFieldTable())
    if (QLineEdit* edit = d.window.field(QString::fromLatin1(f.name)))
      s.fields[f.name] = edit->text().toStdString();
  for (const RecordingResultsLog::Entry& e : d.log.entries)
    s.log.push_back(e.text);
  return s;
}

}  // namespace

TEST(DocumentWindowLocale, PanelsShowAndReportTheSameNumbersUnderADecimalCommaLocale)
{
  const Shown c = everythingShown();
  DecimalCommaLocale comma;
  const Shown german = everythingShown();
  ASSERT_FALSE(c.fields.empty());
  ASSERT_FALSE(c.log.empty());
  EXPECT_EQ(german.fields, c.fields);
  EXPECT_EQ(german.log, c.log);
}

TEST(DocumentWindowLocale, ADecimalCommaIsRefusedWithAMessage)
{
  DecimalCommaLocale comma;
  WindowDriver d(referenceTables());
  d.window.selectTab(4);
  const QString height = d.shown("mCalZmax");
  d.type("mCalGravity", "9,81");
  EXPECT_NE(d.window.statusBar()->currentMessage().indexOf("number"), -1)
      << d.window.statusBar()->currentMessage().toStdString();
  // nothing is computed with a gravity of 9: what needs it shows nothing
  EXPECT_EQ(d.shown("mCalZmax"), "");
  d.type("mCalGravity", "9.81");
  EXPECT_EQ(d.shown("mCalZmax"), height);
  d.type("mCalGravity", "4.905");  // half the gravity: twice the height
  EXPECT_NEAR(d.shown("mCalZmax").toDouble(), 2 * height.toDouble(), 1e-6 * height.toDouble());
}
