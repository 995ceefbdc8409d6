#include "gui/app/AppController.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>

#include "TempDir.h"
#include "gui/app/BinaryPlist.h"
#include "gui/app/CurveListProgressUi.h"
#include "gui/app/DocumentFile.h"
#include "gui/app/KeyedArchive.h"
#include "gui/app/DocumentWindow.h"
#include "gui/app/PreferencesDialog.h"
#include "gui/app/WaterModels.h"
#include "gui/log/CLogWindow.h"
#include "gui/plot/CDrawPlotView.h"
#include "gui/plot/CPlotView.h"
#include "gui/plot/ColorSwatch.h"

using namespace tavol;

namespace {

struct AppControllerTest : testing::Test {
  TempDir dir;
  QSettings settings{QString::fromStdString(dir.file("prefs.ini")), QSettings::IniFormat};
  AppController controller{&settings};

  QString path(const char* name) const { return QString::fromStdString(dir.file(name)); }
  QByteArray readFile(const char* name) const
  {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  DocumentFileContents contentsOf(const char* name) const
  {
    const QByteArray bytes = readFile(name);
    DocumentFileContents contents;
    std::string error;
    EXPECT_TRUE(readDocumentFileData(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                     static_cast<std::size_t>(bytes.size()), contents, error))
        << error;
    return contents;
  }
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
  // the Hill model's own tables, from the edge of its band (530 K): its critical point, near
  // 690 K, lies inside the band it refuses
  ASSERT_FALSE(controller.tables()->empty());
  EXPECT_NEAR(controller.tables()->saturation(0, 3), 530, 0.01);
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
  // the panel says whom the model applies to
  auto* scope = panel->findChild<QLabel*>(QStringLiteral("modelScope"));
  ASSERT_NE(scope, nullptr);
  EXPECT_TRUE(scope->text().contains(QStringLiteral("documents created afterwards")));
  EXPECT_TRUE(scope->text().contains(QStringLiteral("keeps the model it was created with, also "
                                                    "in its file")));
  panel->marginAreaColor()->setColor(Qt::green);
  panel->onCancelPreferences();
  EXPECT_EQ(controller.preferences().color(Preferences::kMarginAreaKey), QColor(Qt::white));
  controller.showPreferencesPanel();
  panel->marginAreaColor()->setColor(Qt::green);
  panel->onValidatePreferences();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(controller.preferences().color(Preferences::kMarginAreaKey), QColor(Qt::green));
}

// The labels read as written: "Wagner & Pruss" showed as "Wagner _Pruss" (the "&" taken for
// the mark of a shortcut key, which Qt draws as an underline), and the button that stores the
// choices says "OK" (it said "Validate").
TEST_F(AppControllerTest, ThePreferencesPanelReadsAsWritten)
{
  controller.finishLaunching();
  controller.showPreferencesPanel();
  PreferencesDialog* panel = controller.preferencesPanel();
  ASSERT_NE(panel, nullptr);
  // the text a button shows: "&&" is one "&", a single "&" marks the next letter and is not shown
  const auto shown = [](const QString& text) {
    QString out;
    for (int i = 0; i < text.size(); ++i) {
      if (text[i] == QLatin1Char('&') && i + 1 < text.size())
        ++i;
      out += text[i];
    }
    return out;
  };
  for (int n = 0; n < kWaterModelCount; ++n) {
    const QString text = panel->equationOfStateChoice()->button(n)->text();
    EXPECT_EQ(shown(text), QString::fromUtf8(waterModelLabel(n))) << text.toStdString();
  }
  const QList<QPushButton*> buttons = panel->findChildren<QPushButton*>();
  QStringList texts;
  for (const QPushButton* b : buttons)
    texts << shown(b->text());
  EXPECT_TRUE(texts.contains(QStringLiteral("OK"))) << texts.join(QStringLiteral(", ")).toStdString();
  EXPECT_FALSE(texts.contains(QStringLiteral("Validate")));
  panel->onCancelPreferences();
}

TEST_F(AppControllerTest, SaveCloseAndReopenADocument)
{
  controller.finishLaunching();
  QPointer<DocumentWindow> doc = controller.newDocument();
  QString error;
  ASSERT_TRUE(doc->saveToFile(path("a.tavol"), &error)) << error.toStdString();
  EXPECT_EQ(doc->filePath(), path("a.tavol"));
  doc->field("mTsat")->setText("123");  // typed but never entered: no input of the document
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

// A document of the longest name a folder takes (255 bytes) opened but could not be saved: the
// temporary file beside it had a name 20 bytes longer ("File name too long").
TEST_F(AppControllerTest, ADocumentOfTheLongestNameIsSaved)
{
  controller.finishLaunching();
  std::unique_ptr<DocumentWindow> doc(controller.newDocument());
  const QString name = QString::fromStdString(dir.path().string()) + QLatin1Char('/') +
                       QString(249, QLatin1Char('n')) + QStringLiteral(".tavol");
  QString error;
  ASSERT_TRUE(doc->saveToFile(name, &error)) << error.toStdString();
  doc->field("mTsat")->setText("123");
  emit doc->field("mTsat")->editingFinished();
  ASSERT_TRUE(doc->saveToFile(name, &error)) << error.toStdString();
  doc.reset();
  std::unique_ptr<DocumentWindow> again(controller.openDocument(name, &error));
  ASSERT_NE(again, nullptr) << error.toStdString();
  EXPECT_EQ(again->field("mTsat")->text(), "123");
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

namespace {

// The curve window neither shown nor hidden.
struct QuietCurveWindow : CurveWindowUi {
  void show(QWidget&) override {}
  void hide(QWidget&) override {}
};

// Typed into a field and entered, as a user does.
void type(DocumentWindow& w, const char* field, const char* text)
{
  w.field(QString::fromLatin1(field))->setText(QString::fromUtf8(text));
  emit w.field(QString::fromLatin1(field))->editingFinished();
}

// What every field of a panel shows.
std::map<std::string, QString> shownFields(DocumentWindow& w, Panel panel)
{
  std::map<std::string, QString> out;
  for (const PanelField& f : panelFieldTable())
    if (f.panel == panel)
      out[f.name] = w.field(QString::fromLatin1(f.name))->text();
  return out;
}

}  // namespace

// What a user typed, chose and listed in each of the six panels, and a metastable curve: saved,
// closed and reopened, every panel shows it again and calculates from it to the same results.
TEST_F(AppControllerTest, SaveCloseAndReopenKeepsWhatEveryPanelHad)
{
  controller.finishLaunching();
  QuietCurveWindow quiet;
  QPointer<DocumentWindow> doc = controller.newDocument();
  doc->setCurveWindowUi(&quiet);

  struct Chosen {
    const char* control;  // radio matrix (tag) or check box (state)
    int value;
  };
  struct Listed {
    const char* list;
    int row;
  };
  struct PanelInputs {
    int tab;
    std::vector<Chosen> chosen;
    std::vector<Listed> listed;
    std::vector<std::pair<const char*, const char*>> typed;
  };
  const std::vector<PanelInputs> panels = {
      {0, {{"mFixTsat", 0}, {"mUseEnthalpy", 1}}, {},
       {{"mPsat", "50"}, {"mPex", "2"}, {"mGasWt", "30"}}},
      {1, {}, {}, {{"mExsolT", "900"}, {"mExsolP", "200"}, {"mExsolWaterWt", "3"}}},
      {2, {}, {}, {{"mHeatingP", "250"}, {"mHeatingT0", "20"}, {"mHeatingT1", "700"}}},
      {3, {{"mExpaPhase3", 1}}, {}, {{"mExpaT3", "250"}, {"mExpaP3", "300"}, {"mExpaP5", "2"}}},
      {4, {{"mCalMagmaMassUnit", 3}}, {}, {{"mCalWork", "300"}, {"mCalDzeta", "0.25"}}},
      {5, {{"mMetaUseMolar", 0}, {"mMetaNegativePressure", 0}},
       {{"mChoiceView", 4}, {"mMetaVarXView", 2}, {"mMetaVarYView", 4}},
       {{"mMetaT", "150"}, {"mMetaV", "19"}}},
  };
  for (const PanelInputs& p : panels) {
    doc->selectTab(p.tab);
    for (const Chosen& c : p.chosen) {
      if (QCheckBox* box = doc->checkBox(QString::fromLatin1(c.control))) {
        if (box->isChecked() != (c.value == 1))
          box->click();
      } else {
        doc->choiceGroup(QString::fromLatin1(c.control))->button(c.value)->click();
      }
    }
    for (const Listed& l : p.listed)
      doc->selectionList(QString::fromLatin1(l.list))->setCurrentRow(l.row);
    for (const auto& [field, text] : p.typed)
      type(*doc, field, text);
  }
  doc->onAddMetaCurve();
  type(*doc, "mMetaCurveValue", "300");
  doc->onValidateMetaCurve();
  ASSERT_EQ(doc->curveTable()->rowCount(), 1);
  EXPECT_TRUE(doc->isModified());

  // what each panel shows once calculated
  std::map<int, std::map<std::string, QString>> before;
  for (const PanelInputs& p : panels) {
    doc->selectTab(p.tab);
    before[p.tab] = shownFields(*doc, documentTabs()[static_cast<std::size_t>(p.tab)].panel);
  }
  QString error;
  ASSERT_TRUE(doc->saveToFile(path("all.tavol"), &error)) << error.toStdString();
  EXPECT_FALSE(doc->isModified());
  EXPECT_TRUE(doc->close());  // saved: closes without a question
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(doc.isNull());

  QPointer<DocumentWindow> again = controller.openDocument(path("all.tavol"), &error);
  ASSERT_FALSE(again.isNull()) << error.toStdString();
  EXPECT_EQ(again->openingMessage(), "");
  for (const PanelInputs& p : panels) {
    again->selectTab(p.tab);
    for (const Chosen& c : p.chosen) {
      if (QCheckBox* box = again->checkBox(QString::fromLatin1(c.control)))
        EXPECT_EQ(box->isChecked(), c.value == 1) << c.control;
      else
        EXPECT_EQ(again->choiceGroup(QString::fromLatin1(c.control))->checkedId(), c.value)
            << c.control;
    }
    for (const Listed& l : p.listed)
      EXPECT_EQ(again->selectionList(QString::fromLatin1(l.list))->currentRow(), l.row) << l.list;
    for (const auto& [field, text] : p.typed)
      EXPECT_EQ(again->field(QString::fromLatin1(field))->text(), QString::fromUtf8(text))
          << field;
    // every other field calculated again to what it showed
    const auto after = shownFields(*again, documentTabs()[static_cast<std::size_t>(p.tab)].panel);
    for (const auto& [name, shown] : before[p.tab]) {
      if (name == "mMetaCurveValue")
        continue;  // the curve window's value for the next curve: not kept
      const QString now = after.at(name);
      bool a = false, b = false;
      const double x = shown.toDouble(&a), y = now.toDouble(&b);
      if (a && b)
        EXPECT_NEAR(y, x, 1e-6 * std::max(1.0, std::fabs(x))) << name;
      else
        EXPECT_EQ(now, shown) << name;
    }
  }
  ASSERT_EQ(again->curveTable()->rowCount(), 1);
  EXPECT_EQ(again->curveTable()->item(0, 0)->text(), "Isotherm");
  EXPECT_EQ(again->curveTable()->item(0, 1)->text(), QString::fromUtf8("  300.00 °C"));
  EXPECT_FALSE(again->isModified());
  delete again.data();
}

// A file of the first layout, only the command dictionary, opens as before: every panel at its
// defaults, a message that it names no water model; its save keeps the dictionary and adds the
// panels' inputs and the model.
TEST_F(AppControllerTest, AFileOfTheCommandDictionaryAloneOpensAsBefore)
{
  controller.finishLaunching();
  PlistValue command = PlistValue::dictionary();
  command.set("saturation", PlistValue::string("200"));
  const std::vector<std::uint8_t> bytes = documentFileData(command);
  writeFile("old.tavol", QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<qsizetype>(bytes.size())));
  QString error;
  std::unique_ptr<DocumentWindow> doc(controller.openDocument(path("old.tavol"), &error));
  ASSERT_NE(doc, nullptr) << error.toStdString();
  EXPECT_EQ(doc->openingMessage(),
            "This document does not say which water model it was made with: it is calculated "
            "with Wagner & Pruss, the water model of the preferences, which a save keeps with "
            "it.");
  EXPECT_EQ(doc->field("mTsat")->text(), "200");
  EXPECT_EQ(doc->field("mHeatingT1")->text(), "600");
  EXPECT_EQ(doc->choiceGroup("mCalMagmaMassUnit")->checkedId(), 2);
  EXPECT_FALSE(doc->isModified());
  ASSERT_TRUE(doc->onSave());  // it has a name: no question
  const DocumentFileContents saved = contentsOf("old.tavol");
  EXPECT_EQ(saved.command, command);
  ASSERT_TRUE(saved.panels.has_value());
  EXPECT_EQ(saved.panels->find("fields")->find("mHeatingT1")->asReal(), 600);
  EXPECT_EQ(saved.panels->find("waterModel")->asString(), "WagnerPruss");
}

// A document keeps its water model in its file. Saved on IAPWS-95 and reopened while the
// preferences choose Haar-Gallagher-Kell, it calculates with IAPWS-95 again: Tsat at 50 bar
// 263.9407 C (IAPWS-95, python iapws; the library's gas constant 8.31434 J/(mol K) moves it
// by 2.4e-4 K), where HGK gives 263.978 C. A file that names no model, or one this version
// cannot build, opens on the preferred model and says so.
TEST_F(AppControllerTest, AReopenedDocumentKeepsItsWaterModel)
{
  constexpr double kTsat50Iapws95 = 263.940719;
  controller.finishLaunching();
  auto tsatAt50bar = [](DocumentWindow& w) {
    for (int tab : {1, 2, 3, 4, 5, 0})  // every panel shown first
      w.selectTab(tab);
    w.choiceGroup("mFixTsat")->button(0)->click();
    type(w, "mPsat", "50");
    return w.field("mTsat")->text().toDouble();
  };
  QString error;
  {
    std::unique_ptr<DocumentWindow> doc(controller.newDocument());
    EXPECT_NEAR(tsatAt50bar(*doc), kTsat50Iapws95, 5e-4);
    ASSERT_TRUE(doc->saveToFile(path("iapws.tavol"), &error)) << error.toStdString();
  }
  EXPECT_EQ(contentsOf("iapws.tavol").panels->find("waterModel")->asString(), "WagnerPruss");

  controller.validatePreferences(4, Qt::white, Qt::white);  // Haar-Gallagher-Kell
  std::unique_ptr<DocumentWindow> hgk(controller.newDocument());
  const double tsatHgk = tsatAt50bar(*hgk);
  EXPECT_GT(tsatHgk - kTsat50Iapws95, 0.03);  // the models differ where the test looks
  ASSERT_TRUE(hgk->saveToFile(path("hgk.tavol"), &error)) << error.toStdString();

  std::unique_ptr<DocumentWindow> again(controller.openDocument(path("iapws.tavol"), &error));
  ASSERT_NE(again, nullptr) << error.toStdString();
  EXPECT_EQ(again->core().modelNumber(), 0);
  EXPECT_EQ(again->eosName()->text(), "Water model: Wagner & Pruss");
  EXPECT_EQ(again->core().tables().saturationRows(), 3u);  // the built-in tables
  EXPECT_EQ(again->openingMessage(), "");
  EXPECT_EQ(again->field("mPsat")->text(), "50");
  EXPECT_NEAR(again->field("mTsat")->text().toDouble(), kTsat50Iapws95, 5e-4);

  // back on IAPWS-95 in the preferences, the HGK document reopens on HGK with the tables the
  // open HGK document holds
  controller.validatePreferences(0, Qt::white, Qt::white);
  std::unique_ptr<DocumentWindow> hgkAgain(controller.openDocument(path("hgk.tavol"), &error));
  ASSERT_NE(hgkAgain, nullptr) << error.toStdString();
  EXPECT_EQ(hgkAgain->core().modelNumber(), 4);
  EXPECT_EQ(hgkAgain->core().sharedTables(), hgk->core().sharedTables());
  EXPECT_EQ(hgkAgain->field("mTsat")->text().toDouble(), tsatHgk);

  // no model named, or one this version does not know: the preferred one, said once
  DocumentFileContents unnamed = contentsOf("hgk.tavol");
  PlistValue panels = PlistValue::dictionary();
  for (std::size_t k = 0; k < unnamed.panels->keys().size(); ++k)
    if (unnamed.panels->keys()[k] != "waterModel")
      panels.set(unnamed.panels->keys()[k], unnamed.panels->items()[k]);
  DocumentFileContents unknown = unnamed;
  unknown.panels->set("waterModel", PlistValue::string("Steam2030"));
  unnamed.panels = panels;
  const struct {
    const char* file;
    const DocumentFileContents* contents;
    const char* said;
  } cases[] = {
      {"unnamed.tavol", &unnamed, "does not say which water model it was made with"},
      {"unknown.tavol", &unknown, "made with the water model \"Steam2030\", which this version "
                                  "of Tavol cannot build"},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> bytes;
    std::string why;
    ASSERT_TRUE(writeDocumentFileData(*c.contents, bytes, why)) << why;
    writeFile(c.file, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                 static_cast<qsizetype>(bytes.size())));
    std::unique_ptr<DocumentWindow> doc(controller.openDocument(path(c.file), &error));
    ASSERT_NE(doc, nullptr) << error.toStdString();
    EXPECT_EQ(doc->core().modelNumber(), 0) << c.file;
    EXPECT_TRUE(doc->openingMessage().contains(QString::fromUtf8(c.said)))
        << doc->openingMessage().toStdString();
    EXPECT_TRUE(doc->openingMessage().contains(QStringLiteral("calculated with Wagner & Pruss")));
    EXPECT_NEAR(doc->field("mTsat")->text().toDouble(), kTsat50Iapws95, 5e-4) << c.file;
    // saved, the file names the model it is calculated with: no word when it opens again
    ASSERT_TRUE(doc->onSave());
    doc.reset();
    std::unique_ptr<DocumentWindow> reopened(controller.openDocument(path(c.file), &error));
    ASSERT_NE(reopened, nullptr) << error.toStdString();
    EXPECT_EQ(reopened->openingMessage(), "") << c.file;
  }
}

// What a file holds that this version does not show stays in it when it is saved: an entry
// beside the archive's "$top", an unknown entry of a curve and a curve entry it cannot read; an
// entry beside "$top" that refers to the archive's objects cannot be kept, is named, and the
// document is then saved only under a new name.
TEST_F(AppControllerTest, ASaveKeepsWhatTheFileHoldsBesideWhatItShows)
{
  controller.finishLaunching();
  QuietCurveWindow quiet;
  QString error;
  {
    std::unique_ptr<DocumentWindow> doc(controller.newDocument());
    doc->setCurveWindowUi(&quiet);
    doc->selectTab(5);
    doc->onAddMetaCurve();
    type(*doc, "mMetaCurveValue", "300");
    doc->onValidateMetaCurve();
    ASSERT_EQ(doc->curveTable()->rowCount(), 1);
    ASSERT_TRUE(doc->saveToFile(path("base.tavol"), &error)) << error.toStdString();
  }
  DocumentFileContents later = contentsOf("base.tavol");
  PlistValue curves = *later.panels->find("curves");
  ASSERT_EQ(curves.items().size(), 1u);
  curves.items()[0].set("colour", PlistValue::string("red"));
  PlistValue future = PlistValue::dictionary();
  future.set("type", PlistValue::integer(99));
  future.set("value", PlistValue::real(1));
  future.set("biphasic", PlistValue::boolean(false));
  curves.append(future);
  later.panels->set("curves", curves);
  later.archiveEntries.set("$tavolLayout", PlistValue::integer(3));
  std::vector<std::uint8_t> bytes;
  std::string why;
  ASSERT_TRUE(writeDocumentFileData(later, bytes, why)) << why;
  writeFile("later.tavol", QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                      static_cast<qsizetype>(bytes.size())));

  {
    std::unique_ptr<DocumentWindow> doc(controller.openDocument(path("later.tavol"), &error));
    ASSERT_NE(doc, nullptr) << error.toStdString();
    for (const char* said : {"Curve 2 of the metastable list could not be read.",
                             "The curves not shown are kept in the file when it is saved.",
                             "1 entry that this version does not know is not shown, and kept"})
      EXPECT_TRUE(doc->openingMessage().contains(QString::fromUtf8(said)))
          << said << "\n" << doc->openingMessage().toStdString();
    EXPECT_EQ(doc->curveTable()->rowCount(), 1);
    ASSERT_TRUE(doc->onSave());  // in place: nothing would be lost
  }
  const DocumentFileContents saved = contentsOf("later.tavol");
  ASSERT_NE(saved.archiveEntries.find("$tavolLayout"), nullptr);
  EXPECT_EQ(saved.archiveEntries.find("$tavolLayout")->asInteger(), 3);
  const PlistValue& savedCurves = *saved.panels->find("curves");
  ASSERT_EQ(savedCurves.items().size(), 2u);
  ASSERT_NE(savedCurves.items()[0].find("colour"), nullptr);
  EXPECT_EQ(savedCurves.items()[0].find("colour")->asString(), "red");
  EXPECT_EQ(savedCurves.items()[0].find("value")->asReal(), 300);
  EXPECT_TRUE(savedCurves.items()[1] == future);

  // an entry beside "$top" that refers to the objects
  PlistValue roots = PlistValue::dictionary();
  roots.set("command", *saved.command);
  roots.set("TavolPanels", *saved.panels);
  PlistValue archive = keyedArchive(roots);
  archive.set("$tavolRoot", PlistValue::uid(1));
  const std::vector<std::uint8_t> referring = writeBinaryPlist(archive);
  writeFile("referring.tavol", QByteArray(reinterpret_cast<const char*>(referring.data()),
                                          static_cast<qsizetype>(referring.size())));
  std::unique_ptr<DocumentWindow> doc(controller.openDocument(path("referring.tavol"), &error));
  ASSERT_NE(doc, nullptr) << error.toStdString();
  EXPECT_TRUE(doc->openingMessage().contains(QStringLiteral("\"$tavolRoot\"")))
      << doc->openingMessage().toStdString();
  EXPECT_TRUE(doc->openingMessage().contains(QStringLiteral("only under a new name")));
}

// Untitled documents are numbered as desktop programs number them, in their titles and in the
// question asked when they close: the lowest number no other untitled document shows.
TEST_F(AppControllerTest, UntitledDocumentsAreNumbered)
{
  controller.finishLaunching();
  QPointer<DocumentWindow> a = controller.newDocument();
  QPointer<DocumentWindow> b = controller.newDocument();
  std::unique_ptr<DocumentWindow> c(controller.newDocument());
  EXPECT_EQ(a->windowTitle(), "Untitled - Tavol");
  EXPECT_EQ(b->windowTitle(), "Untitled 2 - Tavol");
  EXPECT_EQ(c->windowTitle(), "Untitled 3 - Tavol");
  EXPECT_EQ(c->displayName(), "Untitled 3");
  b->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(b.isNull());
  std::unique_ptr<DocumentWindow> d(controller.newDocument());
  EXPECT_EQ(d->windowTitle(), "Untitled 2 - Tavol");
  QString error;
  ASSERT_TRUE(a->saveToFile(path("named.tavol"), &error)) << error.toStdString();
  EXPECT_EQ(a->windowTitle(), "named.tavol - Tavol");
  EXPECT_EQ(a->displayName(), "named.tavol");
  std::unique_ptr<DocumentWindow> e(controller.newDocument());
  EXPECT_EQ(e->windowTitle(), "Untitled - Tavol");
  delete a.data();
}

// A file of a richer layout: its inputs restored, a message on what cannot be kept, and a save
// under another name keeps the other entries it could read.
TEST_F(AppControllerTest, AFileOfARicherLayoutSaysWhatASaveWouldLose)
{
  controller.finishLaunching();
  QFile::copy(QStringLiteral(TAVOL_DOCUMENT_CORPUS "/richer-layout"), path("rich.tavol"));
  QString error;
  std::unique_ptr<DocumentWindow> doc(controller.openDocument(path("rich.tavol"), &error));
  ASSERT_NE(doc, nullptr) << error.toStdString();
  EXPECT_EQ(doc->field("mTsat")->text(), "150");
  EXPECT_TRUE(doc->openingMessage().contains(QStringLiteral("\"when\"")))
      << doc->openingMessage().toStdString();
  EXPECT_TRUE(doc->openingMessage().contains(QStringLiteral("only under a new name")));
  auto* note = doc->statusBar()->findChild<QLabel*>(QStringLiteral("openingMessage"));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), doc->openingMessage());

  ASSERT_TRUE(doc->saveToFile(path("copy.tavol"), &error)) << error.toStdString();
  const DocumentFileContents copy = contentsOf("copy.tavol");
  ASSERT_EQ(copy.others.keys(), std::vector<std::string>{"notes"});
  EXPECT_EQ(copy.others.find("notes")->items().at(0).asString(), "a note of another program");
  EXPECT_EQ(copy.panels->find("fields")->find("mTsat")->asReal(), 150);
}

// Special files: opening one is refused at once with a message (a FIFO blocked, /dev/zero was
// read until memory ran out); saving onto one is refused and leaves the node as it was.
TEST_F(AppControllerTest, DevicesAndFifosAreNeitherOpenedNorReplaced)
{
  controller.finishLaunching();
  ASSERT_EQ(mkfifo(dir.file("fifo.tavol").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.file("zero.tavol"));
  std::filesystem::create_symlink("/dev/null", dir.file("null.tavol"));
  std::filesystem::create_symlink(dir.file("fifo.tavol"), dir.file("link.tavol"));
  for (const char* name : {"fifo.tavol", "zero.tavol", "link.tavol"}) {
    QString error;
    EXPECT_EQ(controller.openDocument(path(name), &error), nullptr) << name;
    EXPECT_TRUE(error.contains(QStringLiteral("not a regular file"))) << error.toStdString();
  }
  EXPECT_TRUE(controller.documents().isEmpty());

  std::unique_ptr<DocumentWindow> doc(controller.newDocument());
  for (const char* name : {"fifo.tavol", "null.tavol", "link.tavol"}) {
    QString error;
    EXPECT_FALSE(doc->saveToFile(path(name), &error)) << name;
    EXPECT_TRUE(error.contains(QStringLiteral("not a regular file"))) << error.toStdString();
  }
  struct stat st;
  ASSERT_EQ(lstat(dir.file("fifo.tavol").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("null.tavol")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.tavol")));
  EXPECT_TRUE(doc->filePath().isEmpty());
  // no temporary file left beside them
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}

// Closing a document whose inputs changed asks (save, discard, cancel); showing its panels is
// no change.
TEST_F(AppControllerTest, ClosingAModifiedDocumentAsksToSaveIt)
{
  controller.finishLaunching();
  int asked = 0;
  CloseAnswer answer = CloseAnswer::Cancel;
  auto question = [&] {
    ++asked;
    return answer;
  };
  QPointer<DocumentWindow> doc = controller.newDocument();
  doc->setCloseQuestion(question);
  for (int tab : {1, 2, 3, 4, 5, 0})
    doc->selectTab(tab);
  EXPECT_FALSE(doc->isModified());
  doc->selectTab(2);
  type(*doc, "mHeatingT1", "650");
  EXPECT_TRUE(doc->isModified());

  EXPECT_FALSE(doc->close());  // cancelled: stays open
  EXPECT_EQ(asked, 1);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(doc.isNull());

  doc->setFilePath(path("asked.tavol"));
  answer = CloseAnswer::Save;
  EXPECT_TRUE(doc->close());
  EXPECT_EQ(asked, 2);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(doc.isNull());
  QString error;
  std::unique_ptr<DocumentWindow> saved(controller.openDocument(path("asked.tavol"), &error));
  ASSERT_NE(saved, nullptr) << error.toStdString();
  EXPECT_EQ(saved->field("mHeatingT1")->text(), "650");
  saved.reset();

  QPointer<DocumentWindow> other = controller.newDocument();
  other->setCloseQuestion(question);
  type(*other, "mCalDzeta", "0.3");
  answer = CloseAnswer::Discard;
  EXPECT_TRUE(other->close());
  EXPECT_EQ(asked, 3);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(other.isNull());
}

// Quit closes the documents first: a cancelled question keeps the program and that document.
TEST_F(AppControllerTest, QuitAsksEachModifiedDocument)
{
  controller.finishLaunching();
  CloseAnswer answer = CloseAnswer::Cancel;
  QPointer<DocumentWindow> doc = controller.newDocument();
  doc->setCloseQuestion([&] { return answer; });
  type(*doc, "mCalDzeta", "0.3");
  controller.onQuit();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(doc.isNull());
  answer = CloseAnswer::Discard;
  controller.onQuit();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(doc.isNull());
  EXPECT_TRUE(controller.documents().isEmpty());
}

// File > New, Open and Quit in the windows that stay once the last document is closed: the log
// and the plot windows.
TEST_F(AppControllerTest, TheFileMenuStaysInEveryWindow)
{
  controller.finishLaunching();
  auto fileMenuOf = [](QWidget* window) -> QMenu* {
    auto* bar = window->findChild<QMenuBar*>();
    return bar && !bar->actions().isEmpty() ? bar->actions().first()->menu() : nullptr;
  };
  auto titles = [](QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
      if (!a->isSeparator())
        out << a->text();
    return out;
  };
  CLogWindow log;
  QMenu* logFile = fileMenuOf(log.window());
  ASSERT_NE(logFile, nullptr);
  EXPECT_EQ(titles(logFile), QStringList({"&New", "&Open...", "&Quit"}));
  logFile->actions().first()->trigger();  // New
  ASSERT_EQ(controller.documents().size(), 1);
  delete controller.documents().first();

  std::unique_ptr<QWidget> plot(
      openPlotInNewWindow(std::make_unique<CPlotView>(QRect(0, 0, 200, 100))));
  QMenu* plotFile = fileMenuOf(plot.get());
  ASSERT_NE(plotFile, nullptr);
  EXPECT_EQ(titles(plotFile), QStringList({"&New", "&Open...", "&Quit"}));
}

// A stored choice of an alternative water model, end to end: the launch traces that model's
// tables, the preferences panel offers it, and a new document computes with it.
struct AlternativeModelCase {
  const char* storedName;
  int number;
  const char* label;
  double Tc, Pc;  // first table row: K, bar
  // the saturation panel's pressure at its default 200 C, bar (IAPWS-95: 15.549); shown also
  // where the model has no saturated water at the default external pressure of 1 bar (Anderko
  // H2O), which refuses only the works; 0 where the model has no saturation at 200 C (Duan's
  // begins at 228.06 C), which the panel says naming the model
  double Psat;
  // the saturation table ends where the model's saturated liquid falls below 3R (Anderko H2O at
  // 399.28 K, Duan at 501.21 K) or at 233.5929 K; Hill's starts at 530 K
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
  // Hill's spinodals start at its critical point (690 K), in the band it refuses: its gas
  // branch holds no state it gives, its liquid branch only those from 426.04 K down, where the
  // liquid's limit is a phase's (above it the first dP/dV = 0 from the liquid lies at 40.2
  // cm3/mol, beyond -2e7 bar, no phase)
  if (c.number == 2) {
    ASSERT_GT(t.splProperties.size(), 100 * SharedTables::kSpinodalStride);
    EXPECT_NEAR(t.splProperties[0], 426.04, 0.01);
    EXPECT_TRUE(t.spgProperties.empty());
  } else {
    EXPECT_GT(t.splProperties.size(), 2 * SharedTables::kSpinodalStride);
    EXPECT_GT(t.spgProperties.size(), 2 * SharedTables::kSpinodalStride);
  }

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
  const auto message = [&] { return doc->statusBar()->currentMessage().toStdString(); };
  if (c.Psat > 0) {
    EXPECT_NEAR(doc->field("mPsat")->text().toDouble(), c.Psat, 1e-3);
  } else {
    EXPECT_EQ(doc->field("mPsat")->text(), QString());
    EXPECT_NE(message().find(std::string("No saturation state at 200.00 \u00b0C on this water "
                                         "model. ") +
                             c.label + " gives saturated water and steam from "),
              std::string::npos)
        << message();
  }
  // every panel at its defaults gives a result or one message naming the model
  for (int tab = 0; tab < 6; ++tab) {
    SCOPED_TRACE(tab);
    doc->selectTab(tab);
    if (!message().empty()) {
      EXPECT_NE(message().find(c.label), std::string::npos) << message();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    AppController, AlternativeModelTest,
    // Hill's table starts at the edge of its band, 530 K (IAPWS-95, python3-iapws: 44.569
    // bar), and has a row a kelvin down to 230 K; the tables of a model whose own critical
    // point lies above water's (647.096 K) start at the hottest pair it serves, as do Saul and
    // Wagner's, whose pairs from 646.6358 K up, its critical pair too, are none of water's
    testing::Values(AlternativeModelCase{"Hill", 2, "Hill (below 530 K)", 530, 44.438, 15.499,
                                         300},
                    AlternativeModelCase{"SaulWagner", 3, "Saul and Wagner", 646.6358, 219.4585,
                                         15.553},
                    AlternativeModelCase{"HaarGallagherKell", 4, "Haar-Gallagher-Kell", 646.0986,
                                         217.852, 15.536},
                    AlternativeModelCase{"Keenan", 5, "Keenan", 645.7388, 216.813, 15.524},
                    AlternativeModelCase{"AnderkoPitzer", 1, "Anderko H2O (IAPWS-95 ideal gas)",
                                         643.1988, 209.054, 15.515, 240},
                    AlternativeModelCase{"Duan", 6, "Duan (IAPWS-95 ideal gas)", 635.3328,
                                         182.975, 0, 130}),
    [](const testing::TestParamInfo<AlternativeModelCase>& info) {
      return std::string(info.param.storedName);
    });

namespace {

// Where an opened document reports the progress of its curves: records each report and asks to
// stop once `stopAfter` curves are done.
struct StoppingCurveProgress : CurveListProgressUi {
  explicit StoppingCurveProgress(std::size_t after) : stopAfter(after) {}
  bool advance(std::size_t done, std::size_t total) override
  {
    reports.emplace_back(done, total);
    return done < stopAfter;
  }
  void finish() override { ++finished; }
  std::size_t stopAfter;
  std::vector<std::pair<std::size_t, std::size_t>> reports;
  int finished = 0;
};

// A document file whose curve list holds the curves given (type, value, biphasic), written as
// the program writes its documents.
void writeCurveDocument(AppControllerTest& t, const char* name,
                        const std::vector<std::tuple<int, double, bool>>& list)
{
  QString error;
  {
    std::unique_ptr<DocumentWindow> doc(t.controller.newDocument());
    ASSERT_TRUE(doc->saveToFile(t.path("plain.tavol"), &error)) << error.toStdString();
  }
  DocumentFileContents contents = t.contentsOf("plain.tavol");
  PlistValue curves = PlistValue::array();
  for (const auto& [type, value, biphasic] : list) {
    PlistValue c = PlistValue::dictionary();
    c.set("type", PlistValue::integer(type));
    c.set("value", PlistValue::real(value));
    c.set("biphasic", PlistValue::boolean(biphasic));
    curves.append(c);
  }
  contents.panels->set("curves", curves);
  std::vector<std::uint8_t> bytes;
  std::string why;
  ASSERT_TRUE(writeDocumentFileData(contents, bytes, why)) << why;
  t.writeFile(name, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                               static_cast<qsizetype>(bytes.size())));
}

}  // namespace

// Opening a document of 200 isentropes (the most a file's list computes, a quarter of a second
// each) blocked the window for 51-54 s with no progress and no way to stop. Its curves now
// report their progress, and a stop leaves the rest uncomputed but kept: saving the document
// writes all 200 again, in their order.
TEST_F(AppControllerTest, ADocumentOfManyCurvesShowsItsProgressAndStopsWhenAsked)
{
  controller.finishLaunching();
  std::vector<std::tuple<int, double, bool>> isentropes;
  for (int k = 0; k < 200; ++k)
    isentropes.emplace_back(6, 40 + 0.25 * k, false);
  writeCurveDocument(*this, "isentropes.tavol", isentropes);

  StoppingCurveProgress progress(3);
  controller.setCurveListProgressUi(&progress);
  QString error;
  std::unique_ptr<DocumentWindow> doc(controller.openDocument(path("isentropes.tavol"), &error));
  controller.setCurveListProgressUi(nullptr);
  ASSERT_NE(doc, nullptr) << error.toStdString();
  const std::vector<std::pair<std::size_t, std::size_t>> expected = {
      {0, 200}, {1, 200}, {2, 200}, {3, 200}};
  EXPECT_EQ(progress.reports, expected);
  EXPECT_EQ(progress.finished, 1);
  EXPECT_EQ(doc->curveTable()->rowCount(), 3) << doc->openingMessage().toStdString();
  for (const char* said : {"The computation of the metastable curves was stopped after 3 of 200.",
                           "The curves not shown are kept in the file when it is saved."})
    EXPECT_TRUE(doc->openingMessage().contains(QString::fromUtf8(said)))
        << said << "\n" << doc->openingMessage().toStdString();
  EXPECT_FALSE(doc->isModified());

  ASSERT_TRUE(doc->onSave());  // in place: nothing is lost
  const DocumentFileContents contents = contentsOf("isentropes.tavol");
  const PlistValue& saved = *contents.panels->find("curves");
  ASSERT_EQ(saved.items().size(), 200u);
  for (std::size_t k = 0; k < 200; ++k)
    EXPECT_EQ(saved.items()[k].find("value")->asReal(), 40 + 0.25 * static_cast<double>(k));
}

// A save writes the curve list in the order it was read, then the curves added: it wrote the
// computed curves first, then those that failed and last those a stop left uncomputed, so that
// the curve numbers of the opening message no longer matched the file.
TEST_F(AppControllerTest, ASaveKeepsTheOrderOfTheCurveList)
{
  controller.finishLaunching();
  const std::vector<std::tuple<int, double, bool>> list = {
      {4, -1, false},    {6, 40.25, false}, {6, 40.5, false}, {4, -4, false},
      {6, 41, false},    {99, 5, false},    {6, 41.25, false}, {4, -7, false},
      {6, 41.75, false}};
  const struct {
    const char* name;
    std::size_t stopAfter;
    int rows;  // curves shown
  } cases[] = {{"stopped.tavol", 6, 3}, {"whole.tavol", 1000, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeCurveDocument(*this, c.name, list);
    StoppingCurveProgress progress(c.stopAfter);
    controller.setCurveListProgressUi(&progress);
    QString error;
    std::unique_ptr<DocumentWindow> doc(controller.openDocument(path(c.name), &error));
    controller.setCurveListProgressUi(nullptr);
    ASSERT_NE(doc, nullptr) << error.toStdString();
    EXPECT_EQ(doc->curveTable()->rowCount(), c.rows) << doc->openingMessage().toStdString();
    // a curve added after opening goes after those read
    QuietCurveWindow quiet;
    doc->setCurveWindowUi(&quiet);
    doc->selectTab(5);
    doc->onAddMetaCurve();
    type(*doc, "mMetaCurveValue", "300");
    doc->onValidateMetaCurve();
    ASSERT_EQ(doc->curveTable()->rowCount(), c.rows + 1);
    ASSERT_TRUE(doc->saveToFile(path(c.name), &error)) << error.toStdString();

    const DocumentFileContents contents = contentsOf(c.name);
    const PlistValue& saved = *contents.panels->find("curves");
    ASSERT_EQ(saved.items().size(), list.size() + 1);
    for (std::size_t k = 0; k < list.size(); ++k) {
      EXPECT_EQ(saved.items()[k].find("type")->asInteger(), std::get<0>(list[k])) << k;
      EXPECT_EQ(saved.items()[k].find("value")->asReal(), std::get<1>(list[k])) << k;
    }
    EXPECT_EQ(saved.items().back().find("value")->asReal(), 300);
  }
}

// 200 curves that fail made a 20-32 kB opening message, a sentence each; they are summed up in
// one sentence with the reasons and their counts.
TEST_F(AppControllerTest, ADocumentOfManyFailingCurvesSaysSoInOneSentence)
{
  controller.finishLaunching();
  std::vector<std::tuple<int, double, bool>> failing;
  for (int k = 0; k < 150; ++k)
    failing.emplace_back(1, 6000, false);  // isotherms beyond the accepted states
  for (int k = 0; k < 50; ++k)
    failing.emplace_back(4, -1 - k, false);  // isochors of no volume
  writeCurveDocument(*this, "failing.tavol", failing);

  StoppingCurveProgress progress(1000);
  controller.setCurveListProgressUi(&progress);
  QString error;
  std::unique_ptr<DocumentWindow> doc(controller.openDocument(path("failing.tavol"), &error));
  controller.setCurveListProgressUi(nullptr);
  ASSERT_NE(doc, nullptr) << error.toStdString();
  EXPECT_EQ(progress.reports.size(), 200u);
  EXPECT_EQ(doc->curveTable()->rowCount(), 0);
  const QString said = QString::fromUtf8(
      "200 curves of the metastable list could not be computed (curves 1, 2, 3, 4, 5 and 195 "
      "more): a state at 5726.85 \u00b0C lies beyond the states Tavol accepts, up to 5000 K "
      "(4726.85 \u00b0C) and 100 GPa (1000000 bar), as far as IAPWS-95 extrapolates reasonably "
      "(150); the isochor's value must be above 0 (50). The curves not shown are kept in the file "
      "when it is saved.");
  EXPECT_EQ(doc->openingMessage().toStdString(), said.toStdString());
}
