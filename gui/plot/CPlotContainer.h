#pragma once
// What a plot view asks of the frame that holds it: the zoom controls, the grid button and
// the status line.
#include <QString>

namespace tavol {

class CPlotContainer {
public:
  virtual ~CPlotContainer() = default;
  virtual void setEnabledZoomingControls(bool enabled) = 0;
  virtual void updateGridButton(bool on) = 0;
  virtual void setStatusMessage(const QString& text) = 0;
};

}  // namespace tavol
