#include "kaldux/eos/duan/Duan2.h"

#include <cmath>
#include <cstdio>

#include "kaldux/expression/Expr.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// Binary weights of degree 6 ("Ed" is written out: the mixing sums stop at degree 5).
constexpr double kWeights6[7] = {1, 6, 15, 20, 15, 6, 1};

// --- Tables of the binary parameters -------------------------------------------------------------

// k(T) = c0 + c1 T + c2 T^2 + c3/T + c4 ln T of k1, k2, k3 over one range of T (K).
struct ParameterRange {
  double lower, upper;
  bool lowerIncluded, upperIncluded;
  double k[3][5];
  bool contains(double T) const
  {
    return (lowerIncluded ? T >= lower : T > lower) && (upperIncluded ? T <= upper : T < upper);
  }
};

// water-carbon dioxide
const ParameterRange kWaterCarbonDioxideTable[] = {
    {323.15, 373.15, true, true,
     {{0.20611, 0.0006, 0, 0, 0},
      {0.8023278, -0.0022206, 0, 184.76824, 0},
      {1.80544, -0.0032605, 0, 0, 0}}},
    {373.15, 495.15, false, true,
     {{-10084.5042, -4.27134485, 0.00166997474, 256477.783, 1816.78},
      {9.000263, -0.00623494, 0, -2307.7125, 0},
      {-74.1163, 0.1800496, -0.000140904946, 10130.5246, 0}}},
    {495.15, 623.15, false, true,
     {{-0.3568, 0.00078888, 0, 333.399, 0},
      {-19.97444, 0.0192515, 0, 5707.4229, 0},
      {12.1308, -0.0099489, 0, -3042.09583, 0}}},
    {623.15, 1273.15, false, true,
     {{-4.53122, 0.0042113, 0, 1619.7, 0},
      {-163.4855, 0.190552, -7.228514e-05, 46082.885, 0},
      {1.7137, -0.00067136, 0, 0, 0}}},
};

// water-methane
const ParameterRange kWaterMethaneTable[] = {
    {311.15, 363.15, true, false,
     {{-0.108948, 0.00035, 0, 0, 0},
      {72992.5023, 41.0912234, -0.020488391, -1532639.28, -13739.4496},
      {16.6726, -0.0215979, 0, -2845.934, 0}}},
    {363.15, 513.15, true, false,
     {{-0.108948, 0.00035, 0, 0, 0},
      {-36.3512, 0.08256278, -6.175e-05, 5515.0249, 0},
      {0.5038515, 0.00102381, 0, 0, 0}}},
    {513.15, 1273.15, true, true,
     {{42.1575, -0.05, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}}},
};

// Carbon dioxide-methane has no usable binary parameters at or below 498.15 K. The two rows
// given for 273.15-305.15 K (k1 0.38, k2 1.74094 - 0.0058903 T, k3 1.59) and 305.15-498.15 K
// (k1 1.1, k2 3.211 - 0.0158 T - 537.814/T, k3 -0.7) give no physical mixture: with the second,
// x = 0.5 at 400 K and 60 cm3/mol has -483 bar where both pure gases have +480 and +830 bar,
// and at 300 bar the volume falls from 141 to 21 cm3/mol between 500 and 497 K (volume-
// additive mixing: 136); the first lies below the 323.15 K of the equation's mixtures and puts
// the volume 13 to 45 % above additive mixing, depending on the order of the components.
// Above 498.15 K the pair takes k = 1.
constexpr double kCarbonDioxideMethaneLowest = 498.15;  // K, refused at and below

const ParameterRange kUnity = {0, 0, true, true,
                               {{1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}}};

// The range of a table that holds T, or the nearest one (outside is set).
template <size_t N>
const ParameterRange& rangeOf(const ParameterRange (&table)[N], double T, bool& outside)
{
  for (const ParameterRange& r : table)
    if (r.contains(T))
      return r;
  outside = true;
  return T < table[0].lower ? table[0] : table[N - 1];
}

}  // namespace

Duan2::Duan2()
{
  // binary parameters 1 until a table sets them
  for (BIPDuan* k : {&k1, &k2, &k3})
    k->set_scalarsx(1, 0, 0, 0, 0);

  // power means: k copies of component 1, m of component 2
  makeMean(meanB, B[0], 1, B[1], 1);
  makeMean(C21, C[0], 2, C[1], 1);
  makeMean(C12, C[0], 1, C[1], 2);
  makeMean(D41, D[0], 4, D[1], 1);
  makeMean(D32, D[0], 3, D[1], 2);
  makeMean(D23, D[0], 2, D[1], 3);
  makeMean(D14, D[0], 1, D[1], 4);
  makeMean(F11, F[0], 1, F[1], 1);
  makeMean(gamma21, gamma[0], 2, gamma[1], 1);
  makeMean(gamma12, gamma[0], 1, gamma[1], 2);
  makeMean(E51, E[0], 5, E[1], 1);
  makeMean(E42, E[0], 4, E[1], 2);
  makeMean(E33, E[0], 3, E[1], 3);
  makeMean(E24, E[0], 2, E[1], 4);
  makeMean(E15, E[0], 1, E[1], 5);
  k1B.tie2(meanB, k1);
  k2C21.tie2(C21, k2);
  k3C12.tie2(C12, k3);

  // the entries of the mixing sums, each held once for its sum
  struct Entry {
    Sum1*& copy;
    Expression& operand;
  };
  const Entry entries[] = {
      {B11, B[0]},     {B12, k1B},      {B22, B[1]},     {C111, C[0]},     {C112, k2C21},
      {C122, k3C12},   {C222, C[1]},    {Dkm[0], D[0]},  {Dkm[1], D41},    {Dkm[2], D32},
      {Dkm[3], D23},   {Dkm[4], D14},   {Dkm[5], D[1]},  {F11s, F[0]},     {F12s, F11},
      {F22s, F[1]},    {g111, gamma[0]}, {g112, gamma21}, {g122, gamma12}, {g222, gamma[1]}};
  for (const Entry& e : entries) {
    e.copy = scaledCopy(e.operand);
    e.copy->retain();
  }
  // the scaled copies of E, held by the terms of Ed
  Geom* const Emeans[5] = {&E51, &E42, &E33, &E24, &E15};
  Ekm[0] = scaledCopy(E[0]);
  for (int m = 1; m <= 5; ++m)
    Ekm[m] = scaledCopy(*Emeans[m - 1]);
  Ekm[6] = scaledCopy(E[1]);
  for (int m = 0; m <= 6; ++m)
    Ed6[m].tie2(x6[m], *Ekm[m]);

  // the coefficient arrays, indices of the sums (0 component 1, 1 component 2)
  Expression*** b = nullptr;
  Expression*** f = nullptr;
  Expression**** c = nullptr;
  Expression**** g = nullptr;
  Expression****** d = nullptr;
  expression_sym2alloc(&b, 2);
  expression_sym2alloc(&f, 2);
  expression_sym3alloc(&c, 2);
  expression_sym3alloc(&g, 2);
  expression_sym5alloc(&d, 2);
  b[0][0] = B11;
  b[1][0] = B12;
  b[1][1] = B22;
  f[0][0] = F11s;
  f[1][0] = F12s;
  f[1][1] = F22s;
  c[0][0][0] = C111;
  c[1][0][0] = C112;
  c[1][1][0] = C122;
  c[1][1][1] = C222;
  g[0][0][0] = g111;
  g[1][0][0] = g112;
  g[1][1][0] = g122;
  g[1][1][1] = g222;
  d[0][0][0][0][0] = Dkm[0];
  d[1][0][0][0][0] = Dkm[1];
  d[1][1][0][0][0] = Dkm[2];
  d[1][1][1][0][0] = Dkm[3];
  d[1][1][1][1][0] = Dkm[4];
  d[1][1][1][1][1] = Dkm[5];

  // the seven coefficients on the heap
  sumB = new SumX2;
  sumC = new SumX3;
  sumD = new SumX5;
  sumF = new SumX2;
  leafBeta1 = new Leaf;
  sumGamma = new SumX3;
  sums_[0] = sumB;
  sums_[1] = sumC;
  sums_[2] = sumD;
  sums_[3] = sumF;
  sums_[4] = sumGamma;
  for (SumF* sum : sums_)
    sum->number_of_terms(2);
  sumB->tiex(b);
  sumC->tiex(c);
  sumD->tiex(d);
  sumF->tiex(f);
  sumGamma->tiex(g);
  sumE = new Sum;
  sumE->number_of_terms(7);
  for (int m = 0; m <= 6; ++m)
    sumE->tiei(m, Ed6[m]);
  sumE->set_scalars_(kWeights6[0], kWeights6[1], kWeights6[2], kWeights6[3], kWeights6[4],
                     kWeights6[5], kWeights6[6], 0.0);
  Bd = sumB;
  Cd = sumC;
  Dd = sumD;
  Ed = sumE;
  Fd = sumF;
  beta1 = leafBeta1;
  gama = sumGamma;

  // every member that has a parent is held by the term, so that no release deletes it
  for (int i = 0; i < 2; ++i)
    for (Leaf* leaf : {&B[i], &C[i], &D[i], &E[i], &F[i], &gamma[i]})
      leaf->retain();
  for (Leaf& leaf : x6)
    leaf.retain();
  for (Expression* node : std::initializer_list<Expression*>{
           &k1, &k2, &k3, &meanB, &C21, &C12, &D41, &D32, &D23, &D14, &F11, &gamma21, &gamma12,
           &E51, &E42, &E33, &E24, &E15, &k1B, &k2C21, &k3C12})
    node->retain();
  for (Product& term : Ed6)
    term.retain();

  build_parse_graph();
}

Duan2::~Duan2()
{
  // the root first; then the coefficients go, with the entries of the sums and the hold of Ed
  // on its terms, while every member they touch is still there
  delete A;
  A = nullptr;
  root = nullptr;
  releaseCoefficients();
}

Sum1* Duan2::scaledCopy(Expression& u)
{
  Sum1* s = new Sum1;
  s->tie1(u);
  s->set_scalars2(0.0, 0.0);
  return s;
}

void Duan2::makeMean(Geom& mean, Leaf& x1, int k, Leaf& x2, int m)
{
  mean.number_of_terms(k + m);
  for (int i = 0; i < k + m; ++i)
    mean.tiei(i, i < k ? x1 : x2);
  mean.set_scalars3(1.0, 1.0 / 3.0, 0.0);
}

// --- Set-up ------------------------------------------------------------------------------------

void Duan2::number_of_components(int count)
{
  if (!takesComponentCount(count, 2, "Can handle only two-component systems."))
    return;
  if (n == 2 && A->getNumberOfVariables() == 4)
    return;
  Interaction::number_of_components(2);
  A->number_of_variables(4);
  for (SumF* sum : sums_)
    sum->starting_index(2);
  declareVolumeLeaves(2);
  for (int i = 0; i < 2; ++i)
    for (Leaf* leaf : {&B[i], &C[i], &D[i], &E[i], &F[i], &gamma[i]})
      for (int v = 1; v < 4; ++v)
        leaf->specify_variable_dependency(v, 0);
  for (int m = 0; m <= 6; ++m) {
    x6[m].specify_variable_dependency(0, 0);
    x6[m].specify_variable_dependency(1, 0);
  }
  x6[0].specify_variable_dependency(3, 0);
  x6[6].specify_variable_dependency(2, 0);
  leafBeta1->specify_variable_dependency(0, 0);
  leafBeta1->specify_variable_dependency(1, 0);
  A->analyze_dependencies();
  if (loaded_[0] && loaded_[1])
    finishMixingRules();
}

void Duan2::set_parameters(int i, double Tc, double Pc, double* constants)
{
  if (i != 0 && i != 1)
    return;
  loaded_[i] = fluid_[i].load(Tc, Pc, constants);
  finished_ = false;
  if (n == 2 && loaded_[0] && loaded_[1])
    finishMixingRules();
}

void Duan2::set_parameters(int i, double Tc, double Pc, const Constants& constants)
{
  Constants copy = constants;
  set_parameters(i, Tc, Pc, copy.data());
}

void Duan2::set_binary_type(short type, bool swapped)
{
  binaryType_ = type;
  swapped_ = swapped;
}

void Duan2::calculate_pseudo_critical_volumes()
{
  const double Vc1 = fluid_[0].Vc, Vc2 = fluid_[1].Vc;
  const double a = std::cbrt(Vc1), b = std::cbrt(Vc2);
  for (int k = 0; k <= 6; ++k)
    for (int m = 0; k + m <= 6; ++m) {
      if (k + m < 2)
        continue;
      const double s = (k * a + m * b) / (k + m);
      Vcm_[k][m] = m == 0 ? Vc1 : (k == 0 ? Vc2 : s * s * s);
    }
}

// The factor of each scaled copy: Vc for B, Vc^2 for C, F and gamma, Vc^4 for D, Vc^5 for E.
void Duan2::finishMixingRules()
{
  calculate_pseudo_critical_volumes();
  auto v = [this](int k, int m) { return Vcm_[k][m]; };
  auto scale = [](Sum1* s, double factor) { s->set_scalars2(factor, 0.0); };
  scale(B11, v(2, 0));
  scale(B12, v(1, 1));
  scale(B22, v(0, 2));
  scale(C111, v(3, 0) * v(3, 0));
  scale(C112, v(2, 1) * v(2, 1));
  scale(C122, v(1, 2) * v(1, 2));
  scale(C222, v(0, 3) * v(0, 3));
  for (int m = 0; m <= 5; ++m) {
    const double w = v(5 - m, m);
    scale(Dkm[m], w * w * w * w);
  }
  for (int m = 0; m <= 6; ++m) {
    const double w = v(6 - m, m);
    scale(Ekm[m], w * w * w * w * w);
  }
  scale(F11s, v(2, 0) * v(2, 0));
  scale(F12s, v(1, 1) * v(1, 1));
  scale(F22s, v(0, 2) * v(0, 2));
  scale(g111, v(3, 0) * v(3, 0));
  scale(g112, v(2, 1) * v(2, 1));
  scale(g122, v(1, 2) * v(1, 2));
  scale(g222, v(0, 3) * v(0, 3));
  for (Geom* mean : {&meanB, &C21, &C12, &D41, &D32, &D23, &D14, &F11, &gamma21, &gamma12,
                     &E51, &E42, &E33, &E24, &E15})
    mean->set_scalars3(1.0, 1.0 / 3.0, 0.0);
  finished_ = true;
}

// --- Evaluation --------------------------------------------------------------------------------

std::string Duan2::noMixtureAt(double T) const
{
  if (binaryType_ != kCarbonDioxideMethane || !(T <= kCarbonDioxideMethaneLowest))
    return "";
  CNumericLocale c;
  return formatC("no CO2-CH4 states at or below %.2f K (the binary parameters there give no "
                 "physical mixture)",
                 kCarbonDioxideMethaneLowest);
}

bool Duan2::setBinaryParameters(double T)
{
  bool outside = false;
  const ParameterRange* range = &kUnity;
  switch (binaryType_) {
  case kWaterCarbonDioxide:
    range = &rangeOf(kWaterCarbonDioxideTable, T, outside);
    break;
  case kWaterMethane:
    range = &rangeOf(kWaterMethaneTable, T, outside);
    break;
  case kCarbonDioxideMethane:
    if (T <= kCarbonDioxideMethaneLowest) {
      outside = true;
      if (!reportedOutside_) {
        std::fprintf(stderr, "Duan EOS: %s\n", noMixtureAt(T).c_str());
        reportedOutside_ = true;
      }
    }
    break;
  default:
    break;
  }
  // k2 belongs to the group of two molecules of the table's first component: the term's
  // component 2 when the pair came in the other order
  BIPDuan* const k[3] = {&k1, swapped_ ? &k3 : &k2, swapped_ ? &k2 : &k3};
  for (int i = 0; i < 3; ++i) {
    const double* c = range->k[i];
    k[i]->temperature(T);
    k[i]->set_scalarsx(c[0], c[1], c[2], c[3], c[4]);
  }
  return !(outside && binaryType_ != kWaterMethane);
}

void Duan2::calculate_fixed_parameters()
{
  if (!finished_ || !(T > 0) || !std::isfinite(T)) {
    failed = 1;
    return;
  }
  if (!setBinaryParameters(T))
    failed = 1;
  calculate_x6_derivatives();
  calculate_virial_coefficients(0);
  calculate_virial_coefficients(1);
  for (SumF* sum : sums_)
    sum->set_xvariables(x);
  const double b1 = fluid_[0].a[13], b2 = fluid_[1].a[13];
  *leafBeta1->dv() = 1.0 + b1 * x[0] + b2 * x[1];
  *leafBeta1->dv(2) = b1;
  *leafBeta1->dv(3) = b2;
}

// x1^p x2^q, p + q = 6, with every derivative in x1 (variable 2) and x2 (variable 3) to fourth
// order: d^(i+j)/dx1^i dx2^j = p!/(p-i)! q!/(q-j)! x1^(p-i) x2^(q-j), 0 beyond the powers.
void Duan2::calculate_x6_derivatives()
{
  if (A->getNumberOfVariables() < 4)
    return;
  const double x1 = x[0], x2 = x[1];
  double p1[7], p2[7];  // powers 0 .. 6
  p1[0] = p2[0] = 1;
  for (int e = 1; e <= 6; ++e) {
    p1[e] = p1[e - 1] * x1;
    p2[e] = p2[e - 1] * x2;
  }
  // falling factorials e (e-1) .. (e-i+1)
  auto falling = [](int e, int i) {
    double f = 1;
    for (int r = 0; r < i; ++r)
      f *= e - r;
    return f;
  };
  auto term = [&](int p, int q, int i, int j) {
    if (i > p || j > q)
      return 0.0;
    return falling(p, i) * falling(q, j) * p1[p - i] * p2[q - j];
  };
  for (int m = 0; m <= 6; ++m) {
    const int p = 6 - m, q = m;
    Leaf& leaf = x6[m];
    *leaf.dv() = p1[p] * p2[q];
    // indices in non-increasing order: x2 (3) first, then x1 (2)
    *leaf.dv(2) = term(p, q, 1, 0);
    *leaf.dv(3) = term(p, q, 0, 1);
    *leaf.dv(2, 2) = term(p, q, 2, 0);
    *leaf.dv(3, 2) = term(p, q, 1, 1);
    *leaf.dv(3, 3) = term(p, q, 0, 2);
    *leaf.dv(2, 2, 2) = term(p, q, 3, 0);
    *leaf.dv(3, 2, 2) = term(p, q, 2, 1);
    *leaf.dv(3, 3, 2) = term(p, q, 1, 2);
    *leaf.dv(3, 3, 3) = term(p, q, 0, 3);
    *leaf.dv(2, 2, 2, 2) = term(p, q, 4, 0);
    *leaf.dv(3, 2, 2, 2) = term(p, q, 3, 1);
    *leaf.dv(3, 3, 2, 2) = term(p, q, 2, 2);
    *leaf.dv(3, 3, 3, 2) = term(p, q, 1, 3);
    *leaf.dv(3, 3, 3, 3) = term(p, q, 0, 4);
  }
}

void Duan2::calculate_virial_coefficients(int i)
{
  if (A->getNumberOfVariables() < 4)
    return;
  const int c = i == 0 ? 0 : 1;
  const Constants& a = fluid_[c].a;
  double t2[5], t3[5];
  tauPowers(fluid_[c].Tc, T, t2, t3);
  writeVirialLeaf(B[c], 1.0, a[0], a[1], a[2], t2, t3);
  writeVirialLeaf(C[c], 1.0, a[3], a[4], a[5], t2, t3);
  writeVirialLeaf(D[c], 1.0, a[6], a[7], a[8], t2, t3);
  writeVirialLeaf(E[c], 1.0, a[9], a[10], a[11], t2, t3);
  writeVirialLeaf(F[c], 1.0, 0.0, 0.0, a[12], t2, t3);
  *gamma[c].dv() = a[14];
  *beta[c].dv() = a[13];
}

}  // namespace kaldux
