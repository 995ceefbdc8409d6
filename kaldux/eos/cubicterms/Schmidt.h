#pragma once
// Schmidt: the generic cubic attraction (CubicAttraction) with every node made by its
// constructor: a, a SumX2 over the mole fractions whose coefficients the subclass ties, b, a
// LineaX (b = sum_i x_i b_i) whose coefficients the subclass sets, and temperature and volume
// as variable nodes T_ and V_ that the subclass binds to variables 0 and 1; 1/(RT) is the node
// mRT = 0.12027412879434808/T. The subclass sizes the term (binds T_ and V_, defines the x
// blocks of a and b, ties a's coefficients, sizes the Interaction and the root).
#include "kaldux/eos/cubicterms/CubicAttraction.h"
#include "kaldux/expression/Function.h"
#include "kaldux/expression/Linear.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/SumX2.h"

namespace kaldux {

class Schmidt : public CubicAttraction {
public:
  Schmidt(double u, double w);
  ~Schmidt() override;

  SumX2* aSum = nullptr;     // the node a
  LineaX* bForm = nullptr;   // the node b
  FVar* T_ = nullptr;
  Inverse* mRT = nullptr;    // 1/(R T)
  FVar* V_ = nullptr;
};

}  // namespace kaldux
