#pragma once
// How the document window shows the progress of a file's metastable curves while it computes
// them on opening, and learns that the user wants it to stop: the application shows a progress
// dialog with a Stop button, which keeps the other windows from input meanwhile; tests give a
// stand-in.
#include <cstddef>

namespace tavol {

class CurveListProgressUi {
public:
  virtual ~CurveListProgressUi() = default;
  // Before each curve: `done` of `total` are computed. False when the user asked to stop.
  virtual bool advance(std::size_t done, std::size_t total) = 0;
  // The computation has ended (all curves, or stopped).
  virtual void finish() = 0;
};

// The application's: a modal progress dialog, shown once the computation takes more than half
// a second.
CurveListProgressUi& applicationCurveListProgressUi();

}  // namespace tavol
