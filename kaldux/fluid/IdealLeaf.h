#pragma once
// IdealLeaf: base of the ideal-gas terms whose graph is a single leaf, a function of the
// temperature alone for any number of components: the kind writes the value and the four T
// derivatives of its formula into the leaf. The leaf is the root, named "A", allocated by the
// constructor and deleted by the destructor.
#include "kaldux/fluid/Ideal.h"

namespace kaldux {

class IdealLeaf : public Ideal {
public:
  ~IdealLeaf() override;

  // Sizes the leaf for [T, V, x_0 .. x_(n-1)]; it depends on T only.
  void number_of_components(int n) override;

protected:
  explicit IdealLeaf(const char* modelName);
  // Value and first to fourth T derivatives into the leaf (nothing before sizing).
  void writeLeaf(const double d[5]);
};

}  // namespace kaldux
