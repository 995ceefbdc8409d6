// The document window's exsolution panel: its form, its calculation and the diagram that the
// background job draws into.
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QVBoxLayout>

#include "gui/app/DocumentWindow.h"
#include "gui/app/ExsolutionDiagram.h"
#include "gui/plot/CDrawPlotView.h"
#include "gui/plot/CPlotView.h"

namespace tavol {

namespace {

// The plot view of mExsolView as the job sees it: drawn on the GUI thread, reached from the
// worker only through queued calls on the window.
class ExsolutionView : public IsoWorkDiagram {
public:
  explicit ExsolutionView(DocumentWindow* window) : mWindow(window) {}

  bool isEmpty() const override
  {
    CPlotView* v = view();
    return v && v->graphObjects().empty();
  }
  void purge() override
  {
    if (CPlotView* v = view()) {
      v->purge();
      v->requestRedraw();
    }
  }
  void prepare() override
  {
    CPlotView* v = view();
    if (!v)
      return;
    v->setLegendPosition(kExsolLegendPosition.x, kExsolLegendPosition.y);
    addDiagramContents(v, {{exsolutionSaturationCurve(mWindow->core().tables())}});
    v->setSelectedPoint(kExsolStartMarker.x, kExsolStartMarker.y);
    holdDiagramContents(v, true);
    v->requestRedraw();
  }
  void addIsoWorkCurve(std::size_t index, const kaldux::IsoWorkCurve& curve) override
  {
    CPlotView* v = view();
    if (!v)
      return;
    addDiagramContents(v, {{isoWorkCurveObject(index, curve)}});
    holdDiagramContents(v, true);
    v->requestRedraw();
  }
  void post(std::function<void()> call) override
  {
    // dropped with the window if it is gone before the call is delivered
    QMetaObject::invokeMethod(mWindow, std::move(call), Qt::QueuedConnection);
  }

private:
  CPlotView* view() const { return mWindow->plotView(QStringLiteral("mExsolView")); }

  DocumentWindow* mWindow;
};

}  // namespace

QWidget* DocumentWindow::buildExsolutionPanel()
{
  mExsolDiagram = std::make_unique<ExsolutionView>(this);
  auto* form = new QWidget;
  auto* column = new QVBoxLayout(form);
  column->addWidget(makeFieldGroup("Exsolution state", {"mExsolT", "mExsolTK", "mExsolP"}));
  column->addWidget(makeFieldGroup(
      "Water and magma", {"mExsolWaterMagmaV", "mExsolEnthalpy", "mExsolMagmaCp", "mExsolWaterWt"}));
  QGroupBox* freeWater = makeFieldGroup("Free water", {"mExsolWaterV", "mExsolWaterRho"});
  if (auto* grid = qobject_cast<QGridLayout*>(freeWater->layout()))
    grid->addWidget(makeFluidLabel("mExsolFluid"), grid->rowCount(), 0, 1, grid->columnCount());
  column->addWidget(freeWater);
  column->addWidget(makeFieldGroup("Exsolution work and magma cooling",
                                   {"mExsolWork", "mExsolWorkMagma", "mExsolCooling0",
                                    "mExsolCooling1"}));
  column->addStretch(1);
  return makePanelPage(form, Panel::Exsolution);
}

namespace {

// The top of the pressure range the diagram shows unzoomed (bar): the curves of equal work
// reach it.
double shownTopPressure(const CPlotView* view)
{
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  if (view)
    view->getDefaultXYRange(x0, x1, y0, y1);
  return y1;
}

}  // namespace

void DocumentWindow::onCalculateExsolProperties(ExsolutionSender sender)
{
  const ExsolutionOutcome outcome = calculateExsolutionProperties(*mCore, sender);
  if (CPlotView* view = plotView(QStringLiteral("mExsolView"))) {
    const auto mark = [view, &outcome] {
      // the marker of a state not calculated goes
      view->showSelectionPoint(outcome.marker.has_value());
      if (outcome.marker)
        view->setSelectedPoint(outcome.marker->x, outcome.marker->y);
      holdDiagramContents(view, true);
      view->requestRedraw();
    };
    mark();
    // a state above the curves widened the diagram: the curves are drawn again up to its top
    ExsolutionJob& job = mCore->exsolutionJob();
    if (!view->graphObjects().empty() && shownTopPressure(view) > job.topPressure()) {
      job.restart(*mExsolDiagram, exsolutionDissolvedVolume(mCore->fields()),
                  shownTopPressure(view));
      mark();
    }
  }
  refreshFields();
  showPanelMessage(outcome.message);
  showFluid("mExsolFluid", outcome.fluid);
}

void DocumentWindow::onChangeWaterMagmaVolume()
{
  onCalculateExsolProperties(ExsolutionSender::None);
  mCore->exsolutionJob().restart(*mExsolDiagram, exsolutionDissolvedVolume(mCore->fields()),
                                 shownTopPressure(plotView(QStringLiteral("mExsolView"))));
}

void DocumentWindow::buildExsolView()
{
  mCore->exsolutionJob().startIfEmpty(*mExsolDiagram, exsolutionDissolvedVolume(mCore->fields()),
                                      shownTopPressure(plotView(QStringLiteral("mExsolView"))));
}

bool DocumentWindow::exsolutionFieldEdited(const QString& name)
{
  const PanelField* f = findPanelField(name.toStdString());
  if (!f || f->panel != Panel::Exsolution)
    return false;
  if (name == QLatin1String("mExsolWaterMagmaV"))
    onChangeWaterMagmaVolume();
  else if (name == QLatin1String("mExsolTK"))
    onCalculateExsolProperties(ExsolutionSender::KelvinField);
  else
    onCalculateExsolProperties(ExsolutionSender::None);
  return true;
}

bool DocumentWindow::exsolutionStepperUsed(const std::string& stepper)
{
  switch (applyExsolutionStepper(*mCore, stepper)) {
    case ExsolutionStepAction::Calculate:
      onCalculateExsolProperties(ExsolutionSender::None);
      return true;
    case ExsolutionStepAction::ChangeVolume:
      onChangeWaterMagmaVolume();
      return true;
    case ExsolutionStepAction::ShowFields:
      refreshFields();
      return true;
    case ExsolutionStepAction::None:
      break;
  }
  return false;
}

}  // namespace tavol
