#pragma once
// The legend of a plot view: a list of graph objects (kept alive while listed, not copied),
// each shown as a line sample (curves) or a symbol (markers and marker series) followed by its
// name ("Untitled" without one), stacked in a box whose lower-left corner is the anchor, moved
// into the frame where the anchor would put it (partly) outside. Other kinds of entries take
// no row. The box is laid out at each drawing and is what clicks hit.
#include <mutex>
#include <optional>

#include "gui/plot/CGraphText.h"
#include "gui/plot/LegendLayout.h"

namespace tavol {

class CGraphLegend : public CGraphText {
public:
  CGraphLegend();

  Kind kind() const override { return Kind::Legend; }
  // Same entries (the objects themselves), anchor and box size.
  std::shared_ptr<CGraphObject> copy() const override;

  void addReferenceObject(const GraphObjectPtr& object);
  void removeReferenceObject(const GraphObjectPtr& object);
  void purge();
  void setMRefObjectList(const std::vector<GraphObjectPtr>& entries);
  std::vector<GraphObjectPtr> mRefObjectList() const;

  void render(QPainter& painter) override;
  // Origin: the anchor in view coordinates; size: the box of the last drawing.
  QRectF getBounds() const override;
  // Inside the box of the last drawing (left and bottom edges included, right and top not);
  // visibility and selectability are not consulted.
  bool isHit(const QPointF& point) override;

  // Row metrics of the entries with the plot's legend font (what render lays out).
  std::vector<LegendEntryMetrics> entryMetrics(const std::vector<GraphObjectPtr>& entries,
                                               const QFont& font) const;
  static QString entryText(const CGraphObject& entry);

private:
  mutable std::mutex mEntriesMutex;  // entries may be added from the document's plot job
  std::vector<GraphObjectPtr> mRefObjectList_;
  // The last drawing: the anchor in view coordinates and where the box went (inside the frame).
  struct DrawnBox {
    QPointF anchor, origin;
  };
  std::optional<DrawnBox> mDrawn;
};

}  // namespace tavol
