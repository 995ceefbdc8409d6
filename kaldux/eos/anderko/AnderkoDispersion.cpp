/*
 * Chooses the parts of the Anderko dispersion term from a numeric system code and builds the
 * pure-component coefficients as expression trees in T. setSystemCode looks the code up in a
 * constant table, allocates the components, then supplies the expressions of each component, each
 * pair and, for two of the ternaries, the triple. A component function stores a covolume in b[i]
 * and hangs its top nodes on the slots of index i. The nodes come from small builders that make a
 * named node, tie its operands and set its scalars. The code has to be set before components are
 * prepared, because a later one is refused.
 */
#include "kaldux/eos/anderko/AnderkoDispersion.h"

#include <cstdio>

namespace kaldux {

namespace {

// kNone has to stay the zero value: slots left out of a table row are zero-initialized and must
// read as no component. The same holds for kNoPair among the pair factors.
enum Component { kNone, kH2O, kNaCl, kKCl, kCO2, kCH4 };

// A pair of components by its factors (the first-named component at index i < j).
enum PairFactors { kNoPair, kH2ONaCl, kH2OKCl, kH2OCO2, kH2OCH4, kNaClCO2, kNaClCH4, kNaClKCl };

// i and j are component indices within the row's system, not codes, so one set of factors can
// serve at different places: kNaClCO2 sits at 0, 1 in system 14 and at 1, 2 in system 20.
struct PairRow {
  PairFactors factors;
  int i, j;
};

// One system: its components in index order, its pairs, the gas of its triple (H2O, NaCl and
// the gas at 0, 1, 2).
struct SystemRow {
  // Unsigned, to match the cast in setSystemCode, so the comparison does not depend on whether
  // plain char is signed.
  unsigned char code;
  int n;
  // Only the first n entries are read; their position is the index i under which the component's
  // expressions are stored.
  Component component[3];
  // A system of n components fills n(n-1)/2 entries: none for one, one for two, three for three.
  // The rest stay kNoPair.
  PairRow pair[3];
  Component tripleGas;
};

const SystemRow kSystems[] = {
    {1, 1, {kH2O}, {}, kNone},
    {2, 1, {kCO2}, {}, kNone},
    {3, 1, {kCH4}, {}, kNone},
    {4, 1, {kNaCl}, {}, kNone},
    {5, 1, {kKCl}, {}, kNone},
    {10, 2, {kH2O, kNaCl}, {{kH2ONaCl, 0, 1}}, kNone},
    {11, 2, {kH2O, kCO2}, {{kH2OCO2, 0, 1}}, kNone},
    {12, 2, {kH2O, kCH4}, {{kH2OCH4, 0, 1}}, kNone},
    {13, 2, {kH2O, kKCl}, {{kH2OKCl, 0, 1}}, kNone},
    {14, 2, {kNaCl, kCO2}, {{kNaClCO2, 0, 1}}, kNone},
    {15, 2, {kNaCl, kCH4}, {{kNaClCH4, 0, 1}}, kNone},
    // KCl with a gas through the NaCl-gas factors
    {17, 2, {kKCl, kCO2}, {{kNaClCO2, 0, 1}}, kNone},
    {18, 2, {kKCl, kCH4}, {{kNaClCH4, 0, 1}}, kNone},
    {20, 3, {kH2O, kNaCl, kCO2}, {{kH2ONaCl, 0, 1}, {kH2OCO2, 0, 2}, {kNaClCO2, 1, 2}}, kCO2},
    {21, 3, {kH2O, kNaCl, kCH4}, {{kH2ONaCl, 0, 1}, {kH2OCH4, 0, 2}, {kNaClCH4, 1, 2}}, kCH4},
    // no factors of the three together: the term reports them missing when it is built
    {31, 3, {kH2O, kNaCl, kKCl}, {{kH2ONaCl, 0, 1}, {kH2OKCl, 0, 2}, {kNaClKCl, 1, 2}}, kNone},
};

}  // namespace

AnderkoDispersion::AnderkoDispersion()
{
  setModelName("Dispersion Anderko");
}

AnderkoDispersion::~AnderkoDispersion() = default;

// Resizes a tree that is already built. The tree has count + 2 variables, T being index 0, so two
// components need four; if it is not built yet or already has that number, the base class call is
// enough.
void AnderkoDispersion::number_of_components(int count)
{
  Dispersion0::number_of_components(count);
  if (!isBuilt() || root->getNumberOfVariables() == count + 2)
    return;
  root->number_of_variables(count + 2);
  // The dependencies are declared again only after the new variable count is set, and analysed
  // after that, since both steps work on the resized tree.
  specify_dependencies();
  root->analyze_dependencies();
  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
}

// A code without a row in the table leaves the object as it was, without a message.
void AnderkoDispersion::setSystemCode(char code)
{
  const unsigned char c = static_cast<unsigned char>(code);
  for (const SystemRow& row : kSystems) {
    if (row.code != c)
      continue;
    // Components already prepared keep their expressions: a second system is reported and dropped
    // instead of being laid over the first.
    if (preparedComponents() != 0) {
      std::fprintf(stderr, "%s: prepared already; system code %u ignored\n", getModelName(), c);
      return;
    }
    // The count is set before any expression is supplied, because the supply functions write into
    // slots indexed by component.
    preAllocateComponentsNumber(row.n);
    for (int i = 0; i < row.n; ++i)
      supplyComponent(row.component[i], i);
    // Runs over all three entries whatever n is; the empty ones carry kNoPair and fall through the
    // default of supplyPair.
    for (const PairRow& p : row.pair)
      supplyPair(p.factors, p.i, p.j);
    if (row.tripleGas == kCO2)
      setExpressionsForH2ONaClCO2(0, 1, 2);
    else if (row.tripleGas == kCH4)
      setExpressionsForH2ONaClCH4(0, 1, 2);
    return;
  }
}

void AnderkoDispersion::supplyComponent(int component, int i)
{
  switch (component) {
  case kH2O: setExpressionsForH2O(i); break;
  case kNaCl: setExpressionsForNaCl(i); break;
  case kKCl: setExpressionsForKCl(i); break;
  case kCO2: setExpressionsForCO2(i); break;
  case kCH4: setExpressionsForCH4(i); break;
  default: break;
  }
}

void AnderkoDispersion::supplyPair(int factors, int i, int j)
{
  switch (factors) {
  case kH2ONaCl: setExpressionsForH2ONaCl(i, j); break;
  case kH2OKCl: setExpressionsForH2OKCl(i, j); break;
  case kH2OCO2: setExpressionsForH2OCO2(i, j); break;
  case kH2OCH4: setExpressionsForH2OCH4(i, j); break;
  case kNaClCO2: setExpressionsForNaClCO2(i, j); break;
  case kNaClCH4: setExpressionsForNaClCH4(i, j); break;
  case kNaClKCl: setExpressionsForNaClKCl(i, j); break;
  default: break;
  }
}

// --- Nodes of T --------------------------------------------------------------------------------

FVar* AnderkoDispersion::linearT(const char* name, double slope, double offset)
{
  FVar* f = makeNode<FVar>(name);
  f->setVariableIndex(0);
  f->set_scalars2(slope, offset);
  return f;
}

// A leaf without operands, for coefficients that do not vary with T, so that they fill the same
// kind of slot as the T-dependent ones.
KVar* AnderkoDispersion::constant(const char* name, double c)
{
  KVar* k = makeNode<KVar>(name);
  k->set_scalars1(c);
  return k;
}

Square* AnderkoDispersion::square(const char* name, Expression& u)
{
  Square* s = makeNode<Square>(name);
  s->tie1(u);
  return s;
}

Cube* AnderkoDispersion::cube(const char* name, Expression& u)
{
  Cube* c = makeNode<Cube>(name);
  c->tie1(u);
  return c;
}

// Gives k / u, which lets a gas put its Tc in k and get Tr directly from T.
Inverse* AnderkoDispersion::inverse(const char* name, Expression& u, double k)
{
  Inverse* r = makeNode<Inverse>(name);
  r->tie1(u);
  r->set_scalars1(k);
  return r;
}

Power* AnderkoDispersion::power(const char* name, Expression& u, double p)
{
  Power* w = makeNode<Power>(name);
  w->tie1(u);
  w->set_scalars3(1.0, p, 0.0);
  return w;
}

// Gives c0 + c1 exp(c2 u). For KCl at T = 711.9 the squared term u is 0, so a = 2.7622 + 0.8784 =
// 3.6406.
Exponential* AnderkoDispersion::exponential(const char* name, Expression& u, double c0,
                                            double c1, double c2)
{
  Exponential* e = makeNode<Exponential>(name);
  e->tie1(u);
  e->set_scalars3(c0, c1, c2);
  return e;
}

Sum1* AnderkoDispersion::sum1(const char* name, Expression& u, double a, double c)
{
  Sum1* s = makeNode<Sum1>(name);
  s->tie1(u);
  s->set_scalars2(a, c);
  return s;
}

Sum2* AnderkoDispersion::sum2(const char* name, Expression& u, Expression& v, double a,
                              double b, double c)
{
  Sum2* s = makeNode<Sum2>(name);
  s->tie2(u, v);
  s->set_scalars3(a, b, c);
  return s;
}

// Needs as many coefficients as terms, in the same order. The constant goes into the scalar right
// after them: with three terms the coefficients are scalars 0 to 2 and c is scalar 3.
Sum* AnderkoDispersion::sum(const char* name, std::initializer_list<Expression*> terms,
                            std::initializer_list<double> coefficients, double c)
{
  Sum* s = makeNode<Sum>(name);
  const int m = static_cast<int>(terms.size());
  s->number_of_terms(m);
  int i = 0;
  for (Expression* t : terms)
    s->tiei(i++, *t);
  i = 0;
  for (double k : coefficients)
    s->set_scalar(i++, k);
  s->set_scalar(m, c);
  return s;
}

Product* AnderkoDispersion::product(const char* name, Expression& u, Expression& v)
{
  Product* p = makeNode<Product>(name);
  p->tie2(u, v);
  return p;
}

Selector* AnderkoDispersion::selector(const char* name, Expression& x, Expression& u,
                                      Expression& v)
{
  Selector* s = makeNode<Selector>(name);
  s->tie3(x, u, v);
  return s;
}

// --- Components ----------------------------------------------------------------------------------

// Tr = 647.067 / T;  a = 0.171825354 + 0.182838483 Tr + 0.15466527 Tr^2 + 0.010718969 Tr^4,
// c and d alike, e = -9
void AnderkoDispersion::setExpressionsForH2O(int i)
{
  b[i] = kCovolumeH2O;
  // The slope is 1 / 647.067, so this node is T / 647.067 and its inverse is Tr. At T = 647.067 Tr
  // is 1 and a is the plain sum of its four coefficients, 0.520048076.
  FVar* TH2O = linearT("TH2O", 0.001545435016775697, 0.0);
  Inverse* TrH2O = inverse("TrH2O", *TH2O);
  Square* Tr2 = square("Tr2", *TrH2O);
  // The fourth power is the square of the square, which reuses the Tr2 node.
  Square* Tr4 = square("Tr4", *Tr2);
  *ai(i) = sum("aH2O", {TrH2O, Tr2, Tr4}, {0.182838483, 0.15466527, 0.010718969}, 0.171825354);
  *ci(i) = sum("cH2O", {TrH2O, Tr2, Tr4}, {-8.87482349, 3.17933413, -0.16869781}, 2.95354801);
  *di(i) = sum("dH2O", {TrH2O, Tr2, Tr4}, {9.44220297, -3.1440167, 0.14953913}, 2.13933917);
  *ei(i) = constant("eH2O", -9.0);
}

// a = 1.441215 + 0.564353586 exp(-0.4817 (0.01 T - 8.959)^2)
//     - exp(-0.6154 (0.01 T - 5.403)^3.26)
void AnderkoDispersion::setExpressionsForNaCl(int i)
{
  b[i] = kCovolumeNaCl;
  FVar* t00 = linearT("t00", 0.01, -8.959);
  Square* t0 = square("t0", *t00);
  FVar* t10 = linearT("t10", 0.01, -5.403);
  Power* t1 = power("t1", *t10, 3.26);
  *ci(i) = constant("cNaCl", -2.7501);
  *di(i) = constant("dNaCl", 8.0969);
  *ei(i) = constant("eNaCl", -9.0);
  // The constant 1.441215 of a travels in this node as c0; a2v has c0 = 0 and c1 = -1, so adding
  // the two with weights 1 subtracts the second exponential.
  Exponential* a2u = exponential("a2u", *t0, 1.441215, 0.564353586, -0.4817);
  Exponential* a2v = exponential("a2v", *t1, 0.0, -1.0, -0.6154);
  *ai(i) = sum2("aNaCl", *a2u, *a2v, 1.0, 1.0, 0.0);
}

// a = 2.7622 + 0.8784 exp(-0.1121 (0.01 T - 7.119)^2)
void AnderkoDispersion::setExpressionsForKCl(int i)
{
  b[i] = kCovolumeKCl;
  FVar* t00 = linearT("t00", 0.01, -7.119);
  Square* t0 = square("t0", *t00);
  *ai(i) = exponential("aKCl", *t0, 2.7622, 0.8784, -0.1121);
  *ci(i) = constant("cKCl", -2.7501);
  *di(i) = constant("dKCl", 8.0969);
  *ei(i) = constant("eKCl", -9.0);
}

// The functions of a gas, Tr = Tc / T: a = a1 Tr + a2 Tr^2 + a4 Tr^4 + a0, ac = ac1 Tr + ac0,
// ad = ad1 Tr + ad0, ae constant, each node named as the gas names it.
struct AnderkoDispersion::GasFunctions {
  // Tc is the numerator of Tr, so it must be in the same unit as T.
  double b, Tc;  // m3/mol, K
  const char *Tr, *a, *ac, *ad, *ae;
  double aCoefficients[4];  // of Tr, Tr^2, Tr^4, and the constant
  double acCoefficients[2], adCoefficients[2];  // of Tr, and the constant
  double aeValue;
};

// At T = 304.2 Tr is 1, which gives a = 0.400790538 and ac = -0.3666298041, a quick check after a
// change to the numbers.
const AnderkoDispersion::GasFunctions AnderkoDispersion::kCO2Functions = {
    kCovolumeCO2, 304.2, "TrCO2", "aCO2", "acCO2", "adCO2", "aeCO2",
    {-0.236222839, 0.351977858, -0.101456034, 0.386491553}, {0.0518786559, -0.41850846},
    {0.140232739, 1.49548462}, -3.04732284};

const AnderkoDispersion::GasFunctions AnderkoDispersion::kCH4Functions = {
    kCovolumeCH4, 190.55, "TrCH4", "aCH4", "acCH4", "adCH4", "aeCH4",
    {-0.1547078, 0.34764764, -0.226654635, 0.23309527}, {-0.155522557, -0.279922367},
    {1.0029429, 1.04079403}, -4.31589522};

// a, and the products ac, ad, ae themselves
void AnderkoDispersion::setGasExpressions(int i, const GasFunctions& g)
{
  // Unlike the salts and H2O, a gas fills aci, adi and aei and leaves ci, di and ei alone, so its
  // coefficients must not be multiplied by a once more.
  b[i] = g.b;
  // Plain T, with slope 1 and offset 0: the scaling by Tc is left to the inverse node, whereas H2O
  // scales in its linear node.
  FVar* T_ = linearT("T_", 1.0, 0.0);
  Inverse* Tr = inverse(g.Tr, *T_, g.Tc);
  Square* Tr2 = square("Tr2", *Tr);
  Square* Tr4 = square("Tr4", *Tr2);
  const double* a = g.aCoefficients;
  *ai(i) = sum(g.a, {Tr, Tr2, Tr4}, {a[0], a[1], a[2]}, a[3]);
  *aci(i) = sum1(g.ac, *Tr, g.acCoefficients[0], g.acCoefficients[1]);
  *adi(i) = sum1(g.ad, *Tr, g.adCoefficients[0], g.adCoefficients[1]);
  *aei(i) = constant(g.ae, g.aeValue);
}

void AnderkoDispersion::setExpressionsForCO2(int i)
{
  setGasExpressions(i, kCO2Functions);
}

void AnderkoDispersion::setExpressionsForCH4(int i)
{
  setGasExpressions(i, kCH4Functions);
}

}  // namespace kaldux
