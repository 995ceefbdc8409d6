#pragma once
// Which components of a closed-form model have their data. A component without data (a name
// that no table knows, a missing data file, Tc or Pc missing or not positive) is reported
// once, on the standard error stream, with the model and the component name. While any
// component lacks its data, or has not been added yet, the model's calculations fail (status
// flag set, results unchanged) instead of dividing by a zero covolume.
#include <vector>

namespace kaldux {

class Phase;

class ComponentDataStatus {
public:
  // n components, none added yet.
  void reset(int n);
  // Component i has its data.
  void markComplete(int i);
  // Component i has none: "<model>: no data for component <name> (<reason>), calculations
  // with this phase fail".
  void markIncomplete(int i, const Phase& phase, const char* name, const char* reason);
  // Records a component read whose data may be incomplete: complete when Tc and Pc are
  // positive finite numbers, else reported with the reason "Tc or Pc missing or not positive".
  void markChecked(int i, const Phase& phase, const char* name, double Tc, double Pc);

  bool complete(int i) const;
  // True when every component has its data. Otherwise false and, the first time a component
  // is found not added, a message on the standard error stream.
  bool ready(const Phase& phase);

private:
  enum : char { kNotAdded = 0, kComplete = 1, kIncomplete = 2 };
  std::vector<char> state_;
  bool notAddedReported_ = false;
};

}  // namespace kaldux
