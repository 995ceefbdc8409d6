/*
 * Turns one calculated saturation record into text lines and bold headings in the results log. The
 * saturation's temperature and pressure, the external pressure and the steam share come from the
 * panel's fields, the rest from the record, so both must belong to the same calculation when the
 * report is written. Small helpers print single lines, with the digits cut to what a value's
 * relative error leaves where one is given; one routine serves both phases. The order is state,
 * liquid, steam, vaporization, then decompression of liquid, steam and their mixture, and it ends
 * early when there are no works.
 */
#include "gui/app/SaturationReport.h"

#include "gui/app/PanelFields.h"
#include "gui/app/ReportValue.h"

#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/magma/WaterSaturationResult.h"
#include "kaldux/platform/ResultsLog.h"

namespace tavol {

namespace {

// One plain line with one value (a NaN prints "nan") in at most `digits` significant digits,
// followed by one or two line feeds.
void line1(kaldux::ResultsLog& log, const char* format, double value, int digits = 17)
{
  reportLine(log, format, value, false, digits);
}
void line2(kaldux::ResultsLog& log, const char* format, double value, int digits = 17)
{
  reportLine(log, format, value, true, digits);
}

// Each fragment gets its own begin and end of RTF editing. Nothing is added to the fragment, so
// its line ends must be in it as \par.
void rtf(kaldux::ResultsLog& log, const char* fragment)
{
  log.beginEditingRTF();
  log.appendRTF(fragment);
  log.endEditingRTF();
}

// The digits a value of that relative error holds, at most `wanted`, as the panel's fields
// show it.
int held(double value, double error, int wanted = 17)
{
  return kaldux::digitsHeld(value, error, wanted);
}

// One phase's 22 lines; the last one followed by an empty line.
struct PhaseValues {
  // Filled by position from two brace lists in writeSaturationReport. All members are doubles, so
  // a changed order here still compiles but prints values under the wrong labels; change both
  // lists with it.
  double v, vs, rho, u, h, a, g, s, cv, cp, sound, jt, alpha, beta, delta;
};

void writePhase(kaldux::ResultsLog& log, const PhaseValues& p, double M,
                const SaturatedPhaseErrors& e)
{
  // M is in kg/mol, so this factor takes J/mol to J/g: with M = 0.018, 36000 J/mol times
  // 0.001/0.018 gives 2000 J/g.
  const double perGram = 0.001 / M;
  // Volumes and density are printed unscaled, so the record must already hold them in the units of
  // the labels. They are capped at kSaturationDigits, while the energies below keep the default
  // cap of 17.
  line1(log, "V     (cm3/mol) : %12.3f", p.v, held(p.v, e.v, kSaturationDigits));
  line1(log, "V     (cm3/g)   : %12.3f", p.vs, held(p.vs, e.v, kSaturationDigits));
  line1(log, "rho   (g/cm3)   : %12.3f", p.rho, held(p.rho, e.v, kSaturationDigits));
  line1(log, "U     (J/mol)   : %12.3f", p.u, held(p.u, e.u));
  line1(log, "H     (J/mol)   : %12.3f", p.h, held(p.h, e.h));
  line1(log, "A     (J/mol)   : %12.3f", p.a, held(p.a, e.a));
  line1(log, "G     (J/mol)   : %12.3f", p.g, held(p.g, e.g));
  line1(log, "S     (J/mol/K) : %12.3f", p.s, held(p.s, e.s));
  line1(log, "Cv    (J/mol/K) : %12.3f", p.cv, held(p.cv, e.cv));
  line1(log, "Cp    (J/mol/K) : %12.3f", p.cp, held(p.cp, e.cp));
  // Dividing by the molar mass leaves a relative error unchanged, so the per-gram lines reuse the
  // errors of the molar ones.
  line1(log, "U     (J/g)     : %12.3f", p.u * perGram, held(p.u * perGram, e.u));
  line1(log, "H     (J/g)     : %12.3f", p.h * perGram, held(p.h * perGram, e.h));
  line1(log, "A     (J/g)     : %12.3f", p.a * perGram, held(p.a * perGram, e.a));
  line1(log, "G     (J/g)     : %12.3f", p.g * perGram, held(p.g * perGram, e.g));
  line1(log, "S     (J/g/K)   : %12.4f", p.s * perGram, held(p.s * perGram, e.s));
  line1(log, "Cv    (J/g/K)   : %12.4f", p.cv * perGram, held(p.cv * perGram, e.cv));
  line1(log, "Cp    (J/g/K)   : %12.4f", p.cp * perGram, held(p.cp * perGram, e.cp));
  line1(log, "c     (m/s)     : %12.3f (sound velocity)", p.sound, held(p.sound, e.sound));
  // The factor 1e5 takes a coefficient per pascal to one per bar.
  line1(log, "J-T   (K/bar)   : %12.3g (Joule-Thomson coefficient)", 1e5 * p.jt,
        held(1e5 * p.jt, e.cp));
  line1(log, "alpha (K-1)     : %12.3g (isobaric expansitivity)", p.alpha,
        held(p.alpha, e.cp));
  // the record holds 1/(V dP/dV), negative in a stable state; the compressibility is its opposite
  line1(log, "beta  (bar-1)   : %12.3g (isothermal compressibility)", -1e5 * p.beta,
        held(-1e5 * p.beta, e.cp));
  line2(log, "delta (m3/mol)  : %12.3g (isothermal throttling coefficient)", p.delta,
        held(p.delta, e.cp));
}

// Final state of a decompression: mass and volume percentages of liquid and steam.
void writeFinalFractions(kaldux::ResultsLog& log, double steamMass, double steamVolume)
{
  // The liquid is printed as 100 less the steam, so a pair of percentages adds up to 100 before
  // rounding.
  line1(log, "\tFinal mass liquid %%          : %12.3f", 100 - steamMass);
  line1(log, "\tFinal volume liquid %%        : %12.3f", 100 - steamVolume);
  line1(log, "\tFinal mass steam %%           : %12.3f", steamMass);
  line1(log, "\tFinal volume steam %%         : %12.3f", steamVolume);
}

constexpr const char* kExpansionWork = "\tExpansion work         (J/g) : %12.3f";
constexpr const char* kFlowWork = "\tFlow work              (J/g) : %12.3f";

}  // namespace

void writeSaturationReport(kaldux::ResultsLog* log, const kaldux::WaterSaturationResult& r,
                           const PanelFields& fields, double M, const SaturationWorksShown& works,
                           const SaturationErrors& errors)
{
  // Tested before any field is read, so a null or hidden log costs no formatting.
  if (!log || !log->isVisible())
    return;
  kaldux::ResultsLog& L = *log;
  // A field that holds no number gives NaN, which is printed as "nan" and does not stop the
  // report.
  auto shown = [&fields](const char* name) { return fields.valueOrNaN(name); };

  rtf(L, "\\ul\\b Saturation properties \\ulnone\\b0 \\par\\par");
  line1(L, "T (\u00b0C)  : %.3f", shown("mTsat"));
  line1(L, "T (K)   : %.3f", shown("mTsatK"));
  line2(L, "P (bar) : %.4f", shown("mPsat"), held(shown("mPsat"), errors.P, kSaturationDigits));
  rtf(L, "\\b Liquid \\b0\\par");
  writePhase(L,
             {r.vl, r.vls, r.rhol, r.ul, r.hl, r.al, r.gl, r.sl, r.cvl, r.cpl, r.soundl, r.jtl,
              r.alphal, r.betal, r.deltal},
             M, errors.liquid);
  rtf(L, "\\b Steam\\b0\\par");
  writePhase(L,
             {r.vv, r.vvs, r.rhov, r.uv, r.hv, r.av, r.gv, r.sv, r.cvv, r.cpv, r.soundv, r.jtv,
              r.alphav, r.betav, r.deltav},
             M, errors.steam);
  // A small difference of two large enthalpies near the critical point, so its relative error can
  // far exceed theirs; it therefore takes its own, errors.dHvap.
  const double dH = r.hv - r.hl;
  line1(L, "Vaporization enthalpy (J/mol) : %12.3f", dH, held(dH, errors.dHvap, kSaturationDigits));
  line1(L, "Vaporization enthalpy (J/g)   : %12.3f", dH / M * 0.001,
        held(dH / M * 0.001, errors.dHvap, kSaturationDigits));
  line1(L, "Fugacity              (bar)   : %12.3f", 1e-5 * r.fugacity,
        held(r.fugacity, errors.fugacity));
  line2(L, "Fugacity coefficient          : %12.3f", r.fugacityCoefficient,
        held(r.fugacityCoefficient, errors.fugacity));

  rtf(L, "\\par\\b Expansion work under saturated conditions\\b0\\par");
  line2(L, "\tExternal pressure (bar)   : %12.4f", shown("mPex"));
  // Written before the test of works.shown, so that the reason still appears when no works follow.
  if (!works.note.empty())
    L.appendString1("\t" + works.note + "\n");
  // The work members of the record are not read past this point. The log is scrolled here because
  // the return skips the scroll at the end.
  if (!works.shown) {
    L.scrollToEnd();
    return;
  }
  rtf(L, "\\par\\b Reversible expansion of saturated liquid:\\b0\\par");
  writeFinalFractions(L, r.frevliq, r.vrevliq);
  line1(L, kExpansionWork, r.wrevliq);
  line1(L, kFlowWork, r.flowliq);
  rtf(L, "\\par\\b Irreversible expansion of saturated liquid:\\b0\\par");
  writeFinalFractions(L, r.firrliq, r.virrliq);
  line1(L, kExpansionWork, r.wirrliq);
  rtf(L, "\\par\\b Reversible expansion of saturated steam:\\b0\\par");
  writeFinalFractions(L, r.frevgas, r.vrevgas);
  line1(L, kExpansionWork, r.wrevgas);
  line1(L, kFlowWork, r.flowgas);
  rtf(L, "\\par\\b Irreversible expansion of saturated steam:\\b0\\par");
  writeFinalFractions(L, r.firrgas, r.virrgas);
  line1(L, kExpansionWork, r.wirrgas);

  // the mixture of x0 % steam (by mass): its works are the liquid's and the steam's weighted
  // by that initial steam share, as the panel weights them
  const double x0 = shown("mFv0");
  rtf(L, "\\par\\b Reversible expansion of a steam-liquid mixture:\\b0\\par");
  // x0 is a share by mass; the volume share before expansion needs the molar volumes of the
  // saturated liquid and steam.
  const double VI = kaldux::steamVolumePercent(x0, r.vl, r.vv);
  line1(L, "\tInitial mass liquid %%        : %12.3f", 100 - x0);
  line1(L, "\tInitial mass steam  %%        : %12.3f", x0);
  line1(L, "\tInitial volume liquid %%      : %12.3f", 100 - VI);
  line1(L, "\tInitial volume steam %%       : %12.3f", VI);
  // Steam left after the mixture expands, in mass percent: with x0 = 25, frevgas = 90 and frevliq
  // = 20 it is 0.01 * (90 * 25 + 20 * 75) = 37.5. At x0 = 0 or 100 it is the value of the liquid
  // or the steam alone.
  const double F = 0.01 * (r.frevgas * x0 + r.frevliq * (100 - x0));
  // Volume percentages cannot be weighted by x0, a mass share, so the final one is worked out anew
  // from the final mass share and the volumes vlex and vvex.
  const double VF = kaldux::steamVolumePercent(F, r.vlex, r.vvex);
  line1(L, "\tFinal mass liquid %%          : %12.3f", 100 - F);
  line1(L, "\tFinal mass steam    %%        : %12.3f", F);
  line1(L, "\tFinal volume liquid %%        : %12.3f", 100 - VF);
  line1(L, "\tFinal volume steam %%         : %12.3f", VF);
  line1(L, kExpansionWork, 0.01 * (r.wrevgas * x0 + r.wrevliq * (100 - x0)));
  line1(L, kFlowWork, 0.01 * (r.flowgas * x0 + r.flowliq * (100 - x0)));

  rtf(L, "\\par\\b Irreversible expansion of the same steam-liquid mixture:\\b0\\par");
  // The same weights as for the reversible mixture, applied to the irreversible final shares; a
  // NaN in x0 carries through to the mixture's lines.
  const double G = 0.01 * (r.firrgas * x0 + r.firrliq * (100 - x0));
  const double VG = kaldux::steamVolumePercent(G, r.vlex, r.vvex);
  line1(L, "\tFinal mass liquid %%          : %12.3f", 100 - G);
  line1(L, "\tFinal mass steam %%           : %12.3f", G);
  line1(L, "\tFinal volume liquid %%        : %12.3f", 100 - VG);
  line1(L, "\tFinal volume steam %%         : %12.3f", VG);
  line1(L, kExpansionWork, 0.01 * (r.wirrgas * x0 + r.wirrliq * (100 - x0)));
  L.appendString1("");
  L.scrollToEnd();
}

}  // namespace tavol
