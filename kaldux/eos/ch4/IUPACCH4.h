#pragma once
// IUPACCH4: methane by the IUPAC equation of state (Angus, Armstrong and de Reuck 1978), the
// term IUPAC1 and, in the ideal-gas slot, its zero-density offset IUPAC1ID, for one component
// "CH4" of molar mass 0.0160425 kg/mol. T in K, V in m3/mol.
//
// Z, P, the fugacities and every equilibrium at one temperature are those of the equation.
// The model has no ideal-gas heat capacity: outside fugacity mode its A, U, S ... are those of
// the IUPAC1 term, which keeps its zero-density value (a function of T alone) in them.
//
// The critical point of the equation is its reducing point (190.555 K, 10109.5 mol/m3, at
// 45.95 bar); at the normal boiling point, 111.667 K, it boils at 1.0162 bar (methane:
// 1.01325 bar).
#include "kaldux/eos/ch4/CH4EOS.h"

namespace kaldux {

class IUPACCH4 : public CH4EOS {
public:
  // kind: 1 vapour, 2 liquid, 5 vapour whose volume solve starts from its start volume.
  // Start volumes 3.5e-5 (liquid) and 3e-4 m3/mol (vapour); critical-point search from 192 K
  // and 9e-5 m3/mol; curves down to 100 K.
  explicit IUPACCH4(int kind);
  ~IUPACCH4() override;
};

}  // namespace kaldux
