// VLE: the drivers that compare measured equilibria of a named-column data file with calculated
// ones. Compositions are columns x<name>, y<name> and z<name> (liquid, vapour and bulk mole
// fractions), pressures in bar, temperatures in K, molar volumes written in cm3/mol.
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <sstream>

#include "kaldux/numeric/DataTextFile.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/vle/VLE.h"

namespace kaldux {

namespace {

// The data file opened, or null with a message.
std::unique_ptr<DataTextFile> openDataFile(const char* data)
{
  // Null is caught first because the messages below print the name with %s, which must not be
  // given a null pointer.
  if (!data) {
    std::fprintf(stderr, "No data file named: nothing calculated\n");
    return nullptr;
  }
  if (!DataTextFile::isReadable(data)) {
    std::fprintf(stderr, "Cannot read the data file %s: nothing calculated\n", data);
    return nullptr;
  }
  return std::make_unique<DataTextFile>(data);
}

// Appends the columns (names separated by blanks) to the selection; false, with a message
// naming the first one missing, when the file lacks one.
bool selectColumns(DataTextFile& file, const std::string& names)
{
  // Extraction splits at any run of blanks, so the five blanks the drivers append through header()
  // merely separate the names. A component name that itself holds a blank would be looked up as
  // two columns.
  std::istringstream in(names);
  for (std::string name; in >> name;)
    if (file.set_index(name.c_str()) != 1) {
      std::fprintf(stderr, "No column %s in the data file %s: nothing calculated\n",
                   name.c_str(), file.path.c_str());
      return false;
    }
  return true;
}

// The data file of a driver opened with the groups of columns selected (names separated by
// blanks), or null with a message.
std::unique_ptr<DataTextFile> openDataColumns(const char* driver, int components, const char* data,
                                              std::initializer_list<std::string> groups)
{
  // Refusing an empty system here also lets bubble take names[0] without a test of its own.
  if (components <= 0) {
    std::fprintf(stderr, "%s: no components\n", driver);
    return nullptr;
  }
  auto file = openDataFile(data);
  if (!file)
    return nullptr;
  // The order of the groups matters: the drivers read the values of a row back in the order in
  // which the columns were selected here.
  for (const std::string& group : groups)
    if (!selectColumns(*file, group))
      return nullptr;
  return file;
}

// Writes each value with the format, into the file and, with the second format, on the
// standard output.
void writeValues(std::FILE* out, const std::vector<double>& values, const char* format,
                 const char* echo)
{
  for (double v : values) {
    std::fprintf(out, format, printable(v));
    if (echo)
      std::printf(echo, printable(v));
  }
}

}  // namespace

// Each row becomes a flash problem that starts from its own measured state. The measured liquid
// and vapour go into x_start and y_start, their mean into the bulk, and the calculated x and y are
// then written beside the measured ones.
void VLE::flash(const char* data, const char* path)
{
  auto file = openDataColumns("flash", n_components, data,
                              {"T Pr", header("x", "     "), header("y", "     ")});
  // The output is opened only once the data file and its columns are accepted, so a refused data
  // file leaves an existing output file as it was.
  std::FILE* out = file ? openForWriting(path, "calculated") : nullptr;
  if (!out)
    return;
  CNumericLocale c;
  // Columns are looked up under the component names as given, but the waves use the names IGOR
  // accepts: n-C4 is read from column xn-C4 and written as wave xn_C4.
  const IgorNames names = igorNames("");
  // The wave order must match the row written below: T, Pr, measured x, calculated x, measured y,
  // calculated y, error code.
  std::fprintf(out, "IGOR\nWAVES T Pr %s %s %s %s err\nBEGIN\n",
               joinNames(names.components, "x", "exp    ").c_str(), names.x.c_str(),
               joinNames(names.components, "y", "exp ").c_str(), names.y.c_str());
  set_type_of_problem(12);
  set_the_vaporization_ratio(0);
  set_initialization_flag(0);
  const auto n = static_cast<size_t>(n_components);
  std::vector<double> xm(n), ym(n);
  while (file->read()) {
    double t = 0, pr = 0;
    *file >> t >> pr;
    for (double& v : xm)
      *file >> v;
    for (double& v : ym)
      *file >> v;
    set_the_temperature(t);
    set_the_pressure(pr);
    // Mode 0 begins at the start state, so all of it is replaced for every row; otherwise a row
    // would begin from values left by an earlier one. P_start is in Pa while the setter above
    // takes bar: 20 bar becomes 2e6.
    T_start = t;
    P_start = pr * 1e5;
    nV = nL = 0.5;
    x_start = xm;
    y_start = ym;
    for (size_t i = 0; i < n; ++i) {
      // The mean puts the bulk midway between the measured phases, which agrees with the equal
      // split set above: x = 0.2 and y = 0.6 give z = 0.4, and (0.4 - 0.2) / (0.6 - 0.2) = 0.5. z
      // and bulk_moles are written directly here, so both must be changed together.
      z[i] = (xm[i] + ym[i]) / 2;
      bulk_moles[i] = z[i] * n_total;
    }
    calculateVLE();
    // The # flag keeps trailing zeros, so 300 is written as 300.0000000.
    std::fprintf(out, "%#.10lg %#.10lg ", printable(T), printable(P * 1e-5));
    std::printf("%lg %lg ", printable(T), printable(P * 1e-5));
    for (const std::vector<double>* v : {&xm, &x, &ym, &y})
      writeValues(out, *v, "%#.10lg ", "%lg  ");
    std::fprintf(out, "%d\n", error_flag);
    std::printf("\n");
  }
  std::fprintf(out, "END\n");
  closeWrittenFile(out, path);
}

// Unlike flash, the bulk comes from the file, and the measured x and y serve only as the start
// state; the output holds calculated values alone.
void VLE::flash1(const char* data, const char* path)
{
  auto file = openDataColumns(
      "flash1", n_components, data,
      {"T Pr", header("z", "     "), header("x", "     "), header("y", "     ")});
  std::FILE* out = file ? openForWriting(path, "calculated") : nullptr;
  if (!out)
    return;
  CNumericLocale c;
  const IgorNames names = igorNames("");
  std::fprintf(out, "IGOR\nWAVES T Pr Fv %s %s err\nBEGIN\n", names.x.c_str(), names.y.c_str());
  set_type_of_problem(12);
  set_the_vaporization_ratio(0.5);
  set_initialization_flag(0);
  const auto n = static_cast<size_t>(n_components);
  while (file->read()) {
    double t = 0, pr = 0;
    *file >> t >> pr;
    // These three loops read as many values as the arrays hold, so the arrays must have
    // n_components entries, or the later columns of the row would shift.
    for (double& v : z)
      *file >> v;
    for (double& v : x_start)
      *file >> v;
    for (double& v : y_start)
      *file >> v;
    set_the_temperature(t);
    set_the_pressure(pr);
    T_start = t;
    P_start = pr * 1e5;
    // Set again for each row, since nV is a result of the flash and the row before leaves its own
    // value there.
    nV = nL = 0.5;
    // the bulk fractions as the file gives them, not normalised
    for (size_t i = 0; i < n; ++i)
      bulk_moles[i] = z[i] * n_total;
    calculateVLE();
    // nV goes into the Fv column: with a bulk of 1 mol in total, the vapour moles are the molar
    // vapour fraction.
    std::fprintf(out, "%#.10lg\t%#.10lg\t%#.10lg\t", printable(T), printable(P * 1e-5),
                 printable(nV));
    std::printf("%lg %lg %lg  ", printable(T), printable(P * 1e-5), printable(nV));
    writeValues(out, x, "%#.10lg\t", "%lg  ");
    writeValues(out, y, "%#.10lg\t", "%lg  ");
    std::fprintf(out, "%d\n", error_flag);
    std::printf("\n");
  }
  std::fprintf(out, "END\n");
  closeWrittenFile(out, path);
}

// The measured liquid is taken as the whole bulk, with no vapour present, and the measured
// pressure and vapour are only the start. The calculated P and y are what is compared with the
// measurement.
void VLE::bubble(const char* data, const char* path)
{
  auto file = openDataColumns("bubble", n_components, data,
                              {"T Pr", header("x", "     "), header("y", "     ")});
  std::FILE* out = file ? openForWriting(path, "calculated") : nullptr;
  if (!out)
    return;
  CNumericLocale c;
  const IgorNames igor = igorNames("");
  const std::vector<std::string>& names = igor.components;
  std::fprintf(out, "IGOR\nWAVES  ");
  std::fprintf(out, "T %s Pexp Pr %s %s err\n", joinNames(names, "x", "exp ").c_str(),
               joinNames(names, "y", "exp  ").c_str(), igor.y.c_str());
  std::fprintf(out, "BEGIN\n");
  set_type_of_problem(13);
  set_the_vaporization_ratio(0);
  set_initialization_flag(0);
  const auto n = static_cast<size_t>(n_components);
  std::vector<double> ym(n);
  while (file->read()) {
    double Pexp = 0;
    *file >> T >> Pexp;
    for (int i = 0; i < n_components; ++i) {
      double v = 0;
      *file >> v;
      // The value goes into the current, start and last arrays alike, so no composition of the row
      // before remains. The bulk is copied from x further down and therefore needs this loop
      // first.
      xcomposition(i, v, v, v, 0, 0);
    }
    for (int i = 0; i < n_components; ++i) {
      *file >> ym[static_cast<size_t>(i)];
      ycomposition(i, ym[static_cast<size_t>(i)], ym[static_cast<size_t>(i)],
                   ym[static_cast<size_t>(i)], 0, 0);
    }
    T_start = T;
    P_start = P = Pexp * 1e5;
    nL = 1;
    Fv = 0;
    nV = 0;
    set_the_temperature(T);
    for (size_t i = 0; i < n; ++i) {
      z[i] = x[i];
      bulk_moles[i] = z[i] * n_total;
    }
    calculateVLE();
    // The x written under the measured names is the liquid after the calculation; at vapour
    // fraction 0 the liquid is the whole bulk, hence the measured composition.
    std::fprintf(out, "%#.10lg  ", printable(T));
    writeValues(out, x, "%#.10lg ", "%lg ");
    std::fprintf(out, "%#.10lg %#.10lg  ", printable(Pexp), printable(P * 1e-5));
    writeValues(out, ym, "%#.10lg ", "%lg ");
    writeValues(out, y, "%#.10lg ", "%lg ");
    std::fprintf(out, "%d \n", error_flag);
    std::printf("%d \n", error_flag);
  }
  std::fprintf(out, "END\n");

  // IGOR: measured and calculated pressures against the compositions, and the mean absolute
  // deviations of the bubble pressure (relative) and of the vapour fractions, in percent
  const char* name0 = names[0].c_str();
  // The leading x on these lines marks an IGOR command and has nothing to do with the liquid
  // fractions.
  std::fprintf(out, "x display Pexp vs x%sexp\n", name0);
  std::fprintf(out, "x append  Pexp vs y%sexp\n", name0);
  std::fprintf(out, "x append  Pr   vs x%sexp\n", name0);
  std::fprintf(out, "x append  Pr   vs y%s\n", name0);
  // One vapour deviation is enough for a binary and two for a ternary, because the fractions add
  // up to 1. The pressure deviation is relative to the calculated value: Pexp = 21 and Pr = 20
  // give 0.05, printed as 5 percent.
  if (n == 2) {
    std::fprintf(out, "x duplicate Pexp, dP\nx duplicate Pexp, dy\nx dP = (Pexp-Pr)/Pr \n");
    std::fprintf(out, "x dy = y%sexp - y%s\n", name0, name0);
  } else if (n == 3) {
    const char* name1 = names[1].c_str();
    std::fprintf(out, "x duplicate Pexp, dP\nx duplicate Pexp, dy0\nx duplicate Pexp, dy1\n");
    std::fprintf(out, "x dP = (Pexp-Pr)/Pr \n");
    std::fprintf(out, "x dy0 = y%sexp - y%s\n", name0, name0);
    std::fprintf(out, "x dy1 = y%sexp - y%s\n", name1, name1);
  }
  std::fprintf(out, "x dP = abs (dP) \n");
  // Each wavestats overwrites V_avg, so the mean must be copied before the next one runs. IGOR
  // ignores case in names, so AADP and AAdP are the same variable.
  if (n == 2)
    std::fprintf(out, "x dy = abs (dy) \nx Variable AADP, AADy\nx wavestats dP\n"
                      "x AADP = V_avg \nx wavestats dy \nx AAdy = V_avg \n"
                      "x print AAdP*100, AAdy*100\n");
  else if (n == 3)
    std::fprintf(out, "x dy0 = abs (dy0) \nx dy1 = abs (dy1) \nx Variable AADP, AADy0, AADy1 \n"
                      "x wavestats dP\nx AADP = V_avg \nx wavestats dy0 \nx AAdy0 = V_avg \n"
                      "x wavestats dy1 \nx AAdy1 = V_avg \n"
                      "x print AAdP*100, AAdy0*100, AAdy1*100\n");
  closeWrittenFile(out, path);
}

// The start state and the initialization mode are left alone here, so in mode 0 the first row
// starts from whatever state the caller prepared.
void VLE::calculate_vapour_liquid_equilibria(const char* data, const char* path)
{
  // No columns are requested yet, because which ones are needed depends on the pair found below.
  auto file = openDataColumns("calculate_vapour_liquid_equilibria", n_components, data, {});
  std::FILE* out = file ? openForWriting(path, "calculated") : nullptr;
  if (!out)
    return;
  CNumericLocale c;
  const std::string heading = formatC("%s %s T P Vl Vv ic err \n", header("x", "     ").c_str(),
                                      header("y", "     ").c_str());
  std::fputs(heading.c_str(), out);
  std::fputs(heading.c_str(), stdout);

  // the two columns present choose the problem
  const bool hasT = file->set_index("T") == 1;
  const bool hasP = file->set_index("P") == 1;
  const bool hasFv = file->set_index("Fv") == 1;
  short code = 0;
  // Exactly two of the three must be present; a file with all three, or with only one, keeps code
  // 0 and is refused.
  if (!hasT && hasP && hasFv)
    code = 23;
  else if (hasT && !hasP && hasFv)
    code = 13;
  else if (hasT && hasP && !hasFv)
    code = 12;
  if (code == 0) {
    msgerror(kVLEFileFormat, "File format error.\n");
    closeWrittenFile(out, path);
    return;
  }
  // The bulk columns are selected after the pair, so they follow it in each row.
  if (!selectColumns(*file, header("z", "     "))) {
    closeWrittenFile(out, path);
    return;
  }
  set_type_of_problem(code);
  while (file->read()) {
    double first = 0, second = 0;
    *file >> first >> second;
    if (code == 13) {
      T = first;
      Fv = second;
      set_the_temperature(T);
      set_the_vaporization_ratio(Fv);
    } else if (code == 23) {
      set_the_pressure(first);
      set_the_vaporization_ratio(second);
    } else {
      set_the_temperature(first);
      set_the_pressure(second);
    }
    for (int i = 0; i < n_components; ++i) {
      double zi = 0;
      *file >> zi;
      // composition() sets the fraction and its moles together, which the other drivers do by
      // hand.
      composition(i, zi);
    }
    calculateVLE();
    writeValues(out, x, "%#.10lg ", "%lg ");
    writeValues(out, y, "%#.10lg ", "%lg ");
    const double Vl = liquidVolumeCm3(), Vv = vapourVolumeCm3();
    std::fprintf(out, "%#.10lg %#.10lg %#.10lg %#.10lg %d %d\n", printable(T),
                 printable(P * 1e-5), printable(Vl), printable(Vv), initialization_flag,
                 error_flag);
    std::printf("%lg %lg %lg %lg %d %d\n", printable(T), printable(P * 1e-5), printable(Vl),
                printable(Vv), initialization_flag, error_flag);
  }
  closeWrittenFile(out, path);
}

}  // namespace kaldux
