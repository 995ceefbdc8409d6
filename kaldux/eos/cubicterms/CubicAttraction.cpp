/*
 * Builds and evaluates the expression graph shared by cubic attraction terms, either the mixture
 * nodes a and b alone or everything under the root. The constructor makes the inner nodes, and
 * tieCubicGraph connects them later; it dereferences a and b, so a subclass must have supplied
 * both by then. Undefined constants do not stop construction: calculate_fixed_parameters turns
 * them into a failed evaluation.
 */
#include "kaldux/eos/cubicterms/CubicAttraction.h"

#include <cmath>
#include <cstdio>

namespace kaldux {

CubicAttraction::CubicAttraction(double u_, double w_) : u(u_), w(w_), delta(u_ * u_ - 4 * w_)
{
  if (!constantsDefined())
    std::fprintf(stderr,
                 "Cubic attraction with u = %g and w = %g: u^2 - 4w = %g is not positive, the "
                 "term is undefined and every evaluation fails\n",
                 u, w, delta);
  A0 = nodes_.make<Product>("A0");
  ab = nodes_.make<Division>("ab");
  A1 = nodes_.make<Logarithm>("A1");
  A2 = nodes_.make<Division>("A2");
  A3 = nodes_.make<Sum2>("A3");
  A4 = nodes_.make<Sum2>("A4");
}

CubicAttraction::~CubicAttraction()
{
  Expression::clearDebugLink(this);
  nodes_.releaseWithRoot(root);
}

// A = mRT (a/b) (1/s) ln((c vol + (u - s) b)/(c vol + (u + s) b))
void CubicAttraction::tieCubicGraph(Expression& mRT, Expression& volume, double c)
{
  // For u = 2 and w = -1, delta is 8 and s is 2.828, so A3 adds -0.828 b and A4 adds 4.828 b.
  const double s = std::sqrt(delta);
  Product* A = new Product;
  A->setName("A");
  A->tie2(mRT, *A0);
  root = A;
  A0->tie2(*ab, *A1);
  ab->tie2(*a, *b);
  A1->tie1(*A2);
  A1->set_scalars3(1 / s, 0.0, 0.0);
  A2->tie2(*A3, *A4);
  A3->tie2(volume, *b);
  A3->set_scalars3(c, u - s, 0.0);
  A4->tie2(volume, *b);
  A4->set_scalars3(c, u + s, 0.0);
}

bool CubicAttraction::evaluateMixtureParameters()
{
  if (!prepare(false, true, false, false))
    return false;
  a->calculate(1);
  b->calculate(1);
  // The root is not calculated here, so a NaN or infinity in a or b is tested for directly,
  // besides the shared failure flag.
  if (Expression::hasFailed() || !std::isfinite(*a->dv()) || !std::isfinite(*b->dv()))
    failed = 1;
  return failed == 0;
}

bool CubicAttraction::sizedAlready(int count, int sizedFor) const
{
  if (sizedFor <= 0)
    return false;
  if (count != sizedFor)
    std::fprintf(stderr, "%s: sized for %d components, %d refused\n", getModelName(), sizedFor,
                 count);
  return true;
}

bool CubicAttraction::evaluateToFirstOrder()
{
  if (!prepare(false, true, true, false))
    return false;
  root->initialize_the_graph();
  root->calculate(1);
  return true;
}

void CubicAttraction::calculate_fixed_parameters()
{
  if (!constantsDefined()) {
    failed = 1;
    Expression::sError = 1;
  }
}

}  // namespace kaldux
