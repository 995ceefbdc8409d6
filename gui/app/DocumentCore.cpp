/*
 * Holds the state of one document: the panel fields with their steppers, the water models they are
 * computed on and the entries of the file it was read from. The constructor builds two models of
 * the same number, one for the panels and one for the background job. Opening a file takes two
 * steps: readFileData() only stores the contents, and restorePanelState() then puts them into the
 * fields. Saving and the test for changes both start from panelState(). The tables of tabs, plots
 * and steppers are constants shared by all documents.
 */
#include "gui/app/DocumentCore.h"

#include "gui/app/DocumentFile.h"
#include "gui/app/DocumentPanelState.h"
#include "gui/app/ExsolutionDiagram.h"
#include "gui/app/SaturationPanel.h"
#include "gui/app/WaterModels.h"

namespace tavol {

// The first number of each entry equals its position in the array, so an entry that is inserted or
// moved needs the numbers after it adjusted.
const std::array<DocumentTab, 6>& documentTabs()
{
  static const std::array<DocumentTab, 6> tabs = {{
      {0, "saturation", "Saturation", "Saturation Work", Panel::Saturation},
      {1, "exsolution", "Exsolution", "Exsolution Work", Panel::Exsolution},
      {2, "heating", "Heating", "Heating Work", Panel::Heating},
      {3, "expansion", "Expansion", "Expansion Work", Panel::Expansion},
      {4, "", "Eruption Energy", "Eruption Energy", Panel::EruptionEnergy},
      {5, "metastability", "Metastability", "Metastability", Panel::Metastability},
  }};
  return tabs;
}

// The first string of an entry is the key findPlotSetup() looks for, and applyDiagramClick() tells
// the diagrams apart by the same names, so a renamed container has to change in both places. Where
// an entry has two ranges, the second equals the first or lies inside it.
const std::array<PlotSetup, 7>& plotSetups()
{
  static const std::array<PlotSetup, 7> setups = {{
      {"mPTView", Panel::Saturation, true, {0, 400, 0, 250}, {0, 400, 0, 250}, "T (°C)",
       "P (bar)", true, false, 0, 0},
      {"mSatWorkView", Panel::Saturation, true, {100, 400, 0, 700}, {100, 400, 0, 700},
       "T (°C)", "W (J/g)", false, true, 150, 500},
      {"mExsolView", Panel::Exsolution, true, {0, 2000, 0, 3000}, {0, 1300, 0, 500}, "T (°C)",
       "P (bar)", true, false, 0, 0},
      {"mExpaPTView", Panel::Expansion, true, {0, 2000, 0, 3000}, {0, 1300, 0, 500}, "T (°C)",
       "P (bar)", true, false, 0, 0},
      {"mExpaPSView", Panel::Expansion, true, {0, 200, 0, 3000}, {20, 150, 0, 500},
       "S (J/mol/K)", "P (bar)", true, false, 0, 0},
      {"mGraphView1", Panel::Metastability, false, {}, {}, "", "", true, false, 0, 0},
      {"mGraphView2", Panel::Metastability, false, {}, {}, "", "", true, false, 0, 0},
  }};
  return setups;
}

// Compares the whole name, case included. An unknown container gives null, which the caller has to
// test; any other result points into the static table and stays valid without being owned.
const PlotSetup* findPlotSetup(const std::string& container)
{
  for (const PlotSetup& s : plotSetups())
    if (container == s.container)
      return &s;
  return nullptr;
}

// Each row gives name, minimum, maximum and increment. Temperatures that exist in both units have
// a row for each, 273.15 apart: 0.01 to 373.946 in Celsius is 273.16 to 647.096 in kelvin, so both
// rows must change together. The constructor replaces the upper ends of the saturation steppers
// afterwards.
const std::vector<StepperSetup>& stepperSetupTable()
{
  static const std::vector<StepperSetup> table = {
      {"mSpinTsat", 0.01, 373.946, 1},
      {"mSpinTsatK", 273.16, 647.096, 1},
      {"mSpinPsat", 0.00611, 220.64, 1},
      {"mSpinDepth", 0, 100000, 10},
      {"mSpinGravity", 0, 100, 0.01},
      {"mSpinRho", 0, 10, 0.1},
      {"mSpinPex", 0.00611, 10000, 0.1},
      {"mGasWtSpin", 0, 100, 1},
      {"mSpinFv0", 0, 100, 1},
      {"mSpinExsolT", 0, 2000, 10},
      {"mSpinExsolTK", 273.15, 2273.15, 10},
      {"mSpinExsolP", 0, 10000, 10},
      {"mSpinExsolWater", 0, 100, 1},
      {"mSpinExsolEnthal", 0, 100000, 100},
      {"mSpinExsolCp", 0, 10, 0.1},
      {"mSpinExsolWaterWt", 0, 100, 0.1},
      {"mSpinHeatingP", 0, 10000, 10},
      {"mSpinHeatingT0", 0, 2000, 10},
      {"mSpinHeatingT1", 0, 2000, 10},
      {"mSpinExpaT3", 0, 2000, 10},
      {"mSpinExpaP3", 0, 10000, 10},
      {"mSpinExpaDepth", 0, 100000, 10},
      {"mSpinExpaGravity", 0, 100, 0.01},
      {"mSpinExpaRho", 0, 10, 0.1},
      {"mSpinExpaP5", 0.00611, 10000, 0.1},
      // eruption energy: the energy steppers' increments follow their values
      {"mCalSpinWork", 0, 1e5, 10},
      {"mCalSpinDzeta", 0, 1, 0.01},
      {"mCalSpinAvailableWork", 0, 1e5, 10},
      {"mCalSpinSolidDensity", 0, 10, 0.1},
      {"mCalSpinGravity", 0, 100, 0.01},
      {"mCalSpinRockDrivenMass", 0, 1e6, 1},
      {"mCalSpinWaterMassPercent", 0, 100, 1},
      {"mCalSpinWaterVolumePercent", 0, 100, 1},
      {"mCalSpinZmax", 0, 1e7, 10},
      {"mCalSpinVmax", 0, 1e5, 1},
      {"mCalSpinKineticPercent", 0, 100, 1},
      {"mCalSpinGravitationalPercent", 0, 100, 1},
      {"mCalSpinZ", 0, 1e7, 10},
      {"mCalSpinV", 0, 1e5, 1},
      {"mCalSpinMagmaMass", 0, 1e6, 1},
      {"mCalSpinEnergyGJ", 0, 1e15, 1},
      {"mCalSpinEnergykt", 0, 1e12, 1},
      {"mCalSpinEnergyMt", 0, 1e9, 1},
      {"mCalSpinEnergyGt", 0, 1e6, 1},
      {"mMetaValueSpin", 0, 1, 1},  // set by the metastability defaults
      // metastability: the state pair's inputs
      {"mMetaSpinT", -50, 3000, 1},
      {"mMetaSpinP", -2000, 10000, 1},
      {"mMetaSpinV", 1, 1e6, 0.1},
      {"mMetaSpinRho", 1e-4, 2, 0.001},
      {"mMetaSpinS", 0, 200, 0.1},
  };
  return table;
}

// The initialisers build on each other, and members are initialised in the order of their
// declaration: the normalised number must exist before the models, and mBackFluid before the job
// that captures its pointer. Missing tables become an empty set, so mTables can be dereferenced
// everywhere and availabilityMessage() reports the gap.
DocumentCore::DocumentCore(int modelNumber, SharedTablesPtr tables)
    : mModelNumber(normalizedWaterModelNumber(modelNumber)),
      mFluid(createWaterModel(mModelNumber)),
      mBackFluid(createWaterModel(mModelNumber)),
      mTables(tables ? std::move(tables) : std::make_shared<const SharedTables>()),
      mExsolJob(std::make_unique<ExsolutionJob>(
          std::make_unique<WorkerThread>(),
          [model = mBackFluid.get()](double work, double volume, double topPressure) {
            // Computes on mBackFluid and not on mFluid: solving changes the model object, and the
            // worker would otherwise disturb a panel calculation running at the same time.
            return exsolutionIsoWorkCurve(model, work, volume, topPressure);
          }))
{
  // A row whose stepper the fields do not have is skipped. The loop must come before
  // setSaturationStepperTops(), as it would overwrite the model's own limits with those of the
  // table.
  for (const StepperSetup& s : stepperSetupTable()) {
    if (Stepper* st = mFields.stepper(s.name)) {
      st->minimum = s.minimum;
      st->maximum = s.maximum;
      st->increment = s.increment;
      // Only a valid starting point; the default values or a restored file set the real one later.
      st->value = s.minimum;
    }
  }
  // the saturation steppers end at the model's own critical point, not the reference water's
  setSaturationStepperTops(*this);
  mFields.setChoice("mFixTsat", 1);  // the temperature leads in a new document
  mCommandDictionary = PlistValue::dictionary();
}

// Returns the panels' model put back to the state it had at the first call, so that a result does
// not depend on what was calculated before. The caller must read its results from the model before
// anything calls this again, and must expect null when the model could not be built.
kaldux::WaterEOS* DocumentCore::panelFluid()
{
  kaldux::WaterEOS* model = mFluid.get();
  if (!model)
    return nullptr;
  // The stored start state belongs to one model object; it is taken anew only when the pointer
  // differs. Nothing may solve on the model before this first copy, or the altered state would
  // become the start.
  if (mFluidStartOf != model) {
    mFluidStart.emplace(*model);
    mFluidStartOf = model;
  }
  mFluidStart->restore(*model);
  return model;
}

// The explicit resets fix this order whatever the order in which the members are declared.
DocumentCore::~DocumentCore()
{
  // the job stops after the curve in progress and its worker ends before the model it
  // computes on goes
  mExsolJob->close();
  mExsolJob.reset();
  mBackFluid.reset();
  mFluid.reset();
}

const char* DocumentCore::modelLabel() const
{
  return waterModelLabel(mModelNumber);
}

// Collects up to two independent complaints, separated by a space; an empty string means that both
// the model and the saturation tables are there.
std::string DocumentCore::availabilityMessage() const
{
  std::string message;
  if (!mFluid)
    message = std::string("The water model \"") + modelLabel() +
              "\" cannot be built by this version of Tavol: the panels calculate nothing.";
  if (mTables->satProperties.empty()) {
    if (!message.empty())
      message += " ";
    message += "The saturation tables of the water model are missing: the saturation "
               "diagrams stay empty.";
  }
  return message;
}

namespace {

// Sets a field and its stepper together, so that the next step starts from the value shown. The
// value is not limited to the stepper's range here, and a missing stepper is passed over.
void setWithStepper(PanelFields& f, const char* field, const char* stepper, double v)
{
  f.setValue(field, v);
  if (Stepper* s = f.stepper(stepper))
    s->value = v;
}

}  // namespace

// Writes inputs only and calculates nothing. Temperatures shown in both units are written
// separately, 800 and 1073.15 for example, so a changed default needs its partner changed too.
void DocumentCore::setDefaultValues()
{
  PanelFields& f = mFields;
  // saturation
  f.setValue("mTsat", 200);
  setWithStepper(f, "mTsatK", "mSpinTsatK", 473.15);
  setWithStepper(f, "mGravity", "mSpinGravity", 9.81);
  setWithStepper(f, "mRho", "mSpinRho", 2.7);
  setWithStepper(f, "mDepth", "mSpinDepth", 100);
  f.setValue("mPex", 1);
  if (Stepper* s = f.stepper("mSpinPex"))
    s->increment = 0.1;
  f.setValue("mFv0", 50);
  setWithStepper(f, "mGasWt", "mGasWtSpin", 50);
  // exsolution
  setWithStepper(f, "mExsolT", "mSpinExsolT", 800);
  f.setValue("mExsolTK", 1073.15);
  setWithStepper(f, "mExsolP", "mSpinExsolP", 100);
  setWithStepper(f, "mExsolWaterMagmaV", "mSpinExsolWater", 12);
  setWithStepper(f, "mExsolEnthalpy", "mSpinExsolEnthal", 10000);
  setWithStepper(f, "mExsolMagmaCp", "mSpinExsolCp", 1.2);
  setWithStepper(f, "mExsolWaterWt", "mSpinExsolWaterWt", 1);
  // heating
  setWithStepper(f, "mHeatingP", "mSpinHeatingP", 100);
  setWithStepper(f, "mHeatingT0", "mSpinHeatingT0", 50);
  setWithStepper(f, "mHeatingT1", "mSpinHeatingT1", 600);
  f.setValue("mHeatingTK0", 323.15);
  f.setValue("mHeatingTK1", 873.15);
  // expansion
  setWithStepper(f, "mExpaT3", "mSpinExpaT3", 1000);
  f.setValue("mExpaTK3", 1273.15);
  setWithStepper(f, "mExpaP3", "mSpinExpaP3", 200);
  // Tag 0 asks for the gas side: clickExpansionPS() takes the liquid for tag 1 only.
  f.setChoice("mExpaPhase3", 0);
  // The depth follows from the other expansion defaults: 200 bar is 200e5 Pa and 2.7 is 2700
  // kg/m3, which with 9.81 gives about 755 m. It has to be recomputed when one of them changes.
  f.setValue("mExpaDepth", 200e5 / (2700 * 9.81));
  if (Stepper* s = f.stepper("mSpinExpaDepth"))  // takes the value as the field shows it
    s->value = f.value("mExpaDepth").value_or(0);
  setWithStepper(f, "mExpaGravity", "mSpinExpaGravity", 9.81);
  setWithStepper(f, "mExpaRho", "mSpinExpaRho", 2.7);
  setWithStepper(f, "mExpaP5", "mSpinExpaP5", 1);
  // eruption energy
  f.setValue("mCalWork", 500);
  f.setValue("mCalDzeta", 0.5);
  f.setValue("mCalSolidDensity", 2.7);
  f.setValue("mCalGravity", 9.81);
  f.setValue("mCalRockDrivenMass", 25);
  f.setValue("mCalKineticPercent", 50);
  f.setValue("mCalMagmaMass", 1);
  f.setChoice("mCalMagmaMassUnit", -1);  // all cells deselected, then tag 2
  f.setChoice("mCalMagmaMassUnit", 2);
}

void DocumentCore::setMetastabilityDefaults()
{
  PanelFields& f = mFields;
  f.setValue("mMetaT", 200);
  f.setValue("mMetaP", 100);
  f.setChoice("mMetaUseMolar", 1);
  f.setValue("mMetaCurveValue", 100);
  // The table gives this stepper only a placeholder range. The one set here is that of mMetaSpinT
  // and suits the isotherms chosen below; another default curve type would need its own range and
  // value.
  if (Stepper* s = f.stepper("mMetaValueSpin")) {
    s->minimum = -50;
    s->maximum = 3000;
    s->increment = 1;
    s->value = 100;
  }
  // what the window starts with: the liquid solution, pressure axes down to -2000 bar, new
  // curves of the list single-phase isotherms in degrees Celsius (the value and stepper above)
  f.setChoice("mMetaPhase", 1);
  f.setChoice("mMetaNegativePressure", 1);
  f.setChoice("mMetaCurveType", 0);
  f.setChoice("mMetaCalcBiphasic", 0);
}

// Writes back what was read beside the panel state, so that saving keeps entries the panels do not
// use. mUnreadableEntries is not among the contents, hence the warning in restorePanelState().
bool DocumentCore::fileData(std::vector<std::uint8_t>& bytes, std::string& error) const
{
  DocumentFileContents contents;
  // a document read from a file without the key saves an empty dictionary
  contents.command = mCommandDictionary ? *mCommandDictionary : PlistValue::dictionary();
  contents.panels = mergePanelState(panelState(), mPanelStateRead);
  contents.others = mOtherEntries;
  contents.archiveEntries = mArchiveEntries;
  return writeDocumentFileData(contents, bytes, error);
}

// On failure it returns before anything is stored, so the document stays as it was.
bool DocumentCore::readFileData(const std::uint8_t* bytes, std::size_t size, std::string& error)
{
  DocumentFileContents contents;
  if (!readDocumentFileData(bytes, size, contents, error))
    return false;
  takeFileContents(std::move(contents));
  return true;
}

// Replaces every part at once, so that nothing of a file read earlier mixes with the new one. The
// fields stay untouched until restorePanelState().
void DocumentCore::takeFileContents(DocumentFileContents contents)
{
  mReadFromFile = true;
  mCommandDictionary = std::move(contents.command);
  mPanelStateRead = std::move(contents.panels);
  mOtherEntries = std::move(contents.others);
  mArchiveEntries = std::move(contents.archiveEntries);
  mUnreadableEntries = std::move(contents.unreadable);
}

PlistValue DocumentCore::panelState() const
{
  // The qualification is needed: inside the class the plain name finds this method, which hides
  // the free function.
  return tavol::panelState(mFields, mMetastability, mModelNumber, &mKeptCurveEntries);
}

// Returns the notes for the user joined by spaces, or an empty string when there is nothing to
// say.
std::string DocumentCore::restorePanelState(const CurveListProgress& progress)
{
  std::string message;
  // Tested apart from mPanelStateRead, because a file may hold no panel state and still call for a
  // note on its water model; a new document gets none.
  if (mReadFromFile)
    message = waterModelNote(mPanelStateRead, mModelNumber);
  if (mPanelStateRead) {
    const std::string restored =
        tavol::restorePanelState(*mPanelStateRead, mFields, mMetastability, panelFluid(),
                                 *mTables, &mKeptCurveEntries, progress);
    if (!restored.empty())
      message += (message.empty() ? "" : " ") + restored;
  }
  if (!mUnreadableEntries.empty()) {
    if (!message.empty())
      message += " ";
    message += "The file holds entries that this version of Tavol cannot read (";
    // Names at most three entries to keep the message short: of five, three are quoted and "and 2
    // more" follows.
    for (std::size_t k = 0; k < mUnreadableEntries.size() && k < 3; ++k)
      message += (k ? "; " : "") + ("\"" + mUnreadableEntries[k].first + "\": ") +
                 mUnreadableEntries[k].second;
    if (mUnreadableEntries.size() > 3)
      message += "; and " + std::to_string(mUnreadableEntries.size() - 3) + " more";
    message += "): saving would lose them, so the document is saved only under a new name.";
  }
  return message;
}

// Compares states instead of keeping a flag, so a value changed from 200 to 210 and back to 200
// does not count as a change.
bool DocumentCore::isModified() const
{
  return !samePanelState(panelState(), mUnmodifiedState);
}

// To be called once the starting values or those of a file are in the fields, and after a save;
// until then isModified() compares with an older state.
void DocumentCore::markUnmodified()
{
  mUnmodifiedState = panelState();
}

// True means that the document may close. The user is asked only about a modified one, and a save
// that fails keeps it open just as Cancel does.
bool mayCloseDocument(bool modified, const std::function<CloseAnswer()>& ask,
                      const std::function<bool()>& save)
{
  if (!modified)
    return true;
  switch (ask()) {
    case CloseAnswer::Save:
      return save();
    case CloseAnswer::Discard:
      return true;
    case CloseAnswer::Cancel:
      break;
  }
  return false;
}

}  // namespace tavol
