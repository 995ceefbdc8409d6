#pragma once
// Steam fractions of water and magma together after an expansion: m kg of water per kg of
// magma, of which the fraction x by mass is liquid, on the saturated liquid and vapour volumes
// Vlex and Vvex (m3/mol) at the external pressure; 4.86e-5 stands for the magma's volume in
// these units.
namespace kaldux {

constexpr double kMagmaVolumeInMixture = 4.86e-5;

// Steam mass fraction of water plus magma.
inline double steamMassWithMagma(double m, double x)
{
  return m * (1 - x) / (1 + m);
}

// Steam volume fraction of water plus magma.
inline double steamVolumeWithMagma(double m, double x, double Vlex, double Vvex)
{
  return m * (1 - x) * Vvex / (m * x * Vlex + m * (1 - x) * Vvex + kMagmaVolumeInMixture);
}

// Steam volume fraction of water that ends as vapour of molar volume V (m3/mol).
inline double vapourVolumeWithMagma(double m, double V)
{
  return m * V / (m * V + kMagmaVolumeInMixture);
}

}  // namespace kaldux
