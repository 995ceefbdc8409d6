#include "kaldux/water/MaoDuanSalinityModel.h"

#include <cmath>
#include <cstdio>

#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/PotterBrown.h"
#include "kaldux/water/WagnerPruss.h"

namespace kaldux {

namespace {

constexpr double kWaterMolarMass = 0.018015268;  // kg/mol
constexpr double R = kGasConstant;               // J/(mol K)

// One salt's parameter set, c1 ... c23 in the publication's order, the reference molality and
// the validity range.
struct MaoDuanSet {
  double c[23];
  double referenceMolality;  // mol/kg
  double Tmin, Tmax;         // K
  double PminMPa, PmaxMPa;
  double maximumMolality;    // mol/kg
};

constexpr MaoDuanSet kSets[] = {
    // NaCl
    {{1066.07098, -0.00839622456, 0.000535429127, 7.55373789e-07, -0.419512335, 0.00145082899,
      -3.47807732e-06, 0, 0.0110913788, 0.00114498252, -5.5118127e-06, 7.05483955e-09,
      -0.0505734723, -0.000132747828, 4.77261581e-06, -1.76888377e-08, 0, 0.000640541237,
      0.000307698827, -0.000164042763, 7.06784935e-07, -6.50338372e-10, -0.000450906014},
     6, 273.15, 573.15, 0.1, 100, 6},
    // LiCl
    {{1172.7148, 0.140527916, -0.000553962649, 1.72402126e-06, -1.57184556, 0.00889959461,
      -1.52090064e-05, 0, 0.00733553879, 0.000406701494, -2.38873863e-06, 3.94900863e-09,
      -0.0356131664, -6.18472877e-05, 3.00484214e-06, -1.02229075e-08, 0, 0.000235592818,
      -0.000268117086, -2.17228726e-05, 1.19732313e-07, -1.51104808e-10, 0.000383403994},
     10, 273.15, 564.15, 0.1, 40, 10},
    // CaCl2
    {{1120.80057, -0.261669538, 0.0015204296, -6.89131095e-07, -0.511802652, 0.00222234857,
      -5.66464544e-06, 2.92950266e-09, 0.0243934633, -0.00142746873, 7.35840529e-06,
      -9.4361548e-09, -0.0518606814, -6.16536928e-05, -1.04523561e-05, 4.52637296e-08,
      -1.05076158e-10, 0.00231544709, -0.00109663211, 0.000190836111, -9.25997994e-07,
      1.54388261e-09, -0.0129354832},
     5, 273.15, 523.15, 0.1, 60, 6},
    // KCl
    {{290.812061, 6.54111195, -0.0161831978, 1.46280384e-05, 14.1397987, -0.10726623,
      0.000264506021, -2.19789708e-07, 0.0302182158, -0.00215621394, 9.24163206e-06,
      -1.10089434e-08, 0.0287018859, -0.000673119697, 0.000168332473, -7.9964564e-07,
      1.1188156e-09, -0.00659292385, -0.00202369103, -0.000170609099, 1.00510108e-06,
      -1.86624642e-09, 0.0191919166},
     6, 273.15, 543.15, 0.1, 50, 4.5},
    // MgCl2
    {{1188.80927, -1.43194546, 0.0038797322, -2.20330377e-06, 6.38745038, -0.0551728055,
      0.000150231562, -1.35757912e-07, 0.00843627549, 0.00525365072, -1.872041e-05,
      4.20263897e-08, -1.18062548, 0.000607424747, -0.00012026821, 5.23784551e-07,
      -8.23940319e-10, 0.00975167613, -0.000492959181, -0.000273642775, 5.42602386e-07,
      -1.95602825e-09, 0.100921935},
     2, 273.15, 543.15, 0.1, 30, 3},
    // SrCl2
    {{1118.94213, -0.737321458, 0.00177908655, 0, 0, 0, 0, 0, 0.022122568, 0.000662517291,
      -2.3729605e-06, 0, 0, 0, 0, 0, 0, 0, -0.0042130043, 0, 9.46738388e-08, 0, 0},
     2, 298.15, 473.15, 0.1, 2, 2},
    // BaCl2
    {{1102.29139, -0.753497776, 0.00192829036, 0, 0, -0.0011540691, 0, 0, 0.0257437715,
      0.000164541676, -9.30035886e-07, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     1.5, 273.15, 473.15, 0.1, 20, 1.6},
};

}  // namespace

MaoDuanSalinityModel::MaoDuanSalinityModel(int flag)
{
  water = new WagnerPruss(kLiquid);
  setSystemType(DM_NaCl);
  setWaterModelFlag(flag);
}

MaoDuanSalinityModel::~MaoDuanSalinityModel()
{
  delete water;
}

void MaoDuanSalinityModel::setWaterModelFlag(int flag)
{
  waterModelFlag = flag;
}

void MaoDuanSalinityModel::setSystemType(DM_SystemType type)
{
  DensityModel::setSystemType(type);
  if (type < DM_NaCl || type > DM_BaCl2)
    return;
  const MaoDuanSet& set = kSets[type];
  for (int i = 0; i < 23; ++i)
    c[i] = set.c[i];
  referenceMolality = set.referenceMolality;
  Tmin = set.Tmin;
  Tmax = set.Tmax;
  Pmin = 1e6 * set.PminMPa;
  Pmax = 1e6 * set.PmaxMPa;
  maximumMolality = set.maximumMolality;
}

// Vsol = m V_r/m_r + (1 - m/m_r) W + m DH + m BC (cm3 per kg of water), with the volume W of
// 1 kg of water, the Debye-Hueckel term DH = nu |z_M z_X| A_V (h - h_r),
// h = ln(1 + b sqrt(I))/(2b), and the virial term
// BC = 2 nu_M nu_X R T [(m - m_r) B + nu_M z_M (m^2 - m_r^2) C].
double MaoDuanSalinityModel::calculate_density()
{
  if (waterModelFlag != 0 && waterModelFlag != 1) {
    errorflag = 1;
    return 0;
  }
  // beyond the salt's published range the fit diverges (25552 kg/m3 at 700 K and 604 bar), and
  // below the pressure where the brine boils it has no liquid (762 kg/m3 at 573 K and 1 bar)
  if (!insideRangeOfLiquid("Mao-Duan"))
    return failedDensity();
  // pure water: volume (m3/mol) and its pressure derivative
  double Vw = 0, dVwdP = 0;
  if (waterModelFlag == 0) {
    water->temperature(T);
    water->pressure(P * 1e-5);
    water->calculate_molar_volume();
    Vw = water->V;
    dVwdP = 1 / water->dPdV;
    // the model is one of liquid water: a failed solve or a root on the gas side is no density
    if (water->errorflag || !(Vw < WaterEOS::kCriticalVolume))
      return failedDensity();
  } else {
    double dPdV = 0;
    Vw = WaterEOS::calculateSpiveyVolume(T, P * 1e-5, &dPdV);
    dVwdP = 1 / dPdV;
  }
  if (!(std::isfinite(Vw) && Vw > 0 && std::isfinite(dVwdP)))
    return failedDensity();
  double dEpsdP = 0;
  // the water of a liquid brine, which may lie below water's own saturation pressure
  const double eps = WaterEOS::bradleyPitzerSolventEpsilon(T, P * 1e-5, &dEpsdP);
  if (!(std::isfinite(eps) && eps > 0 && std::isfinite(dEpsdP)))
    return failedDensity();
  dEpsdP *= 1e-5;  // per Pa
  const double rhow = kWaterMolarMass / Vw;                // kg/m3
  const double drhowdP = -kWaterMolarMass * dVwdP / (Vw * Vw);

  // Debye-Hueckel volume slope: -4 R T (2 pi N_A)^0.5 (e^2/(4 pi eps0 k T))^1.5 / 3 times
  // d(sqrt(rho_w) eps^-1.5)/dP
  const double AV = -4 * R * T * 1945204387271.2803 *
                    std::pow(2.566971139329e-38 / (1.536189334327748e-33 * T), 1.5) / 3 *
                    (drhowdP / (2 * std::sqrt(rhow)) * std::pow(eps, -1.5) -
                     1.5 * std::sqrt(rhow) * dEpsdP * std::pow(eps, -2.5));

  m_M = nu_M * molal;
  m_X = nu_X * molal;
  constexpr double b = 1.2;
  const double I = 0.5 * (m_M * z_M * z_M + m_X * z_X * z_X);
  const double h = std::log(1 + b * std::sqrt(I)) / (2 * b);
  const double mr = referenceMolality;
  const double Ir = 0.5 * mr * (nu_M * z_M * z_M + nu_X * z_X * z_X);
  const double hr = std::log(1 + b * std::sqrt(Ir)) / (2 * b);

  const double Pm = P * 1e-6;  // MPa
  const double T2 = T * T, T3 = T2 * T;
  const double Vr = c[0] + c[1] * T + c[2] * T2 + c[3] * T3 +
                    Pm * (c[4] + c[5] * T + c[6] * T2 + c[7] * T3);
  const double B = c[8] / (T - 227) + c[9] + c[10] * T + c[11] * T2 + c[12] / (647 - T) +
                   Pm * (c[13] / (T - 227) + c[14] + c[15] * T + c[16] * T2 + c[17] / (647 - T));
  const double C = c[18] / (T - 227) + c[19] + c[20] * T + c[21] * T2 + c[22] / (647 - T);

  const double m = molal;
  const double W = 1e6 / rhow;  // cm3 per kg of water
  const double zz = std::fabs(z_M * z_X);
  const double DH = nu * zz * AV * (h - hr) * 1e6;
  const double BC = 2 * nu_M * nu_X * R * T * ((m - mr) * B + nu_M * z_M * (m * m - mr * mr) * C);
  const double Vsol = m * Vr / mr + (1 - m / mr) * W + m * DH + m * BC;

  const double specific = Vsol / (1000 + 1000 * m * saltMolarMass) * 0.001;  // m3/kg
  if (!std::isfinite(storeDensity(1 / specific)))
    return failedDensity();
  Vphi = (Vr - W) / mr - nu * zz * AV * hr * 1e6 -
         2 * nu_M * nu_X * R * T * (mr * B + nu_M * z_M * mr * mr * C);
  return density;
}

double MaoDuanSalinityModel::failedDensity()
{
  storeDensity(std::nan(""));
  Vphi = std::nan("");
  return density;
}

void MaoDuanSalinityModel::compare_with_Potter_Brown()
{
  PotterBrown table;
  if (!table.hasTable()) {
    std::fprintf(stderr, "%s", PotterBrown::kNoTableMessage);
    return;
  }
  int count = 0;
  double sum = 0;
  CNumericLocale cl;
  for (double m : PotterBrown::mmTab) {
    std::printf("%12s %12s %12s %12s %12s %12s \n\n", "m", "T (°C)", "P (bar)", "rho_Mao (kg/m3)",
                "rho_Pot (kg/m3)", "dev (%%)");
    molality(m);
    table.molality(m);
    for (int j = 0; j < 12; ++j) {
      const double t = PotterBrown::tcTab[j];
      temperature(273.15 + t);
      table.temperature(273.15 + t);
      for (int k = 1; k <= 10; ++k) {
        const double p = PotterBrown::pbTab[k];
        pressure(p);
        table.pressure(p);
        double rhoMao = calculate_density();
        double rhoPot = table.calculate_density();
        if (errorflag)
          rhoMao = 1.0;
        double dev = 0;
        if (table.errorflag) {
          rhoPot = std::nan("");
          dev = std::nan("");
        } else {
          dev = (rhoMao - rhoPot) / rhoPot * 100;
          ++count;
          sum += std::fabs(dev);
        }
        std::printf("%12lf %12lf %12lf %12lf %12lf %12lf\n", m, t, p, printable(rhoMao),
                    printable(rhoPot), printable(dev));
      }
    }
    std::printf("\n");
  }
  std::printf("n %d dev %f\n", count, printable(sum / count));
}

}  // namespace kaldux
