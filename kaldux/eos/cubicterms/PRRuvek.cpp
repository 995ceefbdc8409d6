/*
 * Feeds critical data and alpha parameters into a two-term cubic model, and runs saturation curves
 * of water with it and with a reference model. Component data come from constants for water and
 * from a file for other accepted names, and both routes meet at the same parameter step. The last
 * component then triggers the binary pairs.
 */
#include "kaldux/eos/cubicterms/PRRuvek.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/water/WagnerPruss.h"

namespace kaldux {

namespace {

// Water: Tc (K), Pc (Pa), omega, M (kg/mol), the critical-search estimates and the six
// fitted alpha parameters m, L2, L30, L31, L4, N4.
constexpr double kWaterTc = 647.13, kWaterPc = 22055000, kWaterOmega = 0.345;
constexpr double kWaterM = 0.018015268;
constexpr double kWaterTc0 = 649, kWaterVc0 = 7e-05;
constexpr double kWaterAlpha[6] = {0.85360439, 0.892972678, 0.905476289,
                                   0.869215621, 0.888479072, 1.007293331};

}  // namespace

PRRuvek::PRRuvek(int kind, int variant, char dynamic) : BinaryParameterPhase(kind, dynamic)
{
  assembleTerms(new Ruvek(variant), "PRRuvek");
}

PRRuvek::~PRRuvek() = default;

void PRRuvek::read_component_data(int i, const char* name)
{
  if (!checkComponentIndex(i, "read_component_data"))
    return;
  double Tc = 0, Pc = 0, omega = 0;
  // The zeros stay in place for a component read from a file; only water replaces them.
  double alpha[6] = {0, 0, 0, 0, 0, 0};
  if (name && std::strcmp(name, "H2O") == 0) {
    Tc = kWaterTc;
    Pc = kWaterPc;
    omega = kWaterOmega;
    molarMass[i] = kWaterM;
    TcEstimate = kWaterTc0;
    VcEstimate = kWaterVc0;
    std::copy(kWaterAlpha, kWaterAlpha + 6, alpha);
    // Water reads no file, so it has to be marked complete here, or the parameter step below would
    // skip it.
    componentData.markComplete(i);
  } else if (name && (std::strcmp(name, "CO2") == 0 || std::strcmp(name, "CH4") == 0)) {
    std::fprintf(stderr, "Cannot treat %s component\n", name);
    // Marking the component incomplete keeps its zero Tc and Pc out of the divisions below, while
    // the pair step can still run.
    componentData.markIncomplete(i, *this, name, "refused by the model");
  } else {
    if (!readCriticalData(i, name, "./compo", "Cannot open %s file !\n", Tc, Pc, omega))
      return;
  }
  if (componentData.complete(i)) {
    // For water this is 0.64682239464 * 647.13 / 22055000 = 1.898e-5 m3/mol.
    repulsion().set_covolume(i, 0.64682239464 * Tc / Pc);
    attraction().set_parameters(i, Tc, Pc, omega, alpha[0], alpha[1], alpha[2], alpha[3],
                                alpha[4], alpha[5]);
  }
  if (i == n - 1)
    read_BIP();
}

void PRRuvek::read_BIP()
{
  setBuiltInPairs();
}

void PRRuvekTest0()
{
  auto curve = [](FluidPhase& phase, const char* suffix) {
    const std::optional<std::string> path = fileNameWithSuffix("satu", suffix);
    if (!path)
      return;
    phase.calculate_saturation_curve(path->c_str(), 2, 650.0, -1.0, 6e-05, 6e-05, 270.0,
                                     kIgorText, suffix, nullptr);
  };
  WagnerPruss water(kLiquid);
  curve(water, "0");
  // The four models are built with equal arguments, and each stays alive while the next ones run.
  // They are released only after the last curve, newest first.
  std::unique_ptr<PRRuvek> models[4];
  const char* suffixes[4] = {"1", "2", "3", "4"};
  for (int k = 0; k < 4; ++k) {
    models[k] = std::make_unique<PRRuvek>(kLiquid, 0, 0);
    models[k]->number_of_components(1);
    models[k]->add_component("H2O");
    curve(*models[k], suffixes[k]);
  }
  for (int k = 3; k >= 0; --k)
    models[k].reset();
}

}  // namespace kaldux
