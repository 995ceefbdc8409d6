#pragma once
// The window of a calculation document: six panels in tabs (saturation, exsolution, heating,
// expansion, eruption energy, metastability), each a form of its fields with steppers, and the
// diagram containers of its panel. The window shows its DocumentCore and sends the panels'
// actions to it; it owns the document and deletes itself (and so the document with its model
// objects) when it is closed.
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <functional>
#include <memory>

#include "gui/app/CurveListProgressUi.h"
#include "gui/app/CurveWindowUi.h"
#include "gui/app/DiagramContents.h"
#include "gui/app/DocumentCore.h"
#include "gui/app/ExpansionPanel.h"
#include "gui/app/ExsolutionPanel.h"
#include "gui/app/HeatingPanel.h"
#include "gui/app/MetastabilityPanel.h"
#include "gui/app/SaturationPanel.h"

class QAbstractButton;
class QAction;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QTabWidget;

namespace tavol {

class AppController;
class CDrawPlotView;
class CPlotView;
class StepperWidget;

class DocumentWindow : public QMainWindow {
  Q_OBJECT

public:
  DocumentWindow(AppController* controller, std::unique_ptr<DocumentCore> core,
                 QWidget* parent = nullptr);
  ~DocumentWindow() override;

  // Completes the window once: plot views in their containers, default values, the selected
  // panel prepared and calculated, the water model's label.
  void loadWindow();

  DocumentCore& core() { return *mCore; }
  QTabWidget* tabView() const { return mTabView; }
  CDrawPlotView* container(const QString& name) const { return mContainers.value(name); }
  CPlotView* plotView(const QString& name) const;
  QLineEdit* field(const QString& name) const { return mFields.value(name); }
  StepperWidget* stepper(const QString& name) const { return mSteppers.value(name); }
  QButtonGroup* choiceGroup(const QString& name) const { return mChoiceGroups.value(name); }
  QCheckBox* checkBox(const QString& name) const { return mCheckBoxes.value(name); }
  QLabel* eosName() const { return mEOSName; }
  // The name of the fluid a panel calculated ("Fluid: supercritical fluid"): "mExpaFluid3",
  // "mExsolFluid", "mMetaFluid".
  QLabel* fluidLabel(const QString& name) const { return mFluidLabels.value(name); }
  QAction* goToAction(int tab) const { return mGoToActions.value(tab); }
  QListWidget* selectionList(const QString& name) const { return mLists.value(name); }

  // Tabs and panels.
  void selectTab(int index);
  void updatePanel();
  // The saturation panel.
  void buildPTView();
  void buildWorkSatView();
  void onCalculateSaturationProperties(SaturationSender sender);
  void onChangePex();
  // The exsolution panel (DocumentWindowExsolution.cpp): its calculation, the dissolved volume
  // that restarts its diagram's job, and the job of a diagram shown empty.
  void onCalculateExsolProperties(ExsolutionSender sender);
  void onChangeWaterMagmaVolume();
  void buildExsolView();
  // The heating panel (DocumentWindowHeating.cpp).
  void onCalculateHeatingWork(HeatingSender sender);
  // The eruption-energy panel (DocumentWindowEruption.cpp).
  void onCalculateEnergyParameters();
  // The expansion panel (DocumentWindowExpansion.cpp).
  void buildExpaPTView();
  void buildExpaPSView();
  void onCalculateExpansionWork(ExpansionSender sender);
  void onChangePressureParameters();
  // The metastability panel (DocumentWindowMetastability.cpp): its calculation, its two
  // diagrams and their markers, and a row selected in one of its lists as a user selects it
  // (the diagram of the list is redrawn).
  void onCalculateMetaProperties(MetaSender sender);
  void buildGraphView1(int row);
  void updateSelectionGraphView1();
  void buildGraphView2();
  void updateSelectionGraphView2();
  void selectListRow(const QString& list, int row);
  // The metastable curve list (DocumentWindowCurveList.cpp): the curve window, shown and hidden
  // through an interface that tests replace, and the list's table.
  void onAddMetaCurve();
  void onCancelMetaCurve();
  void onValidateMetaCurve();
  void onDeleteMetaCurve();
  QWidget* curveWindow() const { return mCurveWindow; }
  QTableWidget* curveTable() const { return mCurveTable; }
  void setCurveWindowUi(CurveWindowUi* ui) { mCurveWindowUi = ui; }
  // Where loading a document read from a file shows the progress of its metastable curves and
  // learns to stop (the application's dialog when null); set before loadWindow.
  void setCurveListProgressUi(CurveListProgressUi* ui) { mCurveListProgressUi = ui; }
  // A click on one of the document's seven diagrams (DocumentWindowClicks.cpp).
  void onPlotSelection(const QString& container, CPlotView* view);
  // Shows the results log; when it was hidden, recalculates the selected panel so that its
  // report is written.
  void onShowLogWindow();

  // The document file.
  const QString& filePath() const { return mFilePath; }
  void setFilePath(const QString& path);
  // The name the title and the questions show: the file's name, or "Untitled" numbered as
  // desktop programs number their new documents ("Untitled 2" beside "Untitled"), the number
  // given when it was created.
  QString displayName() const;
  int untitledNumber() const { return mUntitledNumber; }
  void setUntitledNumber(int number);
  bool saveToFile(const QString& path, QString* error);
  // Save asks for a name when the document has none, or when its file holds entries that
  // this version cannot read (they would be lost).
  bool onSave();
  bool onSaveAs();
  // What the user should know about the file opened ("" when nothing): the inputs that show
  // their defaults, the entries a save would lose.
  const QString& openingMessage() const { return mOpeningMessage; }

  // Closing asks whether to save inputs changed since the document was opened or saved; tests
  // give the question's answer (the application shows a dialog).
  bool isModified() const { return mCore->isModified(); }
  void setCloseQuestion(std::function<CloseAnswer()> ask) { mCloseQuestion = std::move(ask); }

  // Writes every widget from the document's fields.
  void refreshFields();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  // A tab shown: its panel prepared and calculated; that is no change of the inputs.
  void showSelectedPanel();
  CloseAnswer askToSave();
  QWidget* buildPanel(Panel panel);
  QWidget* buildSaturationPanel();
  void addFieldRow(QGridLayout* grid, int row, const char* name, int column = 0);
  // One quantity in columns from `column` on: the label and unit of the first field, a
  // read-only field each ("" leaves its column empty).
  void addResultColumns(QGridLayout* grid, int row, std::initializer_list<const char*> names,
                        int column = 0);
  QWidget* buildHeatingPanel();
  QWidget* buildEruptionPanel();
  void heatingFieldEdited(const QString& name);
  void eruptionFieldEdited(const QString& name);
  QWidget* buildExpansionPanel();
  void expansionFieldEdited(const QString& name);
  bool expansionStepperUsed(const std::string& stepper);
  void applyExpansionOutcome(const ExpansionOutcome& outcome);
  void showPanelMessage(const std::string& message);
  QLabel* makeFluidLabel(const char* name);
  void showFluid(const char* label, const std::string& fluid);
  QWidget* makeChoice(const ChoiceControl& control);
  CDrawPlotView* makeContainer(const char* name);
  // A box of field rows; a tab page: the form in a scroll area beside the panel's diagrams.
  QGroupBox* makeFieldGroup(const char* title, const std::vector<const char*>& fields);
  QWidget* makePanelPage(QWidget* form, Panel panel);
  void buildMenus();
  void fieldEdited(const QString& name);
  void stepperUsed(const QString& name);
  void choiceChanged(const QString& name, int value);
  void applyOutcome(const SaturationOutcome& outcome);
  void updateCheckMarks();
  QWidget* buildExsolutionPanel();
  bool exsolutionFieldEdited(const QString& name);
  bool exsolutionStepperUsed(const std::string& stepper);
  QWidget* buildMetastabilityPanel();
  // A list of rows with one row selected, `visibleRows` of them shown.
  QListWidget* makeSelectionList(const char* name, const QStringList& rows, int visibleRows);
  void listSelectionChanged(const QString& list);
  bool metastabilityFieldEdited(const QString& name);
  bool metastabilityStepperUsed(const std::string& stepper);
  bool metastabilityChoiceChanged(const QString& name);
  QWidget* buildCurveListBox();
  void buildCurveWindow();
  void reloadCurveTable();
  void refreshCurveTypeCells();
  void rebuildGraphView2KeepingRange();
  void connectDiagramClicks();

  AppController* mController;
  std::unique_ptr<DocumentCore> mCore;
  QTabWidget* mTabView = nullptr;
  QLabel* mEOSName = nullptr;
  QMap<QString, QLineEdit*> mFields;
  QMap<QString, StepperWidget*> mSteppers;
  QMap<QString, QButtonGroup*> mChoiceGroups;
  QMap<QString, QCheckBox*> mCheckBoxes;
  QMap<QString, QLabel*> mFluidLabels;
  QMap<QString, CDrawPlotView*> mContainers;
  QMap<int, QAction*> mGoToActions;
  QMap<QString, QListWidget*> mLists;
  QWidget* mCurveWindow = nullptr;  // mMetaWindow, a tool window of this window
  QTableWidget* mCurveTable = nullptr;
  QLabel* mCurveMessage = nullptr;
  CurveWindowUi* mCurveWindowUi = nullptr;  // the application's when null
  CurveListProgressUi* mCurveListProgressUi = nullptr;  // the application's when null
  bool mLoaded = false;
  bool mWorkViewFlowMode = false;  // the mode the work diagram was built in
  QString mFilePath;
  int mUntitledNumber = 1;
  bool mSaveNeedsNewName = false;
  QString mOpeningMessage;
  std::function<CloseAnswer()> mCloseQuestion;  // the dialog when empty
  std::unique_ptr<IsoWorkDiagram> mExsolDiagram;  // the job's view of mExsolView
};

// Graph objects for the plain diagram contents, added to a plot view in their order.
void addDiagramContents(CPlotView* view, const DiagramContents& contents);
// Widens a diagram's default and maximum ranges to hold its markers that are shown (the
// selection point among them) and, with `curves`, its curves but the reference curves
// (saturation, spinodals, equal works), which may leave the frame; the displayed range follows
// unless the user has zoomed away from the default one.
void holdDiagramContents(CPlotView* view, bool curves);

}  // namespace tavol
