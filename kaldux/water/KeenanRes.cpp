#include "kaldux/water/KeenanRes.h"

namespace kaldux {

KeenanRes::KeenanRes()
{
  build();
  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
}

KeenanRes::~KeenanRes()
{
  Expression::clearDebugLink(this);
  delete root;
  root = nullptr;
  sum_ = nullptr;
}

// a = ln rho + rho Q (see the header for Q and the columns C_j)
void KeenanRes::build()
{
  // the term's own reference on each member node
  auto hold = [](Expression& node) { node.retain(); };

  hold(lnRho_);
  hold(rho_);
  hold(tau_);

  // tau - tau_c; (tau - tau_a)^k, k = 1..5
  hold(tauC_);
  tauC_.tie1(tau_);
  tauC_.set_scalars2(1.0, -kTauC);
  hold(tauA_);
  tauA_.tie1(tau_);
  tauA_.set_scalars2(1.0, -kTauA);
  hold(tauA2_);
  tauA2_.tie1(tauA_);
  Expression* tauPower[5] = {&tauA_, &tauA2_};
  for (int k = 0; k < 3; ++k) {
    hold(tauAPower_[k]);
    tauAPower_[k].tie2(*tauPower[k + 1], tauA_);
    tauPower[k + 2] = &tauAPower_[k];
  }

  // (rho - rho_a)^k, k = 1..7, for rho_a = 0.634 (column 1) and 1 (columns 2..7)
  Expression* rhoA1Power[7] = {&rhoA1_, &rhoA1Square_};
  Expression* rhoAPower[7] = {&rhoA_, &rhoASquare_};
  hold(rhoA1_);
  rhoA1_.tie1(rho_);
  rhoA1_.set_scalars2(1.0, -kRhoA1);
  hold(rhoA1Square_);
  rhoA1Square_.tie1(rhoA1_);
  hold(rhoA_);
  rhoA_.tie1(rho_);
  rhoA_.set_scalars2(1.0, -kRhoA);
  hold(rhoASquare_);
  rhoASquare_.tie1(rhoA_);
  for (int k = 0; k < 5; ++k) {
    hold(rhoA1Power_[k]);
    rhoA1Power_[k].tie2(*rhoA1Power[k + 1], rhoA1_);
    rhoA1Power[k + 2] = &rhoA1Power_[k];
    hold(rhoAPower_[k]);
    rhoAPower_[k].tie2(*rhoAPower[k + 1], rhoA_);
    rhoAPower[k + 2] = &rhoAPower_[k];
  }

  // exp(-E rho)
  hold(expRho_);
  expRho_.tie1(rho_);
  expRho_.set_scalars3(0.0, 1.0, -kE);

  // C_j = A(1,j) + sum(i = 2..) A(i,j) (rho - rho_aj)^(i-1) + (A(9,j) + A(10,j) rho) exp(-E rho)
  for (int j = 0; j < kColumns; ++j) {
    hold(expCoefficient_[j]);
    expCoefficient_[j].tie1(rho_);
    expCoefficient_[j].set_scalars2(kA[9][j], kA[8][j]);
    hold(expTerm_[j]);
    expTerm_[j].tie2(expRho_, expCoefficient_[j]);

    Sum& c = column_[j];
    hold(c);
    Expression* const* powers = j == 0 ? rhoA1Power : rhoAPower;
    const int degree = kDegree[j];
    c.number_of_terms(degree + 1);
    for (int k = 0; k < degree; ++k) {
      c.tiei(k, *powers[k]);
      c.set_scalar(k, kA[1 + k][j]);
    }
    c.tiei(degree, expTerm_[j]);
    c.set_scalar(degree, 1.0);
    c.set_scalar(degree + 1, kA[0][j]);
  }

  // C_2 + sum(j = 3..7) (tau - tau_a)^(j-2) C_j
  hold(tauSum_);
  tauSum_.number_of_terms(kColumns - 1);
  tauSum_.tiei(0, column_[1]);
  tauSum_.set_scalar(0, 1.0);
  for (int j = 2; j < kColumns; ++j) {
    hold(tauColumn_[j - 2]);
    tauColumn_[j - 2].tie2(*tauPower[j - 2], column_[j]);
    tauSum_.tiei(j - 1, tauColumn_[j - 2]);
    tauSum_.set_scalar(j - 1, 1.0);
  }
  tauSum_.set_scalar(kColumns - 1, 0.0);

  // Q = C_1 + (tau - tau_c) x that sum; rho Q
  hold(tauCTimesSum_);
  tauCTimesSum_.tie2(tauC_, tauSum_);
  hold(q_);
  q_.tie2(column_[0], tauCTimesSum_);
  q_.set_scalars3(1.0, 1.0, 0.0);
  hold(rhoQ_);
  rhoQ_.tie2(q_, rho_);

  // the root
  sum_ = new Sum2;
  root = sum_;
  sum_->tie2(lnRho_, rhoQ_);
  sum_->set_scalars3(1.0, 1.0, 0.0);
}

void KeenanRes::number_of_components(int count)
{
  sizeTemperatureVolumeGraph(count, {&tau_}, {&rho_, &lnRho_});
}

void KeenanRes::calculate_fixed_parameters()
{
  // an unsized graph has no derivative storage yet
  if (root->getNumberOfVariables() >= 2)
    tau_.writeReciprocal(0, 1000.0, T);
}

void KeenanRes::calculate_volume_dependent_parameters()
{
  if (!(V > 0))
    failed = 1;
  if (root->getNumberOfVariables() < 2)
    return;
  rho_.writeReciprocal(1, kDensityFactor, V);
  lnRho_.writeLogReciprocal(1, kDensityFactor, V);
}

}  // namespace kaldux
