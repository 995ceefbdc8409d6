#pragma once
// DaridonEOS: the Peng-Robinson model of water with hydrocarbons and carbon dioxide with the
// water mixing rule of Daridon (DaridonInt), assembled from terms: term 0 the covolume
// repulsion VdWr1, term 1 DaridonInt, the ideal-gas term Standard. The volume comes from the
// cubic in Z (PengRobinsonTermPhase); pressure, fugacities and state functions are the sums
// over the terms; the binary curves are the shared drivers, with the high-pressure isotherm.
//
// Components from the component data files "compo/<name>" (keywords Tc, Pc, omega, mw), water
// first; with R = 8.31434,
//   ac = 0.45724 R^2 Tc^2/Pc,  b = 0.0778 R Tc/Pc,
//   m = 0.418 + 1.58 w - 0.58 w^2 (w < 0.4),  m = 0.212 + 2.2 w - 0.831 w^2 (w >= 0.4).
// A missing file, or Tc or Pc missing or not positive, leaves the component without data: the
// volume, pressure and fugacity operations then fail. Each component after water takes the
// five parameters of its pair with water (k0, beta0, beta1, beta2, lambda) from the built-in
// table of Daridon et al.; a name out of the table takes (0, 1, 0, 0, 1) with a message.
#include "kaldux/eos/cubicterms/DaridonInt.h"
#include "kaldux/eos/cubicterms/PengRobinsonTermPhase.h"
#include "kaldux/eos/cubicterms/VdWr1.h"

namespace kaldux {

class DaridonEOS : public PengRobinsonTermPhase {
public:
  // Start volumes 4e-5 (liquid) and 0.04 (vapour) m3/mol; model name "Daridon EOS".
  explicit DaridonEOS(int kind);
  ~DaridonEOS() override;

  // The component's file (a water that is not component 0 said, the reading goes on); after
  // the last component the water pairs.
  void read_component_data(int i, const char* name) override;
  // The water pairs of components 1 to n - 1 from the table.
  void read_BIP();

  using PengRobinsonTermPhase::calculateTheUpperIsotherm;

  // The bubble line of the binary of bulk x1 (mole fraction of component 1) from T0 (K), in
  // steps of dT (K) or 1 bar where steep, up to 1300 K (down to the lowest curve temperature),
  // into the IGOR file "isop" + suffix: an equilibrium object IFP over this phase as the liquid
  // and a vapour twin of the same components, started at T0 and 800 bar from the liquid
  // (1 - x1, x1) and the vapour (0.012, 0.988). Refused (message, errorflag 1, no file) for
  // another number of components than two, a component without data or a suffix that cannot
  // name a file; errorflag 1 also when the line has no starting point or its file is not
  // written.
  void calculateTheIsopleth2(const char* suffix, double T0, double x1, double dT) override;

  VdWr1& repulsion() { return *static_cast<VdWr1*>(interactions[0]); }
  DaridonInt& attraction() { return *static_cast<DaridonInt*>(interactions[1]); }
};

}  // namespace kaldux
