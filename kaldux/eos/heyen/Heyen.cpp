/*
 * Builds a mixture's a, b and c, with their temperature slopes, from component files and turns
 * them into fugacity shares. Reading fixes the critical values, the pure-component step brings
 * them to T, and the mixing step averages them, leaving Si, Ri and Qi for the fugacity step. Each
 * step reads what the one before it stored, so the arrays must be sized first and the order kept.
 */
#include "kaldux/eos/heyen/Heyen.h"

#include <cmath>

namespace kaldux {

namespace {

constexpr double R = kGasConstant;  // J/(mol K)

}  // namespace

Heyen::Heyen(int kind) : ThreePar(kind)
{
  setModelName("Heyen");
}

void Heyen::number_of_components(int count)
{
  ThreePar::number_of_components(count);
  // A repeated call with an unchanged count stops here, so pair weights already set in G survive
  // it.
  if (n <= 0 || static_cast<int>(Vc.size()) == n)
    return;
  for (std::vector<double>* v : {&Vc, &nn, &mb, &teta, &Ri, &Qi})
    v->assign(static_cast<size_t>(n), 0.0);
  G.assign(static_cast<size_t>(n * n), 1.0);
}

void Heyen::read_component_data(int i, const char* name)
{
  if (!checkComponentIndex(i, "read_component_data"))
    return;
  if (!readComponentFile(i, name, "Cannot find %s file !\n",
                         {{"Tc", &Tc[i]},
                          {"Pc", &Pc[i]},
                          {"omega", &omega[i]},
                          {"Vc", &Vc[i]},
                          {"slope", &m[i]},
                          {"nn", &nn[i]},
                          {"m", &mb[i]},
                          {"teta", &teta[i]},
                          {"mw", &molarMass[i]}}))
    return;
  if (!(Vc[i] > 0))
    componentData.markIncomplete(i, *this, name, "Vc missing or not positive");
  else
    componentData.markChecked(i, *this, name, Tc[i], Pc[i]);
  if (componentData.complete(i)) {
    constants_from_zc(Pc[i] * Vc[i] / (R * Tc[i]), Omega_a, Omega_b, Omega_c);
    deriveCriticalParameters(i);
  }
  // The index triggers this, not a tally of components read, so the last component must be read
  // last.
  if (i + 1 == n)
    read_BIP();
}

// alpha = exp(m (1 - Tr^nn)): alpha' = -alpha m nn Tr^(nn - 1)/Tc;
// beta = 1 - mb tanh(teta (Tr - 1)/2): beta' = -mb (1 - tanh^2) teta/(2 Tc).
void Heyen::calculate_parameters_of_pure_components()
{
  for (int i = 0; i < n; ++i) {
    const double Tr = T / Tc[i];
    const double power = std::pow(Tr, nn[i]);
    const double alpha = std::exp(m[i] * (1 - power));
    const double t = std::tanh(teta[i] * (Tr - 1) / 2);
    a_T[i] = ac[i] * alpha;
    da_T_dT[i] = -a_T[i] * m[i] * nn[i] * power / T;
    b_T[i] = bc[i] * (1 - mb[i] * t);
    db_T_dT[i] = -bc[i] * mb[i] * (1 - t * t) * teta[i] / (2 * Tc[i]);
    c_T[i] = cc[i];
  }
  reducePureParameters();
}

// The weighted rule on the SI parameters, reduced afterwards (Ri, Si with a).
void Heyen::calculate_mixing_parameters()
{
  a_mix = da_mix_dT = b_mix = db_mix_dT = c_mix = 0;
  for (int i = 0; i < n; ++i) {
    double q = 0, r = 0, dr = 0;
    for (int j = 0; j < n; ++j) {
      const double aij = std::sqrt(a_T[i] * a_T[j]) * (1 - kaij[ij(i, j)]);
      const double weight = G[ij(i, j)] * x[j];
      q += weight;
      r += weight * aij;
      dr += weight * aij * (da_T_dT[i] / a_T[i] + da_T_dT[j] / a_T[j]) / 2;
    }
    Qi[i] = q;
    Ri[i] = r;
    // Dividing by q makes a weighted mean: with x = (0.5, 0.5), G(0, 0) = 1 and G(0, 1) = 3, row 0
    // has q = 0.5 + 1.5 = 2 and r / q = 0.25 a00 + 0.75 a01.
    a_mix += x[i] * r / q;
    da_mix_dT += x[i] * dr / q;
    b_mix += x[i] * b_T[i];
    db_mix_dT += x[i] * db_T_dT[i];
    c_mix += x[i] * c_T[i];
  }
  // Needs its own pass, because each Si draws on Ri and Qi of every j; Ri must still be unscaled
  // here to match aij.
  for (int i = 0; i < n; ++i) {
    double s = 0;
    for (int j = 0; j < n; ++j) {
      const double aij = std::sqrt(a_T[i] * a_T[j]) * (1 - kaij[ij(i, j)]);
      s += x[j] * G[ij(j, i)] * (aij - Ri[j] / Qi[j]) / Qi[j];
    }
    Si[i] = s;
  }
  reduceMixtureParameters();
  const double scaleA = attractionScale();
  for (int i = 0; i < n; ++i)
    Ri[i] *= scaleA;
}

void Heyen::calculate_fugacities()
{
  if (!startOperation())
    return;
  // For a pure fluid Si is 0 and Ri/Qi equals Amix, so the share is 2.
  for (int i = 0; i < n; ++i)
    share_[i] = 1 + (Si[i] + Ri[i] / Qi[i]) / Amix;
  fugacitiesFromShares(share_);
}

}  // namespace kaldux
