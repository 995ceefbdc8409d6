/*
 * Builds a = -ln V + B/V as a small expression graph in which B is quadratic either in composition
 * or in temperature. The constructor only wires the nodes; number_of_components has to follow
 * before an evaluation, because it sizes the graph, assigns the variable indices and analyses the
 * dependencies. It also stores default coefficients, so a caller's own must be set after it or
 * they are overwritten. Both public setters end in setCoefficients, which knows the layout of each
 * variant.
 */
#include "kaldux/eos/virial/Virial.h"

#include <cstdarg>
#include <cstdio>

#include "kaldux/expression/Linear.h"
#include "kaldux/expression/OwnedNodes.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/numeric/Util.h"

namespace kaldux {

// a = -ln V + B/V
Virial::Virial(int v) : variant(v)
{
  setModelName("Virial");
  if (variant != kBinary && variant != kPureGas) {
    // the pure-gas graph is built, but no component count is taken: every evaluation fails
    std::fprintf(stderr, "Virial: unknown variant %d (0 binary mixture, 1 pure gas)\n", variant);
    failed = 1;
  }

  Sum2* a = new Sum2;
  a->setName("A");
  root = a;
  a->tie2(mLogV, Bv);
  // Weights of ln V and of B/V, then the constant.
  a->set_scalars3(-1, 1, 0);

  if (variant == kBinary) {
    B = new LineaX2;
  } else {
    Sum2* b = new Sum2;
    b->tie2(_T, _T2);
    B = b;
  }
  _T2.tie1(_T);
  mLogV.tie1(_V);
  Bv.tie2(*B, _V);

  B->setName("B");
  nameAndHold({{&mLogV, "mLogV"}, {&_V, "_V"}, {&_T, "_T"}, {&_T2, "_T2"}, {&Bv, "Bv"}});
}

Virial::~Virial()
{
  Expression::clearDebugLink(this);
  delete root;
  root = nullptr;
  B = nullptr;  // released by Bv
}

void Virial::number_of_components(int count)
{
  if (variant != kBinary && variant != kPureGas) {
    std::fprintf(stderr, "Virial: unknown variant %d: no component count taken\n", variant);
    failed = 1;
    return;
  }
  const int expected = variant == kBinary ? 2 : 1;
  char message[96];
  std::snprintf(message, sizeof message, "Virial: the %s variant takes %d component%s, not %d",
                variant == kBinary ? "binary" : "pure-gas", expected, expected == 1 ? "" : "s",
                count);
  if (!takesComponentCount(count, expected, message))
    return;
  Interaction::number_of_components(count);
  // T is variable 0, V is variable 1 and the mole fractions follow from 2, hence two more
  // variables than components.
  root->number_of_variables(count + 2);
  _T.setVariableIndex(0);
  _V.setVariableIndex(1);
  if (variant == kBinary) {
    static_cast<LineaX2*>(B)->defineXVariables(2, 2);
    setCoefficients(1.0, 1.4, 2.0);
  } else {
    // At 300 K this gives B = 4.44e-5 - 4.8526e-5 = -4.126e-6 m3/mol, so at the 1.8e-5 m3/mol of
    // the self-check Z is about 0.77.
    setCoefficients(1.48e-7, 0.0, -4.8526e-5);
  }
  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
  root->analyze_dependencies();
}

void Virial::setCoefficients(double u1, double u2, double u3)
{
  if (variant == kBinary) {
    Bij[0] = u1;
    Bij[1] = u2;
    Bij[2] = u3;
    LineaX2* b = static_cast<LineaX2*>(B);
    // B12 is stored once, in the lower triangle, and the mixing rule counts it twice: the defaults
    // 1.0, 1.4, 2.0 at x = (0.5, 0.5) give 0.25 + 0.7 + 0.5 = 1.45.
    b->set_scalar(0, 0, u1);
    b->set_scalar(1, 0, u2);
    b->set_scalar(1, 1, u3);
  } else {
    B->set_scalars3(u1, u2, u3);
  }
}

void Virial::set_virial_parameters(double u1, ...)
{
  va_list args;
  va_start(args, u1);
  // Takes u1 and two further arguments as doubles. A variadic call does not convert integers, so a
  // caller must write 0.0 and not 0.
  const std::vector<double> u = variadicDoubles(u1, 3, args);
  va_end(args);
  setCoefficients(u[0], u[1], u[2]);
}

void Virial::set_virial_parameters(std::initializer_list<double> values)
{
  if (values.size() != 3) {
    std::fprintf(stderr, "%s::set_virial_parameters: %d values given for 3; nothing stored\n",
                 getModelName(), static_cast<int>(values.size()));
    return;
  }
  const double* u = values.begin();
  setCoefficients(u[0], u[1], u[2]);
}

void Virial::test()
{
  if (variant != kBinary && variant != kPureGas) {
    std::fprintf(stderr, "Virial: unknown variant %d: no self-check\n", variant);
    failed = 1;
    return;
  }
  if (variant == kBinary) {
    number_of_components(2);
    temperature(300);
    volume(1.8e-5);
    composition({0.9, 0.1});
  } else {
    number_of_components(1);
    temperature(300);
    volume(1.8e-5);
  }
  checkInteraction();
}

}  // namespace kaldux
