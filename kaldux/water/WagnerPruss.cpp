#include "kaldux/water/WagnerPruss.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/VapourOfWater.h"
#include "kaldux/water/Wagner.h"
#include "kaldux/water/Wagnerid.h"

namespace kaldux {

WagnerPruss::WagnerPruss(int kind) : WaterEOS(1, kind, 0)
{
  assembleWaterModel(new Wagner, new Wagnerid, "Wagner & Pruss");
  isIAPWS95 = true;
  // below it the supercooled liquid at the saturation pressure lies past its spinodal
  lowestSaturationTemperature = kWaterLowestSaturationT;
  lowestSaturationNote = kSpinodalEndsTheLiquid;
  // its pair prints apart and alike by turns up from 4.4e-8 K below its Tc
  highestResolvedSaturationT = 647.09599993;
}

WagnerPruss::~WagnerPruss() = default;

std::string WagnerPruss::whyNoPhaseOfSubstance(double t, double pbar, double v) const
{
  // below 200 K, where no spinodal is traced, its vapour above the saturation pressure is
  // refused as the other models' is
  return t < kWaterLowestSpinodalT ? whyNoVapourOfWater(*this, t, pbar, v) : "";
}

// Two fitted bounds in cm3/mol, each piecewise in T; outside every piece a bound keeps its
// fallback (18 and 10000). The pieces need not join.
char WagnerPruss::isInstable(double t, double v)
{
  if (t < 230)
    return 1;
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t, t5 = t4 * t, t6 = t5 * t;

  double vl = 18;
  if (t >= 230 && t <= 610.6)
    vl = 0.37602 * t - 12.191 - 0.0018954 * t2 + 4.9901e-06 * t3 - 6.5488e-09 * t4 +
         3.4853e-12 * t5;
  else if (t > 610.6 && t <= 636.6)
    vl = 180.07 * t - 36693 - 0.29453 * t2 + 0.00016071 * t3;
  else if (t > 636.6 && t <= 645.6)
    vl = 14268 * t - 3041600 - 22.311 * t2 + 0.011629 * t3;
  else if (t > 645.6 && t <= 646.6)
    vl = -1533.8 * t + 494550 + 1.1894 * t2;
  else if (t > 646.6 && t < 647.1)
    vl = 13.098 * t - 8420;

  double vg = 10000;
  if (t >= 230 && t <= 633.6)
    vg = std::pow(10.0, -0.31077 * t + 40.216 + 0.00095567 * t2 - 8.5928e-07 * t3 -
                            1.5619e-09 * t4 + 3.7697e-12 * t5 - 2.1582e-15 * t6);
  else if (t > 633.6 && t <= 646.6)
    vg = std::pow(10.0, -83.473 * t + 17730 + 0.13102 * t2 - 6.8561e-05 * t3);
  else if (t > 646.6 && t <= 647.1)
    vg = std::pow(10.0, 83.114 - 0.12574 * t);

  vl *= 1e-6;
  vg *= 1e-6;
  return (t > 230 && t < 647.13 && v > vl && v < vg) ? 1 : 0;
}

// Surface tension of the vapour-liquid interface, IAPWS Revised Release on Surface Tension of
// Ordinary Water Substance (2014): sigma = B tau^mu (1 + b tau), tau = 1 - T/Tc, from the
// triple point to Tc (0 there; undefined above); it extrapolates into the supercooled liquid.
void WagnerPruss::calculateSigma(double, double)
{
  constexpr struct {
    double B = 235.8e-3;  // N/m
    double b = -0.625;
    double mu = 1.256;
    double Tc = kTc;  // K, 647.096
  } kTension;
  const double tau = 1 - T / kTension.Tc;
  sigma = kTension.B * std::pow(tau, kTension.mu) * (1 + kTension.b * tau);
}

void WagnerPruss::checkInteractions()
{
  T = 500;
  V = kMolarMass / 838.025;
  temperature(T);
  volume(V);
  Interaction* residual = interactions[0];
  Interaction* ideal = idealInteraction;
  residual->calculate();
  ideal->calculate();
  {
    // the terms hold (R95/R) phi: the release's phi_o and phi_r are theirs over that factor
    const double k = Wagner::kGasConstantRatio;
    CNumericLocale c;
    std::printf("Ar0 calculated %12.10lf /  2.04797734\n",
                printable(ideal->derivatives[kA] / k));
    std::printf("Ar1 calculated %12.10lf / -3.42693206\n",
                printable(residual->derivatives[kA] / k));
  }
  std::fflush(stdout);

  // links and formulas of the residual graph
  Expression* root = residual->root;
  root->initialize_the_graph();
  root->check_pointers(stdout);
  root->printFormulas(stdout);

  // analytic derivatives beside central differences, the leaves recomputed by the term
  Expression::setDebugLink(residual, equationMember(&Interaction::calculate_the_leaves));
  std::vector<double> x = {residual->T, residual->V};
  std::vector<double> h = {1e-7, 1e-12};
  for (int i = 0; i < residual->n; ++i) {
    x.push_back(residual->x[i]);
    h.push_back(1e-9);
  }
  root->check_dependencies(stdout);
  root->check1(stdout, x.data(), h.data());
  root->check2(stdout, x.data(), h.data());
  root->check3(stdout, x.data(), h.data());
  root->check4(stdout, x.data(), h.data());

  // values of every node
  root->initialize_the_graph();
  root->printValues(stdout);
  std::fflush(stdout);
}

}  // namespace kaldux
