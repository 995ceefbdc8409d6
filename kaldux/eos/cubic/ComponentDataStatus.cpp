/*
 * Keeps one state per component and tells through ready whether all are complete. Missing data are
 * reported when the component is marked, components never added when a calculation first asks.
 * Marks with an index out of range are ignored.
 */
#include "kaldux/eos/cubic/ComponentDataStatus.h"

#include <cmath>
#include <cstdio>

#include "kaldux/fluid/Phase.h"

namespace kaldux {

void ComponentDataStatus::reset(int n)
{
  // A count of zero or less leaves the list empty, which ready refuses.
  state_.assign(n > 0 ? static_cast<size_t>(n) : 0, kNotAdded);
  notAddedReported_ = false;
}

void ComponentDataStatus::markComplete(int i)
{
  if (i >= 0 && i < static_cast<int>(state_.size()))
    state_[static_cast<size_t>(i)] = kComplete;
}

void ComponentDataStatus::markIncomplete(int i, const Phase& phase, const char* name,
                                         const char* reason)
{
  if (i < 0 || i >= static_cast<int>(state_.size()))
    return;
  state_[static_cast<size_t>(i)] = kIncomplete;
  std::fprintf(stderr, "%s: no data for component %s (%s), calculations with this phase fail\n",
               phase.getModelName(), name ? name : "(null)", reason);
}

void ComponentDataStatus::markChecked(int i, const Phase& phase, const char* name, double Tc,
                                      double Pc)
{
  // The finite test is needed for infinity, which would pass the comparison with 0.
  if (std::isfinite(Tc) && std::isfinite(Pc) && Tc > 0 && Pc > 0)
    markComplete(i);
  else
    markIncomplete(i, phase, name, "Tc or Pc missing or not positive");
}

bool ComponentDataStatus::complete(int i) const
{
  return i >= 0 && i < static_cast<int>(state_.size()) &&
         state_[static_cast<size_t>(i)] == kComplete;
}

bool ComponentDataStatus::ready(const Phase& phase)
{
  if (state_.empty()) {
    if (!notAddedReported_)
      std::fprintf(stderr, "%s: the phase has no components, no calculation\n",
                   phase.getModelName());
    notAddedReported_ = true;
    return false;
  }
  bool ok = true;
  int notAdded = 0;
  // Runs to the end even once ok is false, because the message needs the full count. With one
  // complete, one incomplete and one not added, it reports 1 of 3.
  for (char s : state_) {
    ok = ok && s == kComplete;
    notAdded += s == kNotAdded;
  }
  // Incomplete components had their message when marked, so alone they make the result false
  // without a new one.
  if (notAdded > 0 && !notAddedReported_) {
    notAddedReported_ = true;
    std::fprintf(stderr, "%s: %d of %d components have not been added, no calculation\n",
                 phase.getModelName(), notAdded, static_cast<int>(state_.size()));
  }
  return ok;
}

}  // namespace kaldux
