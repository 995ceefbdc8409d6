/*
 * Copies a calculated state out of the model, gives its variables in diagram units and tells where
 * a curve's rows hold them. MetaVariable's order runs through all of it, so a change there must
 * reach the column maps too.
 */
#include "gui/app/MetastabilityData.h"

#include "kaldux/fluid/FluidPhase.h"

namespace tavol {

MetaState MetaState::of(const kaldux::FluidPhase& m)
{
  // Filled by position: the order must match the member declarations of MetaState.
  return {m.T, m.P, m.V, m.M, m.S, m.U, m.H, m.A, m.G, m.Cv, m.Cp};
}

double MetaState::value(int variable) const
{
  switch (static_cast<MetaVariable>(variable)) {
    case MetaVariable::P:
      // From SI: 1e5 Pa gives 1 bar, 1.8e-5 m3/mol gives 18 cm3/mol.
      return 1e-5 * P;
    case MetaVariable::V:
      return 1e6 * V;
    case MetaVariable::Rho:
      return M / V;
    case MetaVariable::S:
      return S;
    case MetaVariable::U:
      return U;
    case MetaVariable::H:
      return H;
    case MetaVariable::A:
      return A;
    case MetaVariable::G:
      return G;
    case MetaVariable::Cv:
      return Cv;
    case MetaVariable::Cp:
      return Cp;
    case MetaVariable::T:
      break;
  }
  return T;
}

const ColumnMap& columnMap(CurveSource source)
{
  constexpr int c = kConstantItem;
  constexpr int n = kNoItem;
  // items of T, P, V, rho, S, U, H, A, G, Cv, Cp
  static const ColumnMap maps[] = {
      {CurveSource::SaturationLiquid, 28, {3, 0, 1, 25, 12, 4, 6, 8, 10, 16, 14}},
      {CurveSource::SaturationVapour, 28, {3, 0, 2, 26, 13, 5, 7, 9, 11, 17, 15}},
      {CurveSource::Spinodal, 12, {0, 1, 2, 11, 7, 6, 3, 4, 5, n, n}},
      {CurveSource::Isotherm, 13, {c, 1, 0, 12, 5, 4, 3, 2, 6, 7, 8}},
      {CurveSource::Isobar, 13, {1, c, 0, 11, 6, 5, 4, 3, 7, 8, 9}},
      {CurveSource::Isochor, 13, {0, 1, c, c, 5, 4, 3, 2, 6, 7, 8}},
      {CurveSource::Isentrope, 13, {0, 2, 1, 12, c, 5, 4, 3, 7, 8, 9}},
      {CurveSource::Isenthalp, 13, {0, 2, 1, 12, 6, 5, c, 3, 7, 8, 9}},
      {CurveSource::SteamFraction, 11, {0, 1, 2, 10, 5, 3, 7, 4, 6, 9, 8}},
  };
  // Indexed by the enum value, so the rows must keep CurveSource's order. An item is an offset
  // within a point: the pressure of isotherm point 2, counted from 0, is number 2 * 13 + 1 = 27.
  return maps[static_cast<int>(source)];
}

std::optional<CurveSource> curveFamilyOfType(int type)
{
  if (type < 0 || type > 11)
    return std::nullopt;
  static constexpr CurveSource families[] = {
      CurveSource::Isotherm,  CurveSource::Isobar,    CurveSource::Isochor,
      CurveSource::Isentrope, CurveSource::Isenthalp, CurveSource::SteamFraction,
  };
  // Halving joins the two codes of a family: 4 and 5 both give Isochor.
  return families[type / 2];
}

}  // namespace tavol
