// IGOR Pro command files that load the wave files of a water-magma cycle, of an energy-versus-mass
// diagram or of the phase diagram of water and draw their graphs: a first line "IGOR", then one
// command a line after "x ". The data are found through the symbolic path p7, the working
// directory in IGOR's colon form; the launcher "igor00.itx" starts a new experiment and loads
// the script.
#include <cstdio>
#include <optional>
#include <string>

#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/numeric/Util.h"
#include "kaldux/platform/AtomicFile.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

// A script file in the working directory, one line at a time, in place once complete; a file
// that cannot be written is said on stderr and its lines go nowhere.
class IgorScript {
public:
  explicit IgorScript(const std::string& name) : name_(name), file_(openWrittenFile(name)) {}
  ~IgorScript()
  {
    if (file_)
      closeWrittenFile(file_, name_);
  }
  IgorScript(const IgorScript&) = delete;
  IgorScript& operator=(const IgorScript&) = delete;

  bool isOpen() const { return file_ != nullptr; }

  void line(const char* text)
  {
    if (file_) {
      std::fputs(text, file_);
      std::fputc('\n', file_);
    }
  }
  // A line with its numbers and texts filled in ("C" locale, "nan" never "-nan").
  template <class... Args>
  void linef(const char* format, Args... args)
  {
    line(formatC(format, pass(args)...).c_str());
  }

private:
  static double pass(double x) { return printable(x); }
  static const char* pass(const char* s) { return s; }

  std::string name_;
  std::FILE* file_ = nullptr;
};

// The working directory as the scripts name it, or nothing (said on stderr, and counted as a
// file not written, which fails the command) when it holds a character that would end or
// escape the quoted text of an IGOR command.
std::optional<std::string> scriptDirectory()
{
  std::string dir = getMacIgorDir();
  for (char c : dir) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\' || u < 0x20 || u == 0x7f) {
      std::fprintf(stderr,
                   "The working directory holds a double quote, a backslash or a control "
                   "character: no IGOR script is written.\n");
      AtomicFile::noteFailure();
      return std::nullopt;
    }
  }
  return dir;
}

// The launcher that loads the script into a new experiment.
void writeLauncher(const std::string& dir, const char* script)
{
  IgorScript launcher("igor00.itx");
  launcher.line("IGOR");
  launcher.line("x Execute/P \"NEWEXPERIMENT \" ");
  launcher.linef("x Execute/P \"LOADFILE %s%s\" ", dir.c_str(), script);
}

// The graphs of the temperatures and works of a chain of cycles ("recharge").
void writeRechargeBlock(IgorScript& s, bool isobaricLayout)
{
  s.line("x loadwave/p=p7/t \"recharge\";");
  s.line("x display Te0 vs iter0;");
  s.line("x ModifyGraph mode=4,marker=8,opaque=1;");
  s.line("x modify mirror=2;");
  s.line("x modify grid=1;");
  s.line("x label left \"Magma Temperature (K)\"; ");
  s.line("x duplicate Te0, Te1;");
  s.line("x Te1 = Te0 - 273.15;");
  s.line("x append /R te1 vs iter0 ;");
  s.line("x ModifyGraph mode(te1)=2 ; ");
  s.line("x label bottom \"Cycle\" ;");
  s.line("x label right \"T (deg. C)\" ;");
  s.line("x modify nticks=10;");
  s.line("x ModifyGraph manTick(bottom)={0,1,0,1},manMinor(bottom)={0,50}");
  s.line("x display Wcr0 vs iter0; append Wci0 vs iter0; ");
  s.line("x modify mirror=2;");
  s.line("x ModifyGraph mode(Wcr0)=4,marker(Wcr0)=16; ");
  s.line("x ModifyGraph mode=4,marker(Wci0)=8,opaque(Wci0)=1; ");
  s.line("x label left \"W (J/g magma)\"; ");
  s.line("x label bottom \"Cycle\" ;");
  s.line("x modify grid=1;");
  s.line("x modify nticks=10;");
  if (isobaricLayout)
    s.line("x ModifyGraph manTick(bottom)={0,1,0,1},manMinor(bottom)={0,50}");
  s.line("x Legend/C/N=text0/J/S=3/A=LT/X=0.00/Y=0.00 \"\\s(Wcr0) Reversible\\r\\s(Wci0) "
         "Irreversible\";");
  s.line("x TileWindows/O=1/C;");
}

// The legend of the pressure-temperature graph of a cycle: the heating path's name, the
// monophasic and biphasic expansions, the pyroclast-heated one.
void writeCycleLegend(IgorScript& s, const WaterMagmaCalculationResult& r, const char* heating,
                      const char* expansion)
{
  std::string legend = "x Legend/C/N=text0/J/A=LT/X=0.00/Y=0.00 \"m = %.3f kg of water / kg of "
                       "magma \\rTm = %.2f deg. C\\rT3 = %.2f deg. C \\r\\r\\s(P0) ";
  legend += heating;
  legend += "\\r\\s(P1) Isentropic Monophasic";
  legend += expansion;
  if (r.biphasicDecompression) {
    legend += "\\r\\s(P2) Isentropic Biphasic";
    legend += expansion;
  }
  if (r.hasIsothermal) {
    legend += "\\r\\s(P3) Reversible Isothermal";
    legend += expansion;
  }
  legend += "\"";
  s.linef(legend.c_str(), r.waterMass, r.Tm - 273.15, r.t3 - 273.15);
}

// The first lines of a cycle script: the path, the waves of the heating path and of the
// expansions.
void writeCycleLoads(IgorScript& s, const std::string& dir, const WaterMagmaCalculationResult& r,
                     const char* heatingPath)
{
  s.line("IGOR");
  s.linef("x newpath/O p7, \"%s\"", dir.c_str());
  s.linef("x loadwave/p=p7/t/o \"%s\" ", heatingPath);
  s.line("x loadwave/p=p7/t/o \"isos1\" ");
  if (r.hasIsothermal)
    s.line("x loadwave/p=p7/t/o \"isoh3\" ");
  if (r.biphasicDecompression)
    s.line("x loadwave/p=p7/t/o \"isoss2\" ");
}

// The axes of the pressure-temperature graph of a cycle, degrees Celsius on the top axis.
void writePressureAxes(IgorScript& s)
{
  s.line("x label left \"P (bar)\" ");
  s.line("x label bottom \"T (K)\" ");
  s.line("x modify highTrip(left)=50000 ");
  s.line("x append/T pdum vs tdum");
  s.line("x label top \"T (deg. C)\" ");
  s.line("x modify nticks=10 ");
}

// The pressure-temperature curves of a cycle and their colours.
void writePressureCurves(IgorScript& s, const WaterMagmaCalculationResult& r)
{
  s.line("x display p0 vs t0 ");
  s.line("x append p1 vs t1 ");
  if (r.biphasicDecompression)
    s.line("x append p2 vs t2 ");
  if (r.hasIsothermal) {
    s.line("x append p3 vs t3 ");
    s.line("x ModifyGraph rgb(P3)=(1,39321,19939) ");
  }
  s.line("x ModifyGraph rgb(P0)=(0,0,0) ");
  s.line("x ModifyGraph rgb(P1)=(65535,0,0) ");
}

}  // namespace

// ---- Cycle heated at constant volume or by the Wohletz artifice ---------------------------------

void WaterEOS::writeIgorScriptForWaterMagmaCycle(WaterMagmaCalculationResult& r)
{
  const std::optional<std::string> dir = scriptDirectory();
  if (!dir)
    return;
  writeLauncher(*dir, "igor0.itx");
  IgorScript s("igor0.itx");
  const bool biphasic = r.biphasicDecompression;

  writeCycleLoads(s, *dir, r, "isoc0");
  // temperature against internal energy
  s.line("x display t0 vs um0");
  s.line("x append t1 vs um1");
  if (biphasic)
    s.line("x append t2 vs um2");
  s.line("x label left \"T (K)\" ");
  s.line("x label bottom \"U (J/g)\" ");
  s.line("x ModifyGraph rgb(T0)=(0,0,0) ");
  s.line("x ModifyGraph rgb(T1)=(65535,0,0) ");
  if (biphasic)
    s.line("x ModifyGraph rgb(T2)=(1,4,52428) ");
  s.line("x modify mirror=2 ");
  s.line("x make /n=2 tdum,udum,pdum");
  s.line("x tdum=nan; pdum=nan; udum=nan");
  s.line("x tag/C/N=text1/A=LC/X=5/Y=0/S=3 t0,numpnts(t0),\"3\"");
  s.line("x tag/C/N=text8/A=MB/X=0/Y=8/S=3 t0,0,\"2\"");
  if (biphasic) {
    s.line("x tag/C/N=text3/A=LC/X=5/Y=0/S=3 t2,numpnts(t2),\"5\"");
    s.linef("x t1 = ( p1[p] > %f ) ? t1[p] : nan ", r.p4);
    s.line("x tag/C/N=text4/A=LC/X=5/Y=0/S=3 t2,1,\"4\"");
  } else {
    s.line("x tag/C/N=text2/A=RC/X=-5/Y=0/S=3 t1,numpnts(t1),\"5\"");
  }
  s.line("x append/R udum vs tdum");
  s.line("x label right \"T (deg. C)\" ");
  if (biphasic)
    s.linef("x Legend/C/N=text0/J/A=LT/X=0.00/Y=0.00 \"\\s(T0) Isochoric\\r\\s(T1) Isentropic "
            "Monophasic\\r\\s(T2) Isentropic Biphasic\\r\\rQ: %8.2f J/g water\\rW: %8.2f J/g "
            "water\\rW: %8.2f J/g magma\"",
            r.q, -r.w, -r.w * r.waterMass);
  else
    s.linef("x Legend/C/N=text0/J/A=LT/X=0.00/Y=0.00 \"\\s(T0) Isochoric\\r\\s(T1) Isentropic "
            "Monophasic\\rQ: %8.2f J/g water\\rW: %8.2f J/g water\\rW: %8.2f J/g magma\"",
            r.q, -r.w, -r.w * r.waterMass);
  s.line("x modify nticks=10");
  s.line("x modify grid(right)=1, grid(bottom)=1");
  s.linef("x setaxis bottom %f, %f ;", 0.0, 40 + 1.05 * r.u3 * 0.001 / M);
  s.linef("x setaxis left 270, %f ; ", 10 + 1.05 * r.t3);
  s.linef("x setaxis right -3.15 , %f ; ", 1.05 * r.t3 - 263.15);

  // pressure against temperature
  writePressureCurves(s, r);
  if (biphasic) {
    s.line("x ModifyGraph rgb(P2)=(1,4,52428) ");
    s.linef("x p1 = ( p1[p] > %f ) ? p1[p] : nan ", r.p4);
    s.line("x tag/C/N=text4/A=MB/X=0/Y=8/S=3 p2,1,\"4\"");
    s.line("x tag/C/N=text3/A=MB/X=0/Y=8/S=3 p2,numpnts(p2),\"5\"");
  } else {
    s.line("x tag/C/N=text2/A=MB/X=0/Y=10/S=3 p1,numpnts(p1)-1,\"5\"");
  }
  s.line("x tag/C/N=text10/A=MB/X=0/Y=8/S=3 p0,1,\"2\"");
  s.line("x modify mirror=2 ");
  s.line("x modify nticks=10 ");
  writePressureAxes(s);
  writeCycleLegend(s, r, "Isochoric", "");
  s.line("x tag/C/N=text1/A=RC/X=-5/Y=0/S=3 p0,numpnts(p0),\"3\"");
  s.line("x modify grid(top)=1, grid(left)=1");
  s.linef("x setaxis bottom %f, %f ;", r.t1 - 10, 1.05 * r.t3 + 10);
  s.linef("x setaxis left %f, %f ;", 0.0, 10 + 1.05 * r.p3);
  s.linef("x setaxis top %f, %f ;", r.t1 - 10 - 273.15, 1.05 * r.t3 + 10 - 273.15);
  if (r.recharge || r.fractionation)
    writeRechargeBlock(s, false);
  s.line("x TileWindows/O=1/C");
}

// ---- Cycle heated at constant pressure --------------------------------------------------------

void WaterEOS::writeIgorScriptForWaterMagmaCycle1(WaterMagmaCalculationResult& r)
{
  const std::optional<std::string> dir = scriptDirectory();
  if (!dir)
    return;
  writeLauncher(*dir, "igor0.itx");
  IgorScript s("igor0.itx");
  const bool biphasic = r.biphasicDecompression;

  writeCycleLoads(s, *dir, r, "isop0");
  writePressureCurves(s, r);
  if (biphasic)
    s.line("x ModifyGraph rgb(P2)=(1,4,52428) ");
  s.line("x modify mirror=2 ");
  s.line("x modify nticks=10 ");
  s.line("x wavestats t0");
  s.line("x make /n=2 tdum,pdum");
  s.line("x tdum=nan;pdum=nan;");
  writePressureAxes(s);
  writeCycleLegend(s, r, "Isobaric Heating", " Expansion");

  // the states on the heating path
  s.line("x tag/C/N=text4/A=MB/X=0/Y=10/S=3 p0,0,\"1\"");
  s.line("x tag/C/N=text5/A=MB/X=0/Y=10/S=3 p0,1,\"2\"");
  if (r.fl4 == -2)
    s.line("x tag/C/N=text1/A=LC/X=5/Y=0/S=3 p0,2,\"3\"");
  else if (r.isobaricType != 4)
    s.line("x tag/C/N=text6/A=LC/X=5/Y=0/S=3 p0,2,\"Sp\"");
  if (biphasic) {
    if (r.fl4 == 0) {
      s.linef("x p1 =  (t1[p]<%f) ? nan : p1[p] ;", r.t4);
      s.linef("x p2 =  (t2[p]>%f) ? nan : p2[p] ;", r.t4);
      s.line("x tag/C/N=text10/A=RC/X=-5/Y=0/S=3 p2,1,\"4\"");
      s.line("x tag/C/N=text8/A=LC/X=5/Y=0/S=3 p0,numpnts(p0),\"3\"");
    } else if (r.fl4 > 0 && r.fl4 < 1) {
      s.linef("x p2 =  (t2[p]>%f) ? nan : p2[p] ;", r.t3);
      s.line("x tag/C/N=text2/A=MB/X=0/Y=10/S=3 p2,0,\"4\"");
      s.line("x tag/C/N=text8/A=LC/X=5/Y=0/S=3 p0,numpnts(p0),\"3\"");
    } else if (r.fl4 == -2) {
      s.line("x tag/C/N=text2/A=LC/X=5/Y=0/S=3 p0,3,\"4\"");
    }
    s.line("x tag/C/N=text3/A=MB/X=0/Y=8/S=3 p2,numpnts(p2),\"5\"");
    s.line("x p1 = ( p1[p] < p2 [0] ) ? nan : p1[p] ;");
  } else {
    if (r.fl4 == 0)
      s.line("x tag/C/N=text8/A=LC/X=5/Y=0/S=3 p0,numpnts(p0),\"3\"");
    s.line("x tag/C/N=text2/A=MB/X=0/Y=10/S=3 p1,numpnts(p1),\"5\"");
  }
  s.line("x modify grid(top)=1, grid(left)=1");
  s.linef("x setaxis bottom %f, %f ;", r.t1 - 3, 1.05 * r.t3 + 10);
  s.linef("x setaxis left %f, %f ;", 0.0, 1.05 * (r.p3 > r.p4 ? r.p3 : r.p4) + 10);
  s.linef("x setaxis top %f, %f ;", r.t1 - 3 - 273.15, 1.05 * r.t3 + 10 - 273.15);
  s.line("x ModifyGraph width=600, height=500");
  s.line("x ModifyGraph gfSize=12");
  if (r.recharge)
    writeRechargeBlock(s, true);
}

// ---- Energy-versus-mass diagram ---------------------------------------------------------------

void WaterEOS::writeIgorScriptForWaterMagmaDiagram(char pyroclast, char recharge,
                                                    const char* suffix)
{
  const std::optional<std::string> dir = scriptDirectory();
  if (!dir)
    return;
  writeLauncher(*dir, "igor1.itx");
  IgorScript s("igor1.itx");
  const char* x = suffix ? suffix : "";
  // a line in which every %s is the suffix
  auto line = [&](const char* format) {
    std::string text;
    for (const char* c = format; *c; ++c) {
      if (c[0] == '%' && c[1] == 's') {
        text += x;
        ++c;
      } else {
        text += *c;
      }
    }
    s.line(text.c_str());
  };
  auto axes = [&] {
    s.line("x label bottom \"m (kg water/kg magma)\" ");
    s.line("x label left \"Em (J/g magma)\" ");
    s.line("x modify mirror=2 ");
    s.line("x modify grid=1 ");
    s.line("x modify nticks=10, minor=1");
  };

  s.line("IGOR");
  s.linef("x newpath/O p7, \"%s\"", dir->c_str());
  line("x loadwave/p=p7/t/o \"wm%s\" ");

  // irreversible works, shaded where the peak lies above 570 K
  line("x duplicate emb%s embe%s");
  line("x embe%s = t3%s[p] > 570 ? emb%s[p] : NaN ");
  line("x display embe%s vs m%s ");
  line("x append emb%s vs m%s ");
  line("x modifyGraph lsize(emb%s)=2");
  line("x modifyGraph mode(embe%s)=7, rgb(embe%s)=(52428,52428,52428), hbFill(embe%s)=4");
  axes();
  if (pyroclast || recharge) {
    line("x append emd%s vs m%s ");
    line("x modifyGraph lstyle(emd%s)=1");
    line("x modifyGraph lstyle(emd%s)=1, lsize(emd%s)=2, rgb(emd%s)=(1,4,52428)");
    line(pyroclast ? "x Legend/C/N=text0/J/A=RT/X=5/Y=5 \"\\\\s(emb%s) Irreversible "
                     "adiabatic\\r\\\\s(emd%s) Irreversible, pyroclast-heated\" "
                   : "x Legend/C/N=text0/J/A=RT/X=5/Y=5 \"\\\\s(emb%s) Irreversible "
                     "adiabatic\\r\\\\s(emd%s) Irreversible, with water recharge\" ");
  } else {
    line("x Legend/C/N=text0/J/A=RT/X=5/Y=5 \"\\\\s(emb%s) Irreversible adiabatic\" ");
  }

  // reversible works
  line("x duplicate ema%s emae%s");
  line("x emae%s = t3%s[p] > 570 ? ema%s[p] : NaN ");
  line("x display emae%s vs m%s ");
  line("x append ema%s vs m%s ");
  line("x modifyGraph lsize(ema%s)=2");
  if (pyroclast || recharge) {
    line("x append emc%s vs m%s ");
    line("x modifyGraph lstyle(emc%s)=1, lsize(emc%s)=2, rgb(emc%s)=(1,4,52428)");
    line(pyroclast ? "x Legend/C/N=text0/J/A=RT/X=5/Y=5 \"\\\\s(ema%s) Reversible "
                     "isentropic\\r\\\\s(emc%s) Reversible, pyroclast-heated\" "
                   : "x Legend/C/N=text0/J/A=RT/X=5/Y=5 \"\\\\s(ema%s) Reversible "
                     "isentropic\\r\\\\s(emc%s) Reversible, with water recharge\" ");
  } else {
    line("x Legend/C/N=text0/J/A=RT/X=5/Y=5 \"\\\\s(ema%s) Reversible isentropic\" ");
  }
  line("x modifyGraph mode(emae%s)=7, rgb(emae%s)=(52428,52428,52428), hbFill(emae%s)=4");
  axes();
  s.line("x TileWindows/O=1/C");
}

// ---- Phase diagram ------------------------------------------------------------------------------

void WaterEOS::writeIgorScriptForPhaseDiagram(int type, int draw, int newGraph)
{
  // a new graph needs the path to the data; appending relies on an earlier one
  std::optional<std::string> dir;
  if (newGraph) {
    dir = scriptDirectory();
    if (!dir)
      return;
  }
  IgorScript s("igor2.itx");
  s.line("IGOR");
  if (newGraph) {
    writeLauncher(*dir, "igor2.itx");
    s.linef("x newpath/O p7, \"%s\"", dir->c_str());
  }
  const char* verb = newGraph ? "display" : "append";
  if (type == 1) {
    s.line("x loadwave/p=p7/t/o \"satu0\" ");
    if (draw == 1)
      s.linef("x %s p0 vs t0", verb);
  } else if (type == 2) {
    s.line("x loadwave/p=p7/t/o \"spino1\" ");
    s.line("x loadwave/p=p7/t/o \"spino2\" ");
    if (draw == 1) {
      s.linef("x %s p1 vs t1", verb);
      s.linef("x %s p2 vs t2", verb);
      s.line("x modifyGraph lstyle(P1)=1;");
      s.line("x modifyGraph lstyle(P2)=1;");
    }
  }
  if (newGraph && draw == 1) {
    s.line("x label left \"P (bar)\" ");
    s.line("x label bottom \"T (K)\" ");
    s.line("x modify mirror=2");
  }
}

}  // namespace kaldux
