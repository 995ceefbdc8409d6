/*
 * Builds a phase of seventeen fixed components from constant tables. The constructor sets the
 * cubic's constants first, then sizes the phase and adds the names in row order. That order
 * carries the design: a component's index selects its row in kRows, and the enumerators and kPairs
 * use the same numbering. Reading the last component starts read_BIP, which fills the whole kaij
 * table.
 */
#include "kaldux/eos/cubic/Vadide.h"

#include <cstring>

namespace kaldux {

namespace {

// read_component_data converts Pc by 1e5 and Vc by 1e-6: C1 becomes 4.5e6 Pa and 9.92e-5 m3/mol.
struct VadideRow {
  const char* name;
  double Tc;     // K
  double Pc;     // bar
  double omega;
  double M;      // kg/mol
  double Vc;     // cm3/mol
  double shift;  // volume translation over bc
};

// CO2 shift: -0.0817 (Jhaveri and Youngren 1988).
constexpr VadideRow kRows[Vadide::kComponentCount] = {
    {"N2", 126.2, 33.94, 0.04, 0.02801, 89.0, -0.1927},
    {"CO2", 304.2, 73.76, 0.225, 0.04401, 93.0, -0.0817},
    {"H2S", 373.2, 89.37, 0.1, 0.03408, 117.0, -0.1288},
    {"C1", 190.6, 45.0, 0.0115, 0.01604, 99.2, -0.1595},
    {"C2", 305.4, 48.0, 0.0908, 0.03007, 148.0, -0.1134},
    {"C3", 369.8, 42.46, 0.1454, 0.0441, 203.0, -0.0863},
    {"iC4", 408.2, 36.48, 0.176, 0.05812, 263.0, -0.073},
    {"nC4", 425.3, 38.0, 0.1928, 0.05812, 255.0, -0.073},
    {"iC5", 464.7, 34.72, 0.2235, 0.07195, 306.0, -0.046},
    {"nC5", 469.6, 33.74, 0.2273, 0.07215, 304.0, -0.046},
    {"nC6", 513.0, 32.0, 0.2637, 0.08526, 385.0, 0.03},
    {"nC7", 551.0, 30.0, 0.2897, 0.0984, 425.0, 0.03},
    {"nC8", 583.0, 28.5, 0.3245, 0.112, 506.0, 0.03},
    {"nC9", 609.0, 26.5, 0.3791, 0.126, 570.0, 0.03},
    {"nC10", 631.0, 24.8, 0.4363, 0.14, 630.0, 0.03},
    {"Cn1", 713.0, 20.0, 0.6, 0.2, 1040.0, 0.1},
    {"Cn2", 903.0, 13.0, 0.8, 0.44, 1600.0, 0.2},
};

// Non-zero kaij by pair of indices (symmetric).
struct VadidePair {
  int i, j;
  double k;
};

// Must follow the order of kRows, because these values serve as component indices in kPairs and in
// the Cn1 and Cn2 branches.
enum { kN2, kCO2, kH2S, kC1, kC2, kC3, kiC4, knC4, kiC5, knC5, knC6, knC7, knC8, knC9, knC10,
       kCn1, kCn2 };

// Each pair stands once, smaller index first; a pair left out has kaij 0.
constexpr VadidePair kPairs[] = {
    {kN2, kCO2, -0.02}, {kN2, kH2S, 0.18}, {kN2, kC1, 0.04},  {kN2, kC2, 0.05},
    {kN2, kC3, 0.08},   {kCO2, kH2S, 0.1}, {kCO2, kC1, 0.1},  {kCO2, kC2, 0.14},
    {kCO2, kC3, 0.14},  {kH2S, kC1, 0.08}, {kH2S, kC2, 0.08}, {kH2S, kC3, 0.08},
    {kC1, knC6, 0.03},  {kC1, knC7, 0.03}, {kC1, knC8, 0.03}, {kC1, knC9, 0.03},
    {kC1, knC10, 0.03}, {kC1, kCn1, 0.05}, {kC1, kCn2, 0.07}, {kC2, knC6, 0.02},
    {kC2, knC7, 0.02},  {kC2, knC8, 0.02}, {kC2, knC9, 0.02}, {kC2, knC10, 0.02},
    {kC2, kCn1, 0.03},  {kC2, kCn2, 0.05}, {kC3, knC6, 0.01}, {kC3, knC7, 0.01},
    {kC3, knC8, 0.01},  {kC3, knC9, 0.01}, {kC3, knC10, 0.01}, {kC3, kCn1, 0.01},
    {kC3, kCn2, 0.03},
};

}  // namespace

Vadide::Vadide(int kind)
{
  setModelName("Vadide");
  set_the_phase_as(kind);
  Omega_a = 0.45724;
  Omega_b = 0.0778;
  Zc = 0.3333333333333333;
  excess_scale = 0.6931471805599453;  // ln 2
  delta1 = 0.41421356237309515;        // sqrt(2) - 1
  delta2 = -1 / delta1;
  m0 = 0.37464;
  m1 = 1.54226;
  m2 = -0.26992;
  ClassicalCubic0::number_of_components(kComponentCount);
  // During construction virtual calls resolve to this class's overrides, not to those of a class
  // derived from it.
  for (const VadideRow& row : kRows)
    add_component(row.name);
}

void Vadide::read_component_data(int index, const char* name)
{
  // The index test comes first so that no row past the table is read. A table name at another
  // position also takes the general lookup, for example "C1" at index 0.
  if (index >= kComponentCount || !name || std::strcmp(name, kRows[index].name) != 0) {
    ClassicalCubic0::read_component_data(index, name);
    return;
  }
  const VadideRow& row = kRows[index];
  double tc = row.Tc, pc = row.Pc * 1e5, w = row.omega, shift = row.shift;
  // The heavy fractions take these four values from the public members instead of their rows, so a
  // change to Tc_Cn1 and the like acts only once that component is read again. M and Vc still come
  // from the row.
  if (index == kCn1) {
    tc = Tc_Cn1, pc = Pc_Cn1, w = omega_Cn1, shift = shift_Cn1;
  } else if (index == kCn2) {
    tc = Tc_Cn2, pc = Pc_Cn2, w = omega_Cn2, shift = shift_Cn2;
  }
  Tc[index] = tc;
  Pc[index] = pc;
  omega[index] = w;
  molarMass[index] = row.M;
  Vc[index] = row.Vc * 1e-6;
  c1[index] = 0;
  componentData.markChecked(index, *this, name, tc, pc);
  // Constants are derived only from a Tc and Pc that markChecked accepted; c0 comes after them
  // because the shift is a fraction of bc.
  if (componentData.complete(index)) {
    deriveConstants(index);
    c0[index] = shift * bc[index];
  }
  if (index == n - 1)
    read_BIP();
}

// Every pair of the table, the zero elements included.
void Vadide::read_BIP()
{
  const int count = n < kComponentCount ? n : kComponentCount;
  // Zeroing first keeps a pair absent from kPairs from holding an earlier value. Pairs with an
  // index beyond the table are left alone.
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < i; ++j)
      set_binary_interaction_kaij(i, j, 0);
  // A phase with fewer components skips the pairs it does not have; the indices are swapped to
  // pass the larger first, as in the loop above.
  for (const VadidePair& p : kPairs)
    if (p.i < n && p.j < n)
      set_binary_interaction_kaij(p.j, p.i, p.k);
}

}  // namespace kaldux
