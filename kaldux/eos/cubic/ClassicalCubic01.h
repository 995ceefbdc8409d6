#pragma once
// ClassicalCubic01: ClassicalCubic0 with kaij correlated from the critical data in place of
// the built-in pair table: for two components other than CO2, N2 and H2O, both at most
// 0.156 kg/mol,
//   kaij = 1 - (2 sqrt(Tc_i Tc_j)/(Tc_i + Tc_j))^((Zc_i + Zc_j)/2),  Zc = Pc Vc/(R Tc).
// Other pairs keep their values (0); kbij is not touched. The concrete model's constructor sets
// the cubic's constants and m0, m1, m2.
#include "kaldux/eos/cubic/ClassicalCubic0.h"

namespace kaldux {

class ClassicalCubic01 : public ClassicalCubic0 {
public:
  ClassicalCubic01() = default;

  void read_BIP() override;
};

}  // namespace kaldux
