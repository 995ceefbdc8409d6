// The document window's diagram clicks: each of its seven plot views tells it, and only it,
// about a click in its plot area; the clicked point goes into the diagram's panel, whose
// calculation then moves the marker, or the click says why it changes nothing and the marker
// stays where the state is.
#include <QSignalBlocker>
#include <QTableWidget>

#include "gui/app/DiagramClicks.h"
#include "gui/app/DocumentWindow.h"
#include "gui/plot/CGraphCurve.h"
#include "gui/plot/CPlotView.h"

namespace tavol {

namespace {

// The id a clicked curve keeps as its reference object.
std::optional<int> clickedCurveId(const CPlotView& view)
{
  const GraphObjectPtr selected = view.selectedObject();
  if (!dynamic_cast<const CGraphCurve*>(selected.get()))
    return std::nullopt;
  const int* id = std::any_cast<int>(&selected->referenceObject());
  return id ? std::optional<int>(*id) : std::nullopt;
}

}  // namespace

void DocumentWindow::connectDiagramClicks()
{
  for (const PlotSetup& s : plotSetups()) {
    const QString name = QString::fromLatin1(s.container);
    if (CPlotView* view = plotView(name))
      connect(view, &CPlotView::plotSelection, this,
              [this, name](CPlotView* sender) { onPlotSelection(name, sender); });
  }
}

void DocumentWindow::onPlotSelection(const QString& container, CPlotView* view)
{
  if (!view || view != plotView(container))
    return;
  const CPlotView::SelectionMark before = view->markBeforePress();
  const DiagramClick click =
      applyDiagramClick(*mCore, container.toStdString(), view->selectedPointX(),
                        view->selectedPointY(), clickedCurveId(*view));
  // the marker shows the panel's state: where it was until a calculation moves it
  view->setSelectionMark(before);
  switch (click.followUp) {
    case ClickFollowUp::Saturation:
      onCalculateSaturationProperties(SaturationSender::None);
      break;
    case ClickFollowUp::Exsolution:
      onCalculateExsolProperties(ExsolutionSender::None);
      break;
    case ClickFollowUp::Expansion:
      onCalculateExpansionWork(ExpansionSender::None);
      break;
    case ClickFollowUp::Metastability:
      onCalculateMetaProperties(MetaSender::None);
      break;
    case ClickFollowUp::SelectCurve: {
      const QSignalBlocker quiet(mCurveTable);
      mCurveTable->selectRow(click.curveRow);
      break;
    }
    case ClickFollowUp::None:
      if (!click.message.empty())
        showPanelMessage(click.message);
      break;
  }
}

}  // namespace tavol
