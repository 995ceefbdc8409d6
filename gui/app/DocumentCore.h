#pragma once
// The calculation document without its window: the water model it was created with and its
// two model objects (one for the panels, one for the exsolution panel's background job), the
// shared tables it took, the fields of its six panels, the expansion panel's record, the
// document file's contents, and the layout of its tabs and
// diagrams as plain data. Tests drive it without widgets; the window shows it.
//
// The document owns its model objects: destroying it destroys them, after the exsolution
// diagram's job has ended. Tables are shared read-only, so a document keeps the tables it took
// when the preference changes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/app/DocumentFile.h"
#include "gui/app/DocumentPanelState.h"
#include "gui/app/ExsolutionJob.h"
#include "gui/app/MetastabilityData.h"
#include "gui/app/PanelFields.h"
#include "gui/app/PlistValue.h"
#include "gui/app/SharedTables.h"
#include "gui/app/SolvedState.h"
#include "kaldux/water/WaterEOS.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"

namespace tavol {

struct DocumentTab {
  int index;
  const char* identifier;  // "" for the eruption-energy tab, which has none
  const char* title;
  const char* menuTitle;   // the go-to menu item, checked while the tab is selected
  Panel panel;
};
const std::array<DocumentTab, 6>& documentTabs();

// A diagram container: ranges (x minimum, x maximum, y minimum, y maximum), labels, ticks,
// selection point and legend, as the window sets them up when it is built.
struct PlotSetup {
  const char* container;
  Panel panel;
  bool hasRanges;  // the metastability diagrams get theirs from that panel
  std::array<float, 4> maximumRange;
  std::array<float, 4> defaultRange;
  const char* xLabel;
  const char* yLabel;
  bool showSelectionPoint;
  bool hasLegend;
  float legendX, legendY;
};
constexpr int kPlotTicks = 11;
constexpr int kPlotTickDigits = 1;
const std::array<PlotSetup, 7>& plotSetups();
const PlotSetup* findPlotSetup(const std::string& container);

// The ranges and increments of the steppers (the ones whose defaults the document writes get
// their values from setDefaultValues).
struct StepperSetup {
  const char* name;
  double minimum, maximum, increment;
};
const std::vector<StepperSetup>& stepperSetupTable();

class DocumentCore {
public:
  // Takes the water model number and the tables current at creation and builds the two model
  // objects of that model (none when this version cannot build it).
  DocumentCore(int modelNumber, SharedTablesPtr tables);
  ~DocumentCore();
  DocumentCore(const DocumentCore&) = delete;
  DocumentCore& operator=(const DocumentCore&) = delete;

  int modelNumber() const { return mModelNumber; }
  const char* modelLabel() const;
  kaldux::WaterEOS* fluid() const { return mFluid.get(); }
  kaldux::WaterEOS* backFluid() const { return mBackFluid.get(); }
  // fluid() for a calculation of a panel, the diagrams' clicks or curves: the object as it was
  // built (phase kind, start volumes, state, solver settings), whatever an earlier calculation
  // left on it, so that no panel's result depends on what was calculated before. Null without
  // a model object.
  kaldux::WaterEOS* panelFluid();
  const SharedTables& tables() const { return *mTables; }
  const SharedTablesPtr& sharedTables() const { return mTables; }
  // What this document cannot do in this version (no model object, empty tables), or "".
  std::string availabilityMessage() const;

  PanelFields& fields() { return mFields; }
  const PanelFields& fields() const { return mFields; }
  // The defaults of the saturation, exsolution, heating, expansion and eruption-energy
  // panels, in this order; then those of the metastability panel.
  void setDefaultValues();
  void setMetastabilityDefaults();

  kaldux::WaterMagmaCalculationResult& info() { return mInfo; }
  // The exsolution diagram's job, which computes on backFluid() only, and its counter.
  ExsolutionJob& exsolutionJob() { return *mExsolJob; }
  int exsolCalculationNumber() const { return mExsolJob->generation(); }
  void incrementExsolCalculationNumber() { mExsolJob->incrementGeneration(); }

  // The metastability panel's last state and its curve list.
  MetastabilityData& metastability() { return mMetastability; }
  const MetastabilityData& metastability() const { return mMetastability; }

  // The document file: the command dictionary, the panels' inputs (DocumentPanelState.h) and
  // the other entries of a file of a richer layout, kept as they were read.
  const std::optional<PlistValue>& commandDictionary() const { return mCommandDictionary; }
  // The bytes of its file; false with a message when they would not read back.
  bool fileData(std::vector<std::uint8_t>& bytes, std::string& error) const;
  // False with a message when the bytes are no document file; the document is then unchanged.
  bool readFileData(const std::uint8_t* bytes, std::size_t size, std::string& error);
  // The contents of a file read (readDocumentFileData), for a document created with the water
  // model they name (documentWaterModel in DocumentPanelState.h).
  void takeFileContents(DocumentFileContents contents);
  // The panels' inputs as the file keeps them.
  PlistValue panelState() const;
  // After the defaults, before the first calculation: the inputs read from the file into the
  // fields and the curve list. "" when everything was restored (or nothing was read), else
  // what the user should know: a water model other than the one the file names (or a file that
  // names none), what shows its default, what the file holds that a save loses.
  std::string restorePanelState(const CurveListProgress& progress = {});
  // The file holds entries that this version cannot read and a save would not keep.
  bool losesEntriesOnSave() const
  {
    return !mUnreadableEntries.empty() || mKeptCurveEntries.listLost;
  }
  // Whether the panels' inputs changed since markUnmodified (at the end of loading, after a
  // save): what the file would keep, compared as the fields show it.
  bool isModified() const;
  void markUnmodified();

private:
  int mModelNumber;
  std::unique_ptr<kaldux::WaterEOS> mFluid;
  std::unique_ptr<kaldux::WaterEOS> mBackFluid;
  // taken from the panels' model object before its first calculation
  std::optional<PanelModelStart> mFluidStart;
  const kaldux::WaterEOS* mFluidStartOf = nullptr;
  SharedTablesPtr mTables;
  PanelFields mFields;
  kaldux::WaterMagmaCalculationResult mInfo{};
  std::unique_ptr<ExsolutionJob> mExsolJob;
  MetastabilityData mMetastability;
  std::optional<PlistValue> mCommandDictionary;
  bool mReadFromFile = false;
  std::optional<PlistValue> mPanelStateRead;  // as read from the file
  KeptCurveEntries mKeptCurveEntries;         // of its curve list, not shown
  PlistValue mOtherEntries = PlistValue::dictionary();
  PlistValue mArchiveEntries = PlistValue::dictionary();
  std::vector<std::pair<std::string, std::string>> mUnreadableEntries;
  PlistValue mUnmodifiedState;
};

// Closing a document: one whose inputs changed since it was opened or saved asks first (save,
// discard, cancel). It closes when unchanged, discarded or saved; it stays open when the
// question is cancelled or the save fails or is cancelled.
enum class CloseAnswer { Save, Discard, Cancel };
bool mayCloseDocument(bool modified, const std::function<CloseAnswer()>& ask,
                      const std::function<bool()>& save);

}  // namespace tavol
