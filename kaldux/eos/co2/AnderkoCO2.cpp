/*
 * Assembles a one-component carbon dioxide phase from a repulsion and a perturbation term, and can
 * refit four coefficients of the latter to measured pressures. In the fit the regression calls
 * equationToFit with trial parameters and a volume; that function writes them into the live model
 * and returns its pressure. The fit therefore changes the model itself.
 */
#include "kaldux/eos/co2/AnderkoCO2.h"

#include "kaldux/eos/anderko/Boublik.h"
#include "kaldux/eos/co2/CO2Disp.h"
#include "kaldux/numeric/Fitting.h"

namespace kaldux {

AnderkoCO2::AnderkoCO2(int kind) : CO2EOS(2, static_cast<short>(kind), 0)
{
  auto* repulsion = new Boublik;
  auto* perturbation = new CO2Disp;
  set_interaction(0, repulsion);
  set_interaction(1, perturbation);
  idealInteraction = nullptr;
  Vl0 = 2e-5;
  Vv0 = 2e-4;
  setModelName("Anderko CO2");
  FluidPhase::number_of_components(1);
  add_component("CO2");
  // Both terms take the same covolume; a change to only one of them would make the repulsion and
  // the perturbation describe different molecules.
  repulsion->set_parameters({kCovolume});
  perturbation->set_covolume(kCovolume);
  molarMass[0] = kMolarMass;
  M = kMolarMass;
  setPublishedRange(kTmin, kTmax, kPmax);
  // its authors give pure CO2 no range: the bounds are this program's
  rangePublished = false;
  rangeNote = "a bound of this program's, not Anderko and Pitzer's, who give pure CO2 no range: "
              "within it the model keeps within 1.5 % of the IUPAC equation and matches "
              "Shmonov's volumes";
}

AnderkoCO2::~AnderkoCO2() = default;

void AnderkoCO2::equationToFit(double* X, double* P, double& F, double&, double*, int&)
{
  // The cast relies on the constructor having put the CO2Disp in slot 1; swapping the two terms
  // would break it.
  static_cast<CO2Disp*>(interactions[1])->setFittingParameters(P[0], P[1], P[2], P[3]);
  volume(X[0]);
  calculate_pressure();
  // The parameter P hides the member of that name, so the pressure has to be read through this.
  F = this->P;
}

AnderkoCO2::FitResult AnderkoCO2::fitParameters()
{
  Fitting fit;
  fit._setModelToFit(this, equationMember(&AnderkoCO2::equationToFit));
  fit.set_type_of_regression(Fitting::exactXY);
  fit.number_of_parameters(4);
  fit.number_of_additional_parameters(0);
  fit.number_of_independent_variables(1);
  fit.number_of_dependent_variables(0);
  fit.number_of_points(kFitPoints);
  fit.printLevel = 1;
  fit.allocate_memory();

  // The temperature is set once for all points, because equationToFit changes only the
  // coefficients and the volume.
  temperature(kFitTemperature);
  double variance[kFitPoints];
  double volumes[kFitPoints], pressures[kFitPoints];
  for (int i = 0; i < kFitPoints; ++i) {
    // The standard deviation is 1 % of the pressure: 62611000 Pa gives 626110 Pa, squared about
    // 3.92e11 Pa^2.
    variance[i] = (0.01 * pexp[i]) * (0.01 * pexp[i]);
    volumes[i] = vexp[i];
    pressures[i] = pexp[i];
  }
  fit.read_Xm(0, volumes);
  fit.read_Ym(pressures);
  fit.read_EvY(variance);
  fit.read_EvZ(variance);
  double start[4] = {0.37, -0.39, 1.6, -3.0};
  double steps[4] = {0.001, 0.001, 0.001, 0.001};
  double variableStep[1] = {1e-9};
  fit.set_initial_parameters(start);
  fit.set_parameters_pertubation(steps);
  fit.set_variables_pertubation(variableStep);

  short status = 0;
  fit.regres(status);

  FitResult result;
  result.status = status;
  result.sumOfSquares = fit.ssq;
  for (int p = 0; p < 4; ++p)
    result.parameters[static_cast<size_t>(p)] = fit.P[static_cast<size_t>(p)];
  // The last trial the regression evaluated need not be the accepted one, so the resulting
  // parameters are written back.
  static_cast<CO2Disp*>(interactions[1])
      ->setFittingParameters(result.parameters[0], result.parameters[1], result.parameters[2],
                             result.parameters[3]);
  return result;
}

}  // namespace kaldux
