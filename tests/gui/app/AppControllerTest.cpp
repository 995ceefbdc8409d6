#include "gui/app/AppController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "TempDir.h"
#include "gui/app/DocumentWindow.h"
#include "gui/app/Preferences.h"
#include "gui/app/PreferencesDialog.h"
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
  EXPECT_EQ(later->eosName()->text(), "Water model: Hill");
  EXPECT_EQ(doc->eosName()->text(), "Water model: Wagner & Pruss");
}

// Start-up with an alternative model chosen: the tables of that model are traced at once, and
// a new document computes its panels with it (saturation at 200 C: 15.549 bar with IAPWS-95).
TEST_F(AppControllerTest, StartUpWithAnAlternativeModelTracesItsTablesAndDocumentsUseIt)
{
  struct Case {
    int number;
    const char* stored;
    const char* modelName;
    const char* label;
    double Tc, Psat;  // K, bar at 200 C
  } cases[] = {
      {4, "HaarGallagherKell", "HaarGallagherKell", "Water model: Haar-Gallagher-Kell", 647.123,
       15.5363},
      {2, "Hill", "Hill", "Water model: Hill", 690.04, 15.4994},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    QSettings store(path(c.stored), QSettings::IniFormat);
    Preferences(&store).setEquationNumber(c.number);
    AppController app(&store);
    app.finishLaunching();
    EXPECT_EQ(store.value("eos").toString(), c.stored);
    ASSERT_GT(app.tables()->saturationRows(), 400u);
    EXPECT_NEAR(app.tables()->saturation(0, 3), c.Tc, 0.01);
    EXPECT_TRUE(app.tablesMessage().isEmpty());

    std::unique_ptr<DocumentWindow> doc(app.newDocument());
    EXPECT_EQ(doc->core().modelNumber(), c.number);
    EXPECT_STREQ(doc->core().fluid()->getModelName(), c.modelName);
    EXPECT_EQ(doc->eosName()->text(), c.label);
    EXPECT_EQ(doc->field("mTsat")->text(), "200");
    bool ok = false;
    EXPECT_NEAR(doc->field("mPsat")->text().toDouble(&ok), c.Psat, 1e-4);
    EXPECT_TRUE(ok) << doc->field("mPsat")->text().toStdString();
  }
}

TEST_F(AppControllerTest, ThePreferencesPanelShowsAndStoresTheChoices)
{
  controller.finishLaunching();
  controller.showPreferencesPanel();
  PreferencesDialog* panel = controller.preferencesPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->equationOfStateChoice()->checkedId(), 0);
  EXPECT_TRUE(panel->equationOfStateChoice()->button(0)->isEnabled());
  EXPECT_TRUE(panel->equationOfStateChoice()->button(4)->isEnabled());
  EXPECT_FALSE(panel->equationOfStateChoice()->button(1)->isEnabled());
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
