#include "gui/app/AppController.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "TempDir.h"
#include "gui/app/DocumentWindow.h"
#include "gui/app/PreferencesDialog.h"
#include "gui/app/WaterModels.h"
#include "gui/plot/ColorSwatch.h"

using namespace tavol;

namespace {

struct AppControllerTest : testing::Test {
  TempDir dir;
  QSettings settings{QString::fromStdString(dir.file("prefs.ini")), QSettings::IniFormat};
  AppController controller{&settings};

  QString path(const char* name) const { return QString::fromStdString(dir.file(name)); }
  void writeFile(const char* name, const QByteArray& bytes) const
  {
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
};

}  // namespace

TEST_F(AppControllerTest, LaunchWritesPreferencesAndReadsTheBuiltInTables)
{
  controller.finishLaunching();
  EXPECT_EQ(settings.value("eos").toString(), "WagnerPruss");
  EXPECT_EQ(settings.value("backColorMarginArea").toString(), "#ffffff");
  // the test program has fixture tables built in
  EXPECT_EQ(controller.tables()->saturationRows(), 3u);
  EXPECT_TRUE(controller.tablesMessage().isEmpty());
}

TEST_F(AppControllerTest, AnotherModelRebuildsTheTablesWhileOpenDocumentsKeepTheirs)
{
  controller.finishLaunching();
  const SharedTablesPtr first = controller.tables();
  std::unique_ptr<DocumentWindow> doc(controller.newDocument());
  EXPECT_EQ(doc->core().sharedTables(), first);

  controller.validatePreferences(2, Qt::red, Qt::blue);
  EXPECT_EQ(controller.getEquationNumber(), 2);
  EXPECT_NE(controller.tables(), first);
  // the Hill model's own tables, from its critical point near 690 K
  ASSERT_FALSE(controller.tables()->empty());
  EXPECT_NEAR(controller.tables()->saturation(0, 3), 690.04, 0.01);
  EXPECT_EQ(doc->core().sharedTables(), first);
  EXPECT_EQ(controller.preferences().color(Preferences::kPlotAreaKey), QColor(Qt::red));

  // validating the same model again does not rebuild
  const SharedTablesPtr second = controller.tables();
  controller.validatePreferences(2, Qt::red, Qt::blue);
  EXPECT_EQ(controller.tables(), second);
  // back to the reference model: the built-in tables again
  controller.validatePreferences(0, Qt::white, Qt::white);
  EXPECT_EQ(controller.tables()->saturationRows(), 3u);

  // a document made after the change shows the new model
  controller.validatePreferences(2, Qt::white, Qt::white);
  std::unique_ptr<DocumentWindow> later(controller.newDocument());
  EXPECT_EQ(later->core().modelNumber(), 2);
  EXPECT_EQ(later->eosName()->text(), "Water model: Hill (below 530 K)");
  EXPECT_EQ(doc->eosName()->text(), "Water model: Wagner & Pruss");
}

TEST_F(AppControllerTest, ThePreferencesPanelShowsAndStoresTheChoices)
{
  controller.finishLaunching();
  controller.showPreferencesPanel();
  PreferencesDialog* panel = controller.preferencesPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->equationOfStateChoice()->checkedId(), 0);
  // every model of the preferences can be chosen
  for (int n = 0; n < kWaterModelCount; ++n)
    EXPECT_TRUE(panel->equationOfStateChoice()->button(n)->isEnabled()) << n;
  EXPECT_EQ(panel->plotAreaColor()->color(), QColor(Qt::white));
  panel->marginAreaColor()->setColor(Qt::green);
  panel->onCancelPreferences();
  EXPECT_EQ(controller.preferences().color(Preferences::kMarginAreaKey), QColor(Qt::white));
  controller.showPreferencesPanel();
  panel->marginAreaColor()->setColor(Qt::green);
  panel->onValidatePreferences();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(controller.preferences().color(Preferences::kMarginAreaKey), QColor(Qt::green));
}

TEST_F(AppControllerTest, SaveCloseAndReopenADocument)
{
  controller.finishLaunching();
  QPointer<DocumentWindow> doc = controller.newDocument();
  QString error;
  ASSERT_TRUE(doc->saveToFile(path("a.tavol"), &error)) << error.toStdString();
  EXPECT_EQ(doc->filePath(), path("a.tavol"));
  doc->field("mTsat")->setText("123");  // not saved: no panel value is
  doc->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(doc.isNull());  // closing destroyed the window and its document
  EXPECT_TRUE(controller.documents().isEmpty());

  QPointer<DocumentWindow> again = controller.openDocument(path("a.tavol"), &error);
  ASSERT_FALSE(again.isNull()) << error.toStdString();
  EXPECT_EQ(again->field("mTsat")->text(), "200");
  EXPECT_EQ(again->windowTitle(), "a.tavol - Tavol");
  EXPECT_EQ(controller.documents().size(), 1);
  delete again.data();
}

TEST_F(AppControllerTest, FilesThatAreNoDocumentsAreRefusedWithAMessage)
{
  controller.finishLaunching();
  std::unique_ptr<DocumentWindow> doc(controller.newDocument());
  QString error;
  ASSERT_TRUE(doc->saveToFile(path("good.tavol"), &error));
  QFile good(path("good.tavol"));
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  const QByteArray bytes = good.readAll();

  writeFile("truncated.tavol", bytes.left(bytes.size() - 10));
  writeFile("text.tavol", "this is not a document");
  writeFile("empty.tavol", QByteArray());
  QByteArray flipped = bytes;
  flipped[10] = static_cast<char>(0x7F);
  writeFile("flipped.tavol", flipped);
  for (const char* name : {"truncated.tavol", "text.tavol", "empty.tavol", "flipped.tavol",
                           "missing.tavol"}) {
    error.clear();
    EXPECT_EQ(controller.openDocument(path(name), &error), nullptr) << name;
    EXPECT_TRUE(error.startsWith(QStringLiteral("The document \"%1\" could not be opened: ")
                                     .arg(QString::fromLatin1(name))))
        << error.toStdString();
  }
  EXPECT_EQ(controller.documents().size(), 1);
}

// A stored choice of an alternative water model, end to end: the launch traces that model's
// tables, the preferences panel offers it, and a new document computes with it.
struct AlternativeModelCase {
  const char* storedName;
  int number;
  const char* label;
  double Tc, Pc;  // first table row: K, bar
  // the saturation panel's pressure at its default 200 C, bar; 0: no result, because the
  // expansion to 1 bar meets the model's saturated liquid at 100 C, which has a negative heat
  // capacity (Anderko H2O, Duan)
  double Psat;
  // the saturation table ends where the model's saturated liquid turns thermally unstable
  // (Anderko H2O near 393 K, Duan near 443 K; Hill starts again below 615 K) or at 230 K
  std::size_t minimumSaturationRows = 400;
};

void PrintTo(const AlternativeModelCase& c, std::ostream* os)
{
  *os << c.storedName;
}

struct AlternativeModelTest : AppControllerTest,
                              testing::WithParamInterface<AlternativeModelCase> {};

TEST_P(AlternativeModelTest, ChosenInThePreferencesDrivesTheTablesAndNewDocuments)
{
  const AlternativeModelCase& c = GetParam();
  settings.setValue("eos", c.storedName);
  controller.finishLaunching();
  EXPECT_EQ(controller.getEquationNumber(), c.number);
  EXPECT_EQ(settings.value("eos").toString(), c.storedName);

  const SharedTables& t = *controller.tables();
  ASSERT_GT(t.saturationRows(), c.minimumSaturationRows);
  EXPECT_TRUE(controller.tablesMessage().isEmpty());
  EXPECT_NEAR(t.saturation(0, 3), c.Tc, 1e-3);
  EXPECT_NEAR(t.saturation(0, 0), c.Pc, 5e-3);
  EXPECT_GT(t.splProperties.size(), 2 * SharedTables::kSpinodalStride);
  EXPECT_GT(t.spgProperties.size(), 2 * SharedTables::kSpinodalStride);

  controller.showPreferencesPanel();
  QButtonGroup* choice = controller.preferencesPanel()->equationOfStateChoice();
  EXPECT_EQ(choice->checkedId(), c.number);
  EXPECT_TRUE(choice->button(c.number)->isEnabled());
  controller.preferencesPanel()->onCancelPreferences();

  std::unique_ptr<DocumentWindow> doc(controller.newDocument());
  EXPECT_EQ(doc->core().modelNumber(), c.number);
  EXPECT_EQ(doc->core().sharedTables(), controller.tables());
  EXPECT_EQ(doc->eosName()->text(), QStringLiteral("Water model: %1").arg(c.label));
  EXPECT_EQ(doc->field("mTsat")->text(), "200");
  if (c.Psat > 0) {
    EXPECT_NEAR(doc->field("mPsat")->text().toDouble(), c.Psat, 1e-3);
  } else {
    EXPECT_EQ(doc->field("mPsat")->text(), QString());
  }
}

INSTANTIATE_TEST_SUITE_P(
    AppController, AlternativeModelTest,
    testing::Values(AlternativeModelCase{"Hill", 2, "Hill (below 530 K)", 690.040, 361.097,
                                         15.499, 370},
                    AlternativeModelCase{"SaulWagner", 3, "Saul and Wagner", 647.067, 220.61,
                                         15.553},
                    AlternativeModelCase{"HaarGallagherKell", 4, "Haar-Gallagher-Kell", 647.123,
                                         220.528, 15.536},
                    AlternativeModelCase{"Keenan", 5, "Keenan", 647.245, 220.79, 15.524},
                    AlternativeModelCase{"AnderkoPitzer", 1, "Anderko H2O", 648.619, 223.245,
                                         0, 240},
                    AlternativeModelCase{"Duan", 6, "Duan", 653.756, 226.204, 0, 200}),
    [](const testing::TestParamInfo<AlternativeModelCase>& info) {
      return std::string(info.param.storedName);
    });
