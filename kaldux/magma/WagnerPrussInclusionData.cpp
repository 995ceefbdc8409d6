// Reduction of fluid-inclusion measurements on the reference water model: for each inclusion the
// trapping temperature and pressure, the homogenisation temperature Th and the temperature Tn at
// which a bubble nucleated (degrees Celsius), a type and a code; the density of the inclusion from
// the saturated liquid at Th, its pressure at Tn on that isochor, and the liquid spinodal of that
// volume.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WagnerPruss.h"

namespace kaldux {

namespace {

// Lines of the data file's header.
constexpr int kHeaderLines = 36;

// The words of a data file, read across lines, with the line each comes from.
class WordReader {
public:
  explicit WordReader(std::istream& in) : in_(in) {}

  // The next word; false at the end of the file.
  bool next(std::string& word)
  {
    while (!(line_ >> word)) {
      std::string text;
      if (!std::getline(in_, text))
        return false;
      line_.clear();
      line_.str(text);
    }
    return true;
  }
  // Drops the rest of the current line.
  void skipLine()
  {
    line_.clear();
    line_.str("");
  }

private:
  std::istream& in_;
  std::istringstream line_;
};

}  // namespace

void WagnerPruss::workInclusionData(const char* path)
{
  if (!path)
    return;
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "Inclusion data: cannot read \"%s\".\n", path);
    return;
  }
  const std::string resultName = std::string(path) + ".res";
  std::FILE* out = openWrittenFile(resultName);
  if (!out)
    return;
  // the header, however long its lines
  std::string line;
  for (int i = 0; i < kHeaderLines && std::getline(in, line); ++i) {
  }
  std::fprintf(out, "# %12s\t%12s\t%12s\t%12s\t%12s\t%12s\t%12s\t%12s\t%12s\t%12s\t%12s\t%12s\n",
               "Tt(1)", "Pt(2)", "V(3)", "rho(4)", "Th(5)", "Ph(6)", "Tn(7)", "Pn(8)", "Tsp(9)",
               "Psp(10)", "Type(11)", "Code(12)");

  CNumericLocale c;
  WordReader words(in);
  std::string previousCode;
  bool first = true;
  std::string word;
  while (words.next(word)) {
    double Tt = 0;
    // a line that does not start with a number starts a new block
    while (!parseLeadingDouble(word, Tt)) {
      words.skipLine();
      std::fputs("\n\n", out);
      if (!words.next(word))
        break;
    }
    if (!parseLeadingDouble(word, Tt))
      break;
    double values[3] = {0, 0, 0};
    std::string type, code;
    bool complete = true;
    for (double& v : values) {
      if (!words.next(word)) {
        complete = false;
        break;
      }
      v = atofC(word);
    }
    if (!complete || !words.next(type) || !words.next(code))
      break;  // an incomplete last record
    const double Pt = values[0], Th = values[1], Tn = values[2];
    if (!first && code != previousCode)
      std::fputs("\n", out);
    first = false;
    previousCode = code;
    std::printf("Th %lf   Tn %lf \n", printable(Th), printable(Tn));

    // a value whose solve failed is written as nan, and so is what derives from it
    const double nan = std::nan("");
    calculateTheDensityFromTh(Th + 273.15);
    const bool saturated = errorflag == 0;
    if (!saturated)
      std::fprintf(stderr, "Inclusion data: no saturated liquid at Th = %.2f C\n", printable(Th));
    const double v = saturated ? Vl : nan, Ph = saturated ? 1e-5 * P : nan;
    const double rho = M / v;
    double Pn = nan, Tsp = nan, Psp = nan;
    if (saturated) {
      calculateFromTV(Tn + 273.15, v, 0);
      if (errorflag == 0)
        Pn = 1e-5 * P;
      else
        std::fprintf(stderr, "Inclusion data: no state at Tn = %.2f C on the isochor of Th = "
                             "%.2f C\n",
                     printable(Tn), printable(Th));
      calculateTheLiquidSpinodalTemperatureFromV(v);
      if (errorflag == 0) {
        Tsp = T;
        Psp = 1e-5 * P;
      } else {
        std::fprintf(stderr, "Inclusion data: no liquid spinodal on the isochor of Th = %.2f C\n",
                     printable(Th));
      }
    }
    std::fprintf(out,
                 "%12.2f\t%12.2f\t%12.2f\t%12.2f\t%12.2f\t%12.2f\t%12.2f\t%12.2f\t%12.2f\t%12.2f\t"
                 "%32s\t%32s\n",
                 printable(Tt), printable(Pt), printable(1e6 * v), printable(rho), printable(Th),
                 printable(Ph), printable(Tn), printable(Pn), printable(Tsp - 273.15),
                 printable(Psp), type.c_str(), code.c_str());
  }
  closeWrittenFile(out, resultName);
}

}  // namespace kaldux
