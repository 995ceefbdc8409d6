/*
 * Checks a document object without a window: the field values it fills in, the tables and water
 * models it holds, saving and reopening, the fixed tab and diagram descriptions, and the
 * background exsolution job. The document is built from a model number and a shared pointer to
 * tables, which may be null; the default setters then write into its panel fields, and the tests
 * read them back as text, numbers, steppers, choices and rows. The job test replaces the diagram
 * with one that queues the calls posted to it, so the test decides when they run, here after the
 * job is closed.
 */
#include "gui/app/DocumentCore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

using namespace tavol;

// Each row names a field, its exact text and the stepper beside it. The shown depth follows from
// the other defaults: 100 * 200 / (2.7 * 9.81) = 755.0874014, with the full 200 bar and not 200
// less the 1 bar of mExpaP5.
TEST(DocumentCore, DefaultValuesAsTheFieldsShowThem)
{
  DocumentCore doc(0, nullptr);
  doc.setDefaultValues();
  doc.setMetastabilityDefaults();
  const PanelFields& f = doc.fields();
  struct Case {
    const char* field;
    const char* shown;
    const char* stepper;  // "" when the default sets no stepper value
  } cases[] = {
      {"mTsat", "200", ""},
      {"mTsatK", "473.15", "mSpinTsatK"},
      {"mGravity", "9.81", "mSpinGravity"},
      {"mRho", "2.7", "mSpinRho"},
      {"mDepth", "100", "mSpinDepth"},
      {"mPex", "1", ""},
      {"mFv0", "50", ""},
      {"mGasWt", "50", "mGasWtSpin"},
      {"mExsolT", "800", "mSpinExsolT"},
      {"mExsolTK", "1073.15", ""},
      {"mExsolP", "100", "mSpinExsolP"},
      {"mExsolWaterMagmaV", "12", "mSpinExsolWater"},
      {"mExsolEnthalpy", "10000", "mSpinExsolEnthal"},
      {"mExsolMagmaCp", "1.2", "mSpinExsolCp"},
      {"mExsolWaterWt", "1", "mSpinExsolWaterWt"},
      {"mHeatingP", "100", "mSpinHeatingP"},
      {"mHeatingT0", "50", "mSpinHeatingT0"},
      {"mHeatingT1", "600", "mSpinHeatingT1"},
      {"mHeatingTK0", "323.15", ""},
      {"mHeatingTK1", "873.15", ""},
      {"mExpaT3", "1000", "mSpinExpaT3"},
      {"mExpaTK3", "1273.15", ""},
      {"mExpaP3", "200", "mSpinExpaP3"},
      {"mExpaDepth", "755.0874014", "mSpinExpaDepth"},
      {"mExpaGravity", "9.81", "mSpinExpaGravity"},
      {"mExpaRho", "2.7", "mSpinExpaRho"},
      {"mExpaP5", "1", "mSpinExpaP5"},
      {"mCalWork", "500", ""},
      {"mCalDzeta", "0.5", ""},
      {"mCalSolidDensity", "2.7", ""},
      {"mCalGravity", "9.81", ""},
      {"mCalRockDrivenMass", "25", ""},
      {"mCalKineticPercent", "50", ""},
      {"mCalMagmaMass", "1", ""},
      {"mMetaT", "200", ""},
      {"mMetaP", "100", ""},
      {"mMetaCurveValue", "100", "mMetaValueSpin"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(f.text(c.field), c.shown) << c.field;
    if (*c.stepper) {
      // A missing stepper ends the test here, before the next line dereferences it.
      ASSERT_NE(f.stepper(c.stepper), nullptr) << c.stepper;
      EXPECT_DOUBLE_EQ(f.stepper(c.stepper)->value, *f.value(c.field)) << c.stepper;
    }
  }
  // The table gives mPex no stepper because the defaults leave its stepper without a value; only
  // the step size is checked.
  EXPECT_DOUBLE_EQ(f.stepper("mSpinPex")->increment, 0.1);
  // The last row of the table has already asserted that this stepper exists, so the pointer can be
  // used directly.
  const Stepper* meta = f.stepper("mMetaValueSpin");
  EXPECT_EQ(meta->minimum, -50);
  EXPECT_EQ(meta->maximum, 3000);
  EXPECT_EQ(meta->increment, 1);
  EXPECT_EQ(f.choice("mFixTsat"), 1);
  EXPECT_EQ(f.choice("mUseEnthalpy"), 0);
  EXPECT_EQ(f.choice("mExpaPhase3"), 0);
  EXPECT_EQ(f.choice("mCalMagmaMassUnit"), 2);
  EXPECT_EQ(f.choice("mMetaUseMolar"), 1);
  EXPECT_EQ(f.choice("mMetaPhase"), 1);             // the liquid solution
  EXPECT_EQ(f.choice("mMetaNegativePressure"), 1);  // pressure axes from -2000 bar
  EXPECT_EQ(f.selectedRow("mChoiceView"), -1);      // selected when the tab is first shown
  EXPECT_FALSE(doc.metastability().state.has_value());
  EXPECT_TRUE(doc.metastability().curves.empty());
  // the results are empty until a calculation fills them
  EXPECT_EQ(f.text("mPsat"), "");
  EXPECT_EQ(f.text("mWrevliq"), "");
  // the expansion panel's record starts empty
  EXPECT_EQ(doc.info().graphic, 0);
  EXPECT_EQ(doc.info().t3, 0.0);
}

TEST(DocumentCore, KeepsTheTablesItTookAndSaysWhatItCannotDo)
{
  // Filling satProperties alone is enough for the empty availability message below; the document
  // built with null tables reports the saturation tables instead.
  auto tables = std::make_shared<SharedTables>();
  tables->satProperties.assign(56, 1.0);
  DocumentCore doc(0, tables);
  EXPECT_EQ(doc.sharedTables(), tables);
  EXPECT_EQ(doc.tables().saturationRows(), 2u);
  // Drops the test's own reference. The rows stay readable only because the document shares
  // ownership of the tables.
  tables.reset();  // the application moved on to other tables
  EXPECT_EQ(doc.tables().saturationRows(), 2u);
  EXPECT_STREQ(doc.modelLabel(), "Wagner & Pruss");
  // two model objects of the reference model: the panels' and the background job's
  ASSERT_NE(doc.fluid(), nullptr);
  ASSERT_NE(doc.backFluid(), nullptr);
  EXPECT_NE(doc.fluid(), doc.backFluid());
  EXPECT_STREQ(doc.fluid()->getModelName(), "Wagner & Pruss");
  EXPECT_EQ(doc.availabilityMessage(), "");

  DocumentCore empty(9, nullptr);  // any other number is the reference model
  EXPECT_EQ(empty.modelNumber(), 0);
  EXPECT_NE(empty.availabilityMessage().find("saturation tables"), std::string::npos);
}

// Saves a new document, reads the bytes into a second one and saves that. The second save must
// match byte for byte, so writing has to be deterministic, key order included.
TEST(DocumentCore, FileRoundTripAndRefusedFiles)
{
  DocumentCore doc(0, nullptr);
  ASSERT_TRUE(doc.commandDictionary().has_value());
  EXPECT_EQ(*doc.commandDictionary(), PlistValue::dictionary());
  std::vector<std::uint8_t> bytes, again;
  std::string error;
  ASSERT_TRUE(doc.fileData(bytes, error)) << error;

  DocumentCore reopened(0, nullptr);
  ASSERT_TRUE(reopened.readFileData(bytes.data(), bytes.size(), error)) << error;
  EXPECT_EQ(reopened.commandDictionary(), doc.commandDictionary());
  ASSERT_TRUE(reopened.fileData(again, error)) << error;
  EXPECT_EQ(again, bytes);

  // a truncated file is refused and leaves the document as it was
  EXPECT_FALSE(reopened.readFileData(bytes.data(), bytes.size() - 1, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(*reopened.commandDictionary(), PlistValue::dictionary());
}

TEST(DocumentCore, TabsAndDiagramSetups)
{
  ASSERT_EQ(documentTabs()[0].identifier, std::string("saturation"));
  EXPECT_EQ(documentTabs()[4].identifier, std::string(""));
  EXPECT_EQ(documentTabs()[2].menuTitle, std::string("Heating Work"));
  const PlotSetup* pt = findPlotSetup("mPTView");
  ASSERT_NE(pt, nullptr);
  // Lower and upper limit of x, then of y: 0 to 400 C across and 0 to 250 bar up, which leaves
  // water's critical point, near 374 C and 221 bar, inside the diagram.
  EXPECT_EQ(pt->maximumRange, (std::array<float, 4>{0, 400, 0, 250}));
  const PlotSetup* work = findPlotSetup("mSatWorkView");
  EXPECT_FALSE(work->showSelectionPoint);
  EXPECT_TRUE(work->hasLegend);
  EXPECT_EQ(work->legendX, 150);
  EXPECT_EQ(findPlotSetup("mExpaPSView")->defaultRange, (std::array<float, 4>{20, 150, 0, 500}));
  EXPECT_FALSE(findPlotSetup("mGraphView1")->hasRanges);
}

namespace {

// A diagram that keeps the calls handed to its thread until the test runs them.
struct HeldCallsDiagram : IsoWorkDiagram {
  // Guards held, which the job's thread appends to while the test polls its size. The other fields
  // are used without the lock.
  std::mutex mutex;
  std::vector<std::function<void()>> held;
  std::size_t curves = 0;
  bool prepared = false;

  // Starts out true, so startIfEmpty finds a diagram it has to fill.
  bool isEmpty() const override { return !prepared; }
  void purge() override { prepared = false; }
  void prepare() override { prepared = true; }
  void addIsoWorkCurve(std::size_t, const kaldux::IsoWorkCurve&) override { ++curves; }
  // Only stores the call, so whatever it would do to the diagram waits until the test runs it.
  void post(std::function<void()> call) override
  {
    std::lock_guard<std::mutex> lock(mutex);
    held.push_back(std::move(call));
  }
  std::size_t heldCount()
  {
    std::lock_guard<std::mutex> lock(mutex);
    return held.size();
  }
};

}  // namespace

TEST(DocumentCore, TheExsolutionJobComputesOnTheSecondModelOnly)
{
  DocumentCore doc(0, nullptr);
  EXPECT_EQ(doc.exsolCalculationNumber(), 0);
  // Taken before the job starts, to be compared exactly afterwards: a job working on the panels'
  // model would change it.
  const double panelT = doc.fluid()->T;
  HeldCallsDiagram diagram;
  doc.exsolutionJob().startIfEmpty(diagram, 12e-6);
  // The number moves on at the start, from 0 to 1, and again at the close, from 1 to 2.
  EXPECT_EQ(doc.exsolCalculationNumber(), 1);
  // Polls every millisecond for at most a minute. On a timeout the loop just ends and the
  // assertion after it reports the failure; the steady clock keeps the limit independent of
  // changes to the system time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (diagram.heldCount() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_GE(diagram.heldCount(), 1u) << "the first curve (200 J/g) was handed over";
  // Has to come before the model temperatures and the held calls are read without a lock, since
  // until it returns the job's thread may still be using them.
  doc.exsolutionJob().close();  // returns once the curve in progress is done
  EXPECT_EQ(doc.exsolCalculationNumber(), 2);
  EXPECT_EQ(doc.fluid()->T, panelT) << "the panels' model is not the job's";
  // Shows that the job really computed on the second model; without this, an idle job would also
  // leave the panels' temperature unchanged.
  EXPECT_GT(doc.backFluid()->T, 400);
  // At least one call is held, as asserted above, so the zero count afterwards means that late
  // calls ran and added no curve, not that there were none to run.
  for (auto& call : diagram.held)
    call();
  EXPECT_EQ(diagram.curves, 0u) << "nothing lands once the document closes";
}
