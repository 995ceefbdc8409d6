#pragma once
// BoublikEOS: a fluid of hard spheres, the Boublik hard-sphere term (with its -ln V) as its only
// term and the ideal-gas function of temperature of water of the Haar-Gallagher-Kell model
// (HGKid) as its ideal-gas term:
//
//   a = -ln V + A_hs(x, V) + a_ideal(T)
//
// so that Z is the hard-sphere compressibility factor with its ideal-gas 1 (for one component
// the Carnahan-Starling (1 + eta + eta^2 - eta^3)/(1 - eta)^3, eta = b/(4V)), independent of T,
// and the energies, entropies and heat capacities change with T only through HGKid. The HGKid
// term adds nothing to the fugacities (the hard-sphere term carries -ln V). A test fluid for
// the hard-sphere term and the phase machinery; no name, components or molar masses are set.
//
// Use: BoublikEOS(kind), number_of_components(n), set_hard_sphere_diameter for each component,
// then the state.
#include "kaldux/eos/anderko/Boublik.h"
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

class BoublikEOS : public FluidPhase {
public:
  // kind: 1 vapour, 2 liquid, 5 vapour from its start volume. Start volumes 2e-5 (liquid) and
  // 2e-4 m3/mol (vapour).
  explicit BoublikEOS(int kind);
  ~BoublikEOS() override;

  // Component i (0-based; out of range: a message and errorflag 1, checkComponentIndex) gets the diameter d (m) and the
  // covolume 1.2612733694198122e24 d^3 (m3/mol).
  void set_hard_sphere_diameter(int i, double d);

  Boublik& term() { return *static_cast<Boublik*>(interactions[0]); }
};

}  // namespace kaldux
