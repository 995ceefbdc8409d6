#pragma once
// Component data files of the Heyen-form models for the tests: CO2, CH4 and N2 with the
// critical data of the closed-form cubics' table, and illustrative values of the Heyen
// parameters, written into "compo/" of a fresh working directory.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "TempDir.h"
#include "eos/EosChecks.h"
#include "kaldux/eos/heyen/HCubic.h"

namespace heyentest {

constexpr double R = 8.31434;  // J/(mol K)

// While it lives, the working directory is a fresh one holding compo/CO2, compo/CH4 and
// compo/N2.
class ComponentFiles {
public:
  ComponentFiles() : dir_(true)
  {
    std::filesystem::create_directories("compo");
    write("CO2",
          "Tc 304.21 Pc 7382500 omega 0.225 mw 0.044\n"
          "Vc 9.444e-5 slope 0.62 nn 1.35 m 0.08 teta 2.5\n");
    write("CH4",
          "Tc 190.555 Pc 4595000 omega 0.013 mw 0.016\n"
          "Vc 9.8917e-5 slope 0.42 nn 1.1 m 0.05 teta 1.8\n");
    write("N2",
          "Tc 126.2 Pc 3390000 omega 0.04 mw 0.028\n"
          "Vc 9.01e-5 slope 0.45 nn 1.2 m 0.04 teta 2.0\n");
  }
  // compo/<name> with the given text.
  void write(const std::string& name, const std::string& text)
  {
    std::ofstream("compo/" + name) << text;
  }

private:
  TempDir dir_;
};

// A model with its components added.
template <class Model, class... Args>
std::unique_ptr<Model> make(std::initializer_list<const char*> names, Args... args)
{
  auto phase = std::make_unique<Model>(args...);
  phase->number_of_components(static_cast<int>(names.size()));
  phase->add_components(names);
  return phase;
}

// T (K), P (bar), x (not normalised), then the volume solve (with the fugacities) and the
// state functions.
inline void describeAt(kaldux::HCubic& phase, double T, double Pbar,
                       std::initializer_list<double> x)
{
  eostest::setState(phase, T, Pbar, x);
  phase.calculate_molar_volume();
  if (phase.errorflag == 0)
    phase.calculate_state_functions();
}

}  // namespace heyentest
