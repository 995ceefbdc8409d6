#include "kaldux/eos/anderko/AnderkoH2O.h"

#include "kaldux/eos/anderko/Boublik.h"
#include "kaldux/eos/anderko/Dipole.h"
#include "kaldux/eos/anderko/H2ODisp.h"
#include "kaldux/water/Wagnerid.h"

namespace kaldux {

AnderkoH2O::AnderkoH2O(int kind) : WaterEOS(3, kind, 0)
{
  auto* repulsion = new Boublik;
  auto* dipole = new Dipole;
  auto* dispersion = new H2ODisp;
  set_interaction(0, repulsion);
  set_interaction(1, dipole);
  set_interaction(2, dispersion);
  // the ideal gas of water as IAPWS-95 has it; the hard-sphere term carries its -ln V
  auto* ideal = new Wagnerid;
  ideal->useDensityPart(false);
  idealInteraction = ideal;
  // sizes the terms for one component: their parameters come after
  setUpWater("Anderko H2O", 2e-5, 2e-4);
  TcEstimate = 648.6;
  VcEstimate = 6.174e-05;
  repulsion->set_parameters({kCovolume});
  dipole->set_parameters({kCovolume, kDipoleMoment});
  dispersion->set_covolume(kCovolume);
  setCriticalPoint(kCriticalT, kCriticalP, kCriticalV);
  setPublishedRange(0, kTmax, kPmax);
  // the pressures Anderko and Pitzer fitted; the temperature bound is this program's
  rangePublished = false;
  rangePressurePublished = true;
  rangeNote = "5000 bar is the bound of Anderko and Pitzer's fit, 1273.15 K this program's, "
              "as far as its states were checked against IAPWS-95";
  // below 399.2719 K (2.3565 bar) its saturated liquid has a heat capacity at constant volume
  // below 3R, which no water has (IAPWS-95: 65.5 J/(mol K) there; negative below 390.99 K): no
  // saturation there
  lowestSaturationTemperature = 399.28;
  lowestSaturationNote = heatCapacityEndsTheSaturation();
  // its pair prints apart and alike by turns up from 9.1e-8 K below its Tc
  highestResolvedSaturationT = 648.6193306498;
}

AnderkoH2O::~AnderkoH2O() = default;

}  // namespace kaldux
