/*
 * Builds the cubic attraction graph once at construction, with temperature and volume as variable
 * nodes, so 1/(RT) is differentiated by the graph itself.
 */
#include "kaldux/eos/cubicterms/Schmidt.h"

namespace kaldux {

Schmidt::Schmidt(double u_, double w_) : CubicAttraction(u_, w_)
{
  aSum = nodes_.make<SumX2>("a");
  bForm = nodes_.make<LineaX>("b");
  a = aSum;
  b = bForm;
  T_ = nodes_.make<FVar>("T_");
  mRT = nodes_.make<Inverse>("mRT");
  V_ = nodes_.make<FVar>("V_");
  mRT->tie1(*T_);
  mRT->set_scalars1(0.12027412879434808);  // 1/R
  tieCubicGraph(*mRT, *V_, 2.0);
}

Schmidt::~Schmidt() = default;

}  // namespace kaldux
