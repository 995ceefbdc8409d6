/*
 * Builds the water term as a graph of linked nodes and fills the three leaves that carry its
 * state. The constructor does all the linking: powers of delta and T1 first, then E, the R
 * functions, G and H, then four table-driven sums, and last the root sum. After that only the
 * leaves mLogV_, rho_ and T1_ are written, with value and derivatives, by the two calculate
 * methods. The graph must be sized through number_of_components before either of them has an
 * effect.
 */
#include "kaldux/water/HillRes.h"

#include <cmath>
#include <cstdio>

#include "kaldux/platform/Fatal.h"

namespace kaldux {

namespace {

// Used for the member nodes only; the root sum on the heap is named in the constructor but not
// retained.
void hold(Expression& node, const char* name)
{
  node.setName(name);
  node.retain();
}

// The products base^i T1^k of one family ("Ra" or "ro"), each made once from a pool of member
// nodes and named after its factors ("Ra4T5", "ro6T5").
template <int N>
class ProductPool {
public:
  ProductPool(Product (&nodes)[N], const char* prefix) : nodes_(nodes), prefix_(prefix) {}

  // Looks the pair (i, k) up by linear search and links a new node only on a miss. W1 makes Ra2T3
  // for its term {2, 3}, and W4 later gets that same node back. The caller must pass the operands
  // that belong to i and k, since a hit ignores them.
  Product& get(int i, int k, Expression& base, Expression& t1Power)
  {
    for (int m = 0; m < count_; ++m)
      if (keys_[m].i == i && keys_[m].k == k)
        return nodes_[m];
    // Comes before the writes below, which would otherwise run past both arrays of N entries.
    if (count_ == N)
      fatal(stderr, "HillRes: more than %d products %s\n", N, prefix_);
    // The key is stored before count_ advances, so keys_[m] and nodes_[m] describe the same
    // product.
    keys_[count_] = {i, k};
    Product& p = nodes_[count_++];
    char name[16];
    std::snprintf(name, sizeof name, "%s%dT%d", prefix_, i, k);
    hold(p, name);
    p.tie2(base, t1Power);
    return p;
  }
  int count() const { return count_; }

private:
  struct Key {
    int i, k;
  };
  Product (&nodes_)[N];
  const char* prefix_;
  Key keys_[N] = {};
  int count_ = 0;
};

}  // namespace

// A = ln delta + W1 + E W2 + G W3 + H W4 (see the header).
HillRes::HillRes()
{
  setModelName("HillRes");

  hold(mLogV_, "mLogV");
  hold(rho_, "rho");
  hold(T1_, "T1");

  // powers and logarithm of delta
  hold(rho2_, "rho2");
  rho2_.tie1(rho_);
  hold(rho3_, "rho3");
  rho3_.tie1(rho_);
  hold(rho4_, "rho4");
  rho4_.tie1(rho2_);
  Power* powers[3] = {&rho5_, &rho6_, &rho7_};
  const char* powerNames[3] = {"rho5", "rho6", "rho7"};
  for (int p = 0; p < 3; ++p) {
    hold(*powers[p], powerNames[p]);
    powers[p]->tie1(rho_);
    // The exponent follows the loop: p = 0, 1, 2 gives 5, 6, 7.
    powers[p]->set_scalars3(1.0, 5.0 + p, 0.0);
  }
  hold(logrho_, "logrho");
  logrho_.tie1(rho_);
  logrho_.set_scalars3(1.0, 0.0, 0.0);

  // powers of T1 = -tau
  hold(T2_, "T2");
  T2_.tie1(T1_);
  hold(T3_, "T3");
  T3_.tie1(T1_);
  hold(T4_, "T4");
  T4_.tie1(T2_);
  hold(T5_, "T5");
  T5_.tie2(T4_, T1_);
  hold(T6_, "T6");
  T6_.tie1(T3_);
  hold(T7_, "T7");
  T7_.tie2(T6_, T1_);
  hold(T8_, "T8");
  T8_.tie1(T4_);
  hold(T9_, "T9");
  T9_.tie2(T8_, T1_);
  hold(T11_, "T11");
  // T1^11 is T1^9 times T1^2; there is no node for T1^10, and T1Power stops at that k.
  T11_.tie2(T9_, T2_);

  // E = exp(-delta^2) and R1 .. R7
  hold(E_, "E");
  E_.tie1(rho2_);
  E_.set_scalars3(0.0, 1.0, -1.0);
  hold(mE_, "mE");
  mE_.tie1(E_);
  mE_.set_scalars2(-1.0, 1.0);
  hold(mElogrho_, "mElogrho");
  mElogrho_.tie2(mE_, logrho_);
  hold(rho2logrho_, "rho2logrho");
  rho2logrho_.tie2(rho2_, logrho_);
  hold(Ra1_, "Ra1");
  Ra1_.tie2(mE_, rho_);
  hold(Ra2_, "Ra2");
  Ra2_.number_of_terms(3);
  Ra2_.tiei(0, mElogrho_);
  Ra2_.tiei(1, rho2logrho_);
  Ra2_.tiei(2, rho2_);
  // One scalar per operand, then the additive constant, here 0.
  const double r2[4] = {1.0, -1.0, 0.5, 0.0};
  for (int i = 0; i < 4; ++i)
    Ra2_.set_scalar(i, r2[i]);
  Product* Rs[5] = {&Ra3_, &Ra4_, &Ra5_, &Ra6_, &Ra7_};
  char name[16];
  for (int r = 3; r <= 7; ++r) {
    std::snprintf(name, sizeof name, "Ra%d", r);
    hold(*Rs[r - 3], name);
    // R_r takes delta^(r - 2), so R3 uses delta itself and R7 uses delta^5.
    Rs[r - 3]->tie2(mE_, deltaPower(r - 2));
  }

  // G = exp(-340 T1 + 23 delta - 130 T2 - 12 delta^2 - 221), H = exp(-4 (T1 + 3))
  hold(G0_, "G0");
  G0_.number_of_terms(4);
  G0_.tiei(0, T1_);
  G0_.tiei(1, rho_);
  G0_.tiei(2, T2_);
  G0_.tiei(3, rho2_);
  const double g0[5] = {-340.0, 23.0, -130.0, -12.0, -221.0};
  for (int i = 0; i < 5; ++i)
    G0_.set_scalar(i, g0[i]);
  hold(G_, "G");
  G_.tie1(G0_);
  G_.set_scalars3(0.0, 1.0, 1.0);
  hold(H0_, "H0");
  H0_.tie1(T1_);
  // H0 is T1 + 3. At T = Tc, T1 is -1, H0 is 2 and H is exp(-8).
  H0_.set_scalars2(1.0, 3.0);
  hold(H_, "H");
  H_.tie1(H0_);
  H_.set_scalars3(0.0, 1.0, -4.0);

  // the four sums, wired from the tables
  ProductPool<kRProducts> RT1(RT1_, "Ra");
  ProductPool<kDeltaProducts> deltaT1(deltaT1_, "ro");
  // A term with k = 0 has no temperature factor, so it links the R node directly and takes nothing
  // from the pool.
  auto rTermNode = [&](const RTerm& t) -> Expression& {
    return t.k == 0 ? R(t.r) : RT1.get(t.r, t.k, R(t.r), T1Power(t.k));
  };
  auto deltaTermNode = [&](const DeltaTerm& t) -> Expression& {
    return t.k == 0 ? deltaPower(t.j) : deltaT1.get(t.j, t.k, deltaPower(t.j), T1Power(t.k));
  };
  auto wire = [](Sum& W, const char* wName, int count, auto&& term, const auto* table) {
    hold(W, wName);
    W.number_of_terms(count);
    for (int i = 0; i < count; ++i) {
      W.tiei(i, term(table[i]));
      W.set_scalar(i, table[i].c);
    }
    W.set_scalar(count, 0.0);
  };
  // W1 and W4 draw on one pool, W2 and W3 on the other, so a product common to two sums is
  // computed once.
  wire(W1_, "W1", 18, rTermNode, kW1);
  wire(W4_, "W4", 9, rTermNode, kW4);
  wire(W2_, "W2", 25, deltaTermNode, kW2);
  wire(W3_, "W3", 12, deltaTermNode, kW3);
  // The tables must use up the pools exactly. W1 has 15 terms with k > 0 and W4 has 8, two of them
  // shared (Ra2T3, Ra1T4), giving 21; W2 and W3 give 22 + 12 - 3 = 31. A changed table needs
  // matching pool sizes in the header.
  if (RT1.count() != kRProducts || deltaT1.count() != kDeltaProducts)
    fatal(stderr, "HillRes: %d and %d products for %d and %d nodes\n", RT1.count(),
          deltaT1.count(), kRProducts, kDeltaProducts);

  hold(EW2_, "EW2");
  EW2_.tie2(E_, W2_);
  hold(GW3_, "GW3");
  GW3_.tie2(G_, W3_);
  hold(HW4_, "HW4");
  HW4_.tie2(H_, W4_);

  sum_ = new Sum;
  root = sum_;
  sum_->setName("A");
  sum_->number_of_terms(5);
  Expression* terms[5] = {&mLogV_, &W1_, &EW2_, &GW3_, &HW4_};
  for (int i = 0; i < 5; ++i) {
    sum_->tiei(i, *terms[i]);
    sum_->set_scalar(i, 1.0);
  }
  sum_->set_scalar(5, 0.0);

  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
}

HillRes::~HillRes()
{
  Expression::clearDebugLink(this);
  // root and sum_ point to the same object, so it is deleted once and both pointers are cleared.
  delete root;
  root = nullptr;
  sum_ = nullptr;
}

Expression& HillRes::deltaPower(int j)
{
  switch (j) {
  case 1:
    return rho_;
  case 2:
    return rho2_;
  case 3:
    return rho3_;
  case 4:
    return rho4_;
  case 5:
    return rho5_;
  case 6:
    return rho6_;
  case 7:
    return rho7_;
  default:
    fatal(stderr, "HillRes: no node for delta^%d\n", j);
  }
}

Expression& HillRes::R(int r)
{
  switch (r) {
  case 1:
    return Ra1_;
  case 2:
    return Ra2_;
  case 3:
    return Ra3_;
  case 4:
    return Ra4_;
  case 5:
    return Ra5_;
  case 6:
    return Ra6_;
  case 7:
    return Ra7_;
  default:
    fatal(stderr, "HillRes: no node for R%d\n", r);
  }
}

Expression& HillRes::T1Power(int k)
{
  switch (k) {
  case 1:
    return T1_;
  case 2:
    return T2_;
  case 3:
    return T3_;
  case 4:
    return T4_;
  case 5:
    return T5_;
  case 6:
    return T6_;
  case 7:
    return T7_;
  case 8:
    return T8_;
  case 9:
    return T9_;
  case 11:
    return T11_;
  default:
    fatal(stderr, "HillRes: no node for T1^%d\n", k);
  }
}

void HillRes::number_of_components(int count)
{
  // The first list names the leaf of T, the second the leaves of V, matching derivative indices 0
  // and 1 below.
  sizeTemperatureVolumeGraph(count, {&T1_}, {&mLogV_, &rho_});
}

void HillRes::calculate_fixed_parameters()
{
  // an unsized graph has no derivative storage yet
  if (root->getNumberOfVariables() < 2)
    return;
  // Each derivative is the one before times -n/T, which gives the factors 1, -2, 6, -24.
  const double T2 = T * T, T3 = T2 * T, T4 = T3 * T, T5 = T4 * T;
  *T1_.dv() = -Tc / T;
  *T1_.dv(0) = Tc / T2;
  *T1_.dv(0, 0) = -2 * Tc / T3;
  *T1_.dv(0, 0, 0) = 6 * Tc / T4;
  *T1_.dv(0, 0, 0, 0) = -24 * Tc / T5;
}

void HillRes::calculate_volume_dependent_parameters()
{
  if (root->getNumberOfVariables() < 2)
    return;
  // ln(Vc/V) is ln Vc - ln V, so Vc drops out of its derivatives but stays in those of delta.
  const double V2 = V * V, V3 = V2 * V, V4 = V3 * V, V5 = V4 * V;
  *mLogV_.dv() = std::log(Vc / V);
  *mLogV_.dv(1) = -1 / V;
  *mLogV_.dv(1, 1) = 1 / V2;
  *mLogV_.dv(1, 1, 1) = -2 / V3;
  *mLogV_.dv(1, 1, 1, 1) = 6 / V4;
  *rho_.dv() = Vc / V;
  *rho_.dv(1) = -Vc / V2;
  *rho_.dv(1, 1) = 2 * Vc / V3;
  *rho_.dv(1, 1, 1) = -6 * Vc / V4;
  *rho_.dv(1, 1, 1, 1) = 24 * Vc / V5;
}

}  // namespace kaldux
