/*
 * Builds the residual term as a fixed expression graph and feeds its leaves. The constructor links
 * the nodes once, from powers of 1 - exp(-rho) and T0/T and four Gaussian terms up to the product
 * A0 A1 at the root. number_of_components then sizes the graph, and until that has happened the
 * two calculate methods return without writing. After it, one refreshes the leaves that depend on
 * T and the other those that depend on V, so a change of one variable leaves the other's leaves
 * alone.
 */
#include "kaldux/water/HGKres.h"

#include <cstdio>

#include "kaldux/platform/Fatal.h"

namespace kaldux {

namespace {

void hold(Expression& node, const char* name)
{
  node.setName(name);
  node.retain();
}

// Value and T derivatives to fourth order of a leaf of [T, V, x]; only the first when
// `order` is 1 (a linear function of T).
void writeT(Leaf& leaf, const double d[5], int order = 4)
{
  *leaf.dv() = d[0];
  *leaf.dv(0) = d[1];
  if (order < 2)
    return;
  *leaf.dv(0, 0) = d[2];
  *leaf.dv(0, 0, 0) = d[3];
  *leaf.dv(0, 0, 0, 0) = d[4];
}

// c/V + shift with its V derivatives to fourth order.
void writeReciprocalV(Leaf& leaf, double c, double shift, double V)
{
  const double V2 = V * V, V3 = V2 * V, V4 = V3 * V, V5 = V4 * V;
  *leaf.dv() = c / V + shift;
  *leaf.dv(1) = -c / V2;
  *leaf.dv(1, 1) = 2 * c / V3;
  *leaf.dv(1, 1, 1) = -6 * c / V4;
  *leaf.dv(1, 1, 1, 1) = 24 * c / V5;
}

// P/T^n with its T derivatives by the power rule.
void writeInversePower(Leaf& leaf, double P, int n, double T)
{
  double Tn = T;
  for (int k = 1; k < n; ++k)
    Tn *= T;
  double d[5];
  double term = P / Tn;
  d[0] = term;
  // The factor runs through -n, n(n + 1), -n(n + 1)(n + 2) and so on, while term gains one 1/T per
  // step. For n = 2 the factors are -2, 6, -24 and 120.
  double factor = -n;
  for (int k = 1; k <= 4; ++k) {
    term /= T;
    d[k] = factor * term;
    factor *= -(n + k);
  }
  writeT(leaf, d);
}

}  // namespace

// A_res = A0 A1, A0 = 1/(R T), A1 = sum(i = 1..40) c_i term_i (see the header).
HGKres::HGKres()
{
  setModelName("HGKres");
  char name[16];

  hold(A0_, "A0");
  hold(kro_, "kro");
  hold(L1_, "L1");
  hold(L2_, "L2");
  hold(L3_, "L3");
  hold(L4_, "L4");
  hold(L6_, "L6");
  hold(tau37_, "tau37");
  hold(tau39_, "tau39");
  hold(tau40_, "tau40");
  hold(delta37_, "delta37");
  hold(delta40_, "delta40");

  // (1 - exp(-rho))^k
  hold(K1_, "K1");
  // The scalars a, b, c stand for a + b exp(c u), here 1 - exp(-rho) with rho in g/cm3. At rho = 1
  // the node is about 0.632; at zero density it and all its powers vanish.
  K1_.tie1(kro_);
  K1_.set_scalars3(1.0, -1.0, -1.0);
  hold(K2_, "K2");
  K2_.tie1(K1_);
  hold(K3_, "K3");
  K3_.tie1(K1_);
  hold(K4_, "K4");
  // The higher powers are chained from lower ones already linked: 4 = 3 + 1, 5 = 4 + 1, 6 = 5 + 1,
  // 7 = 5 + 2, 9 = 7 + 2. There is no eighth power, so an exponent 8 in kk ends in the fatal
  // branch of KPower.
  K4_.tie2(K3_, K1_);
  hold(K5_, "K5");
  K5_.tie2(K4_, K1_);
  hold(K6_, "K6");
  K6_.tie2(K5_, K1_);
  hold(K7_, "K7");
  K7_.tie2(K5_, K2_);
  hold(K9_, "K9");
  K9_.tie2(K7_, K2_);

  // terms 1..36: (1 - exp(-rho))^k_i (T0/T)^l_i, a product unless l_i = 0
  Expression* terms[40];
  // Counts the product nodes used, apart from i, because a term with l = 0 links its K node
  // directly and takes none. The number of nonzero entries of ll therefore has to equal kProducts;
  // the node's name carries the term number, not its place in B_.
  int product = 0;
  for (int i = 0; i < 36; ++i) {
    if (ll[i] == 0) {
      terms[i] = &KPower(kk[i]);
      continue;
    }
    Product& p = B_[product++];
    std::snprintf(name, sizeof name, "B%d", i + 1);
    hold(p, name);
    p.tie2(KPower(kk[i]), LPower(ll[i]));
    terms[i] = &p;
  }
  if (product != kProducts)
    fatal(stderr, "HGKres: %d products for %d nodes\n", product, kProducts);

  // terms 37..40: delta^l exp(-alpha delta^k - beta tau^2)
  const GaussianTerm& g37 = kGaussianTerms[0];
  const GaussianTerm& g38 = kGaussianTerms[1];
  const GaussianTerm& g39 = kGaussianTerms[2];
  const GaussianTerm& g40 = kGaussianTerms[3];
  hold(tau237_, "tau237");
  tau237_.tie1(tau37_);
  hold(tau239_, "tau239");
  tau239_.tie1(tau39_);
  hold(tau240_, "tau240");
  tau240_.tie1(tau40_);
  hold(delta237_, "delta237");
  delta237_.tie1(delta37_);
  hold(delta240_, "delta240");
  delta240_.tie1(delta40_);
  // The square of the square: term 40 has delta^4 in its exponent where the other three have
  // delta^2. These powers are fixed by the links, not taken from the table.
  hold(delta440_, "delta440");
  delta440_.tie1(delta240_);
  hold(u37_, "u37");
  u37_.tie2(delta237_, tau237_);
  u37_.set_scalars3(-g37.alpha, -g37.beta, 0.0);
  hold(u38_, "u38");
  u38_.tie2(delta237_, tau237_);
  u38_.set_scalars3(-g38.alpha, -g38.beta, 0.0);
  hold(u39_, "u39");
  u39_.tie2(delta237_, tau239_);
  u39_.set_scalars3(-g39.alpha, -g39.beta, 0.0);
  hold(u40_, "u40");
  u40_.tie2(delta440_, tau240_);
  u40_.set_scalars3(-g40.alpha, -g40.beta, 0.0);
  Exponential* exps[4] = {&B37_, &e38_, &B39_, &B40_};
  Sum2* exponents[4] = {&u37_, &u38_, &u39_, &u40_};
  const char* expNames[4] = {"B37", "e38", "B39", "B40"};
  for (int k = 0; k < 4; ++k) {
    hold(*exps[k], expNames[k]);
    exps[k]->tie1(*exponents[k]);
    exps[k]->set_scalars3(0.0, 1.0, 1.0);
  }
  hold(B38_, "B38");
  // Term 38 alone has a power of delta, the square, in front of its exponential; the other three
  // are the bare exponential.
  B38_.tie2(delta237_, e38_);
  terms[36] = &B37_;
  terms[37] = &B38_;
  terms[38] = &B39_;
  terms[39] = &B40_;

  // the bracket: c_i = M g_i/k_i (1..36), M' g_i (37..40)
  hold(A1_, "A1");
  A1_.number_of_terms(40);
  for (int i = 0; i < 40; ++i) {
    A1_.tiei(i, *terms[i]);
    // Dividing by k undoes the factor that differentiation brings down: the density derivative of
    // (1 - exp(-rho))^k / k is (1 - exp(-rho))^(k-1) exp(-rho).
    A1_.set_scalar(i, i < 36 ? GG[i] * kM / kk[i] : GG[i] * kMGaussian);
  }
  A1_.set_scalar(40, 0.0);

  product_ = new Product;
  root = product_;
  product_->setName("A");
  product_->tie2(A0_, A1_);

  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
}

HGKres::~HGKres()
{
  Expression::clearDebugLink(this);
  // Only the root was allocated with new; the nodes below it are members and go with the object.
  delete root;
  root = nullptr;
  product_ = nullptr;
}

Expression& HGKres::KPower(int k)
{
  switch (k) {
  case 1:
    return K1_;
  case 2:
    return K2_;
  case 3:
    return K3_;
  case 4:
    return K4_;
  case 5:
    return K5_;
  case 6:
    return K6_;
  case 7:
    return K7_;
  case 9:
    return K9_;
  // No return follows, so this relies on fatal not coming back. A new exponent in kk needs a node
  // and a case here.
  default:
    fatal(stderr, "HGKres: no node for (1 - exp(-rho))^%d\n", k);
  }
}

Expression& HGKres::LPower(int l)
{
  switch (l) {
  case 1:
    return L1_;
  case 2:
    return L2_;
  case 3:
    return L3_;
  case 4:
    return L4_;
  case 6:
    return L6_;
  default:
    fatal(stderr, "HGKres: no node for (T0/T)^%d\n", l);
  }
}

void HGKres::number_of_components(int count)
{
  if (!takesComponentCount(count, 1))
    return;
  // Leaves of T go into the first list and leaves of V into the second, matching the method that
  // writes each.
  sizeTemperatureVolumeGraph(
      1, {&A0_, &L1_, &L2_, &L3_, &L4_, &L6_, &tau37_, &tau39_, &tau40_},
      {&kro_, &delta37_, &delta40_});
}

void HGKres::calculate_fixed_parameters()
{
  // an unsized graph has no derivative storage yet
  if (root->getNumberOfVariables() < 2)
    return;
  const double RT = kR * T;
  const double A0[5] = {1 / RT, -1 / (RT * T), 2 / (RT * T * T), -6 / (RT * T * T * T),
                        24 / (RT * T * T * T * T)};
  writeT(A0_, A0);
  writeInversePower(L1_, T0, 1, T);
  writeInversePower(L2_, T02, 2, T);
  writeInversePower(L3_, T03, 3, T);
  writeInversePower(L4_, T04, 4, T);
  writeInversePower(L6_, T06, 6, T);
  Leaf* taus[3] = {&tau37_, &tau39_, &tau40_};
  // Entry 1 is left out because term 38 uses the tau leaf of entry 0.
  const double Ti[3] = {kGaussianTerms[0].T, kGaussianTerms[2].T, kGaussianTerms[3].T};
  for (int k = 0; k < 3; ++k) {
    const double d[5] = {T / Ti[k] - 1, 1 / Ti[k], 0, 0, 0};
    writeT(*taus[k], d, 1);
  }
}

void HGKres::calculate_volume_dependent_parameters()
{
  if (root->getNumberOfVariables() < 2)
    return;
  constexpr double c = 1.80152e-5;  // g/cm3 times m3/mol
  writeReciprocalV(kro_, c, 0.0, V);
  // delta = rho/rho_i - 1, which is 0 at the centre of the Gaussian and -1 at zero density.
  writeReciprocalV(delta37_, c / kGaussianTerms[0].rho, -1.0, V);
  writeReciprocalV(delta40_, c / kGaussianTerms[3].rho, -1.0, V);
}

}  // namespace kaldux
