// VLE: construction, the models, the components, targets and state setters, the trace file and
// the printed state. The calculation frame and the start states are in VLEInitialize.cpp.
#include "kaldux/vle/VLE.h"

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <limits>

#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// The vapour taken as 100 times the liquid's molar volume.
double molarFromVolumetricFraction(double Fvol)
{
  // Moles go as volume over molar volume, so the vapour counts Fvol / 100 against 1 - Fvol for the
  // liquid; multiplying through by 100 gives this form. Fvol = 0.5 gives 0.5 / 50.5 = 0.0099, and
  // 0 and 1 map to themselves.
  return Fvol / (Fvol + 100 * (1 - Fvol));
}

}  // namespace

VLE::VLE()
{
  reset_to_zero();
}

VLE::VLE(FluidPhase& a, FluidPhase& b)
{
  // The reset has to come before the models are set, because it nulls both phase pointers.
  reset_to_zero();
  set_thermodynamic_models(a, b);
}

VLE::VLE(FluidPhase* a, FluidPhase* b)
{
  reset_to_zero();
  set_thermodynamic_models(a, b);
}

// The phases belong to the caller: they are not deleted here and must live as long as this object
// uses them.
VLE::~VLE()
{
  closeHistory();
}

void VLE::closeHistory()
{
  if (history_file)
    closeWrittenFile(history_file, "the trace file");
  // Nulling the pointer lets the reset, set_history and the destructor all call this without
  // closing the file twice.
  history_file = nullptr;
  history_flag = 0;
}

// Drops the models and the component count along with the numbers, so both must be given again
// before the object is used. It reads history_file through closeHistory, so that member must
// already be null or an open file.
void VLE::reset_to_zero()
{
  closeHistory();
  component_names.clear();
  n_components = 0;
  bulk_moles.clear();
  z.clear();
  // Amounts are fractions times n_total, so it starts at one mole: a ratio of 0.3 gives nV = 0.3
  // and nL = 0.7, where a total of 0 would make both vanish.
  n_total = 1;
  liquid = vapour = nullptr;
  n_added = 0;
  T_spec = P_spec = nV_spec = nL_spec = V_spec = Fvol_spec = 0;
  T = P = V_total = nV = nL = 0;
  x.clear();
  y.clear();
  Fv = Fvol = pseudo_ratio = 0;
  T_start = P_start = 0;
  x_start.clear();
  y_start.clear();
  Vl_start = Vv_start = 0;
  T_last = P_last = 0;
  x_last.clear();
  y_last.clear();
  Vl_last = Vv_last = 0;
  dT_last = dP_last = 0;
  dx_last.clear();
  dy_last.clear();
  step_factor = 1;
  phase_arrangement = 0;
  type_of_problem = 0;
  initialization_flag = 0;
  error_flag = 0;
  printing_flag = 0;
  estimate_count = 0;
  first_initialization = 2;
  estimate_mode = 0;
}

// --- Models ---------------------------------------------------------------------------------

void VLE::set_thermodynamic_models(FluidPhase* a, FluidPhase* b)
{
  if (!a || !b || a == b) {
    msgerror(kVLEWrongPhases, "The definition of the phases is not correct.\n");
    return;
  }
  set_thermodynamic_models(*a, *b);
}

// The roles follow phaseKind, not the order of the arguments, so a vapour given first is swapped.
// Two vapours are refused, and a refusal leaves the earlier models in place. Attach the models
// before the components and the state are set, since those setters reach only the phases attached
// at the time and nothing is passed on later.
void VLE::set_thermodynamic_models(FluidPhase& a, FluidPhase& b)
{
  if (&a == &b) {
    msgerror(kVLEWrongPhases, "The definition of the phases is not correct.\n");
    return;
  }
  if (a.phaseKind == kLiquid && b.phaseKind == kVapour) {
    liquid = &a;
    vapour = &b;
    phase_arrangement = 0;
  } else if (a.phaseKind == kVapour && b.phaseKind == kLiquid) {
    liquid = &b;
    vapour = &a;
    phase_arrangement = 0;
  } else if (a.phaseKind == kLiquid && b.phaseKind == kLiquid) {
    // With two liquids the order does count: the second one takes the vapour's place, and
    // phase_arrangement = 1 records it.
    liquid = &a;
    vapour = &b;
    phase_arrangement = 1;
  } else {
    msgerror(kVLEWrongPhases, "The definition of the phases is not correct.\n");
    return;
  }
  Vl_start = Vl_last = liquid->Vl0;
  Vv_start = Vv_last = vapour->Vv0;
}

// --- Components and composition --------------------------------------------------------------

bool VLE::checkIndex(int i, const char* operation) const
{
  // After a reset n_components is 0, so no index passes until number_of_components has run. A
  // refusal prints a message and leaves error_flag as it was.
  if (i >= 0 && i < n_components)
    return true;
  std::fprintf(stderr, "%s: no component %d in a system of %d components\n", operation, i,
               n_components);
  return false;
}

// Clears names and compositions as well as sizing them, so it comes before any of these are
// entered. A refused n changes nothing.
void VLE::number_of_components(int n)
{
  if (n <= 0) {
    std::fprintf(stderr, "number_of_components: %d components refused\n", n);
    return;
  }
  n_components = n;
  const auto size = static_cast<size_t>(n);
  component_names.assign(size, std::string());
  n_added = 0;
  for (std::vector<double>* v : {&bulk_moles, &z, &x, &y, &x_start, &y_start, &x_last, &y_last,
                                 &dx_last, &dy_last})
    v->assign(size, 0.0);
  // A pure phase can only have the fraction 1; z and the start and last fractions stay 0 until
  // they are set.
  if (n == 1)
    x[0] = y[0] = 1;
  if (liquid)
    liquid->number_of_components(n);
  if (vapour)
    vapour->number_of_components(n);
}

void VLE::read_component_data(int, const char*) {}

void VLE::add_component(const char* name)
{
  if (!name) {
    std::fprintf(stderr, "add_component: no name given\n");
    return;
  }
  if (n_added >= n_components) {
    std::fprintf(stderr, "add_component: %s refused, the %d components are named already\n",
                 name, n_components);
    return;
  }
  const int i = n_added;
  // Names take the indices in the order they are given, n_added being the next free one.
  component_names[static_cast<size_t>(i)] = name;
  if (liquid)
    liquid->add_component(name);
  if (vapour)
    vapour->add_component(name);
  read_component_data(i, name);
  // Raised last, so while read_component_data runs the count still excludes this component.
  ++n_added;
}

// The caller must pass exactly n_components names, because the loop runs to that count and not to
// names.size(). Both add_components overloads see to this.
void VLE::nameAll(const std::vector<std::string>& names)
{
  component_names = names;
  for (int i = 0; i < n_components; ++i) {
    const char* name = component_names[static_cast<size_t>(i)].c_str();
    if (liquid)
      liquid->add_component(name);
    if (vapour)
      vapour->add_component(name);
    read_component_data(i, name);
  }
  n_added = n_components;
}

// The arguments carry no count of their own: n_components names must be passed, first included,
// since va_arg reading beyond the last one is undefined behaviour.
void VLE::add_components(const char* first, ...)
{
  if (n_components <= 0) {
    std::fprintf(stderr, "add_components: the number of components is not set\n");
    return;
  }
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(n_components));
  va_list args;
  va_start(args, first);
  const char* name = first;
  for (int i = 0; i < n_components; ++i) {
    if (i > 0)
      name = va_arg(args, const char*);
    // A null name becomes an empty string here, whereas the list overload refuses the whole list.
    names.emplace_back(name ? name : "");
  }
  va_end(args);
  nameAll(names);
}

void VLE::add_components(std::initializer_list<const char*> list)
{
  if (static_cast<int>(list.size()) != n_components) {
    std::fprintf(stderr, "add_components: %d names given for %d components, none taken\n",
                 static_cast<int>(list.size()), n_components);
    return;
  }
  // Names are gathered locally first, so a null in third place leaves the object and the models
  // untouched.
  std::vector<std::string> names;
  for (const char* name : list) {
    if (!name) {
      std::fprintf(stderr, "add_components: a name is missing, none taken\n");
      return;
    }
    names.emplace_back(name);
  }
  nameAll(names);
}

// Every fraction must be written as a double: a plain 1 is passed as an int, which va_arg cannot
// read as a double. The fractions are stored as given, with no check that they add up to 1.
void VLE::bulk_composition(double z0, ...)
{
  if (n_components <= 0) {
    std::fprintf(stderr, "bulk_composition: the number of components is not set\n");
    return;
  }
  composition(0, z0);
  va_list args;
  va_start(args, z0);
  for (int i = 1; i < n_components; ++i)
    composition(i, va_arg(args, double));
  va_end(args);
}

// The count is checked here and integer constants convert, so {1, 0} works for two components. The
// sum is still not tested.
void VLE::bulk_composition(std::initializer_list<double> fractions)
{
  if (static_cast<int>(fractions.size()) != n_components) {
    std::fprintf(stderr, "bulk_composition: %d fractions given for %d components, none taken\n",
                 static_cast<int>(fractions.size()), n_components);
    return;
  }
  int i = 0;
  for (double zi : fractions)
    composition(i++, zi);
}

void VLE::composition(int i, double zi)
{
  if (!checkIndex(i, "composition"))
    return;
  z[static_cast<size_t>(i)] = zi;
  bulk_moles[static_cast<size_t>(i)] = zi * n_total;
}

void VLE::xcomposition(int i, double v)
{
  // One value becomes the current, start and last fraction together, so no older one survives in
  // x_start or x_last.
  xcomposition(i, v, v, v, 0, 0);
}

void VLE::ycomposition(int i, double v)
{
  ycomposition(i, v, v, v, 0, 0);
}

void VLE::xcomposition(int i, double current, double start, double last, double, double)
{
  if (!checkIndex(i, "xcomposition"))
    return;
  const auto k = static_cast<size_t>(i);
  x[k] = current;
  x_start[k] = start;
  x_last[k] = last;
}

void VLE::ycomposition(int i, double current, double start, double last, double, double)
{
  if (!checkIndex(i, "ycomposition"))
    return;
  const auto k = static_cast<size_t>(i);
  y[k] = current;
  y_start[k] = start;
  y_last[k] = last;
}

// --- Targets ------------------------------------------------------------------------------

void VLE::set_initialization_flag(short mode)
{
  initialization_flag = mode;
}

void VLE::set_type_of_problem(short code)
{
  type_of_problem = code;
}

void VLE::set_printing_flag(short flag)
{
  printing_flag = flag;
}

// Records a target; the current T and the models' temperature do not move until temperature() is
// called.
void VLE::set_the_temperature(double t)
{
  T_spec = t;
}

void VLE::set_the_pressure(double p)
{
  // Bar comes in and Pa is stored: 50 gives 5e6.
  P_spec = p * 1e5;
}

void VLE::set_the_vaporization_ratio(double fv)
{
  // The target is held as amounts, not as the ratio: fv = 0.25 of one mole gives 0.25 and 0.75.
  nV_spec = fv * n_total;
  nL_spec = (1 - fv) * n_total;
}

// Besides the target this moves the current Fvol, Fv, nV and nL, but it does not pass the amounts
// to the models as vaporization_ratio1 does.
void VLE::set_the_vaporization_ratio1(double fvol)
{
  Fvol_spec = Fvol = fvol;
  Fv = molarFromVolumetricFraction(fvol);
  nV = Fv * n_total;
  nL = (1 - Fv) * n_total;
}

void VLE::set_the_volume(double v)
{
  V_spec = v;
}

// --- Current state ------------------------------------------------------------------------

void VLE::temperature(double t)
{
  T = T_start = T_last = t;
  if (liquid)
    liquid->temperature(t);
  if (vapour)
    vapour->temperature(t);
}

void VLE::pressure(double p)
{
  // P is kept in Pa while the phases receive the number in bar as given: 10 sets P to 1e6 and
  // hands on 10.
  P = P_start = P_last = p * 1e5;
  if (liquid)
    liquid->pressure(p);
  if (vapour)
    vapour->pressure(p);
}

// Each model receives its own share of n_total. The ratio is not clamped, so a value outside 0 to
// 1 makes one of the amounts negative.
void VLE::vaporization_ratio(double fv)
{
  Fv = fv;
  nV = fv * n_total;
  nL = (1 - fv) * n_total;
  if (vapour)
    vapour->total_number_of_moles(nV);
  if (liquid)
    liquid->total_number_of_moles(nL);
}

void VLE::vaporization_ratio1(double fvol)
{
  Fvol = fvol;
  // Going through vaporization_ratio keeps the amounts and the models in step: fvol = 0.9 gives Fv
  // = 0.9 / 10.9 = 0.0826.
  vaporization_ratio(molarFromVolumetricFraction(fvol));
}

// --- Trace file, printing, messages -----------------------------------------------------------

void VLE::set_history(const char* path)
{
  // The old trace is closed before the path is looked at, so a null or unusable path ends tracing
  // instead of continuing the former file.
  closeHistory();
  if (!path) {
    std::fprintf(stderr, "set_history: no file name given, no trace is written\n");
    return;
  }
  history_file = openLogFile(path);
  if (!history_file) {
    std::fprintf(stderr, "set_history: no trace is written\n");
    return;
  }
  history_flag = 1;
}

void VLE::print(std::FILE* file) const
{
  if (!file)
    return;
  // The volumes come from the attached models at the moment of printing, while T, P and the
  // fractions are this object's own.
  const double Vl = liquidVolumeCm3();
  const double Vv = vapourVolumeCm3();
  CNumericLocale c;
  std::fprintf(file, "Errorflag %d\n", error_flag);
  // "\xC2\xB0" is the degree sign in UTF-8
  std::fprintf(file, "\tT %lf K %lf \xC2\xB0" "C\n", printable(T), printable(T - 273.15));
  std::fprintf(file, "\tP %lf\n", printable(P * 1e-5));
  std::fprintf(file, "\tVl %lf\n", printable(Vl));
  std::fprintf(file, "\tVv %lf\n", printable(Vv));
  for (int i = 0; i < n_components; ++i)
    std::fprintf(file, "\t x[%d] : %lf\n", i, printable(x[static_cast<size_t>(i)]));
  for (int i = 0; i < n_components; ++i)
    std::fprintf(file, "\t y[%d] : %lf\n", i, printable(y[static_cast<size_t>(i)]));
  std::fprintf(file, "\n");
}

// Nothing separates the names but what the caller supplies: A and B with prefix x and a blank as
// suffix give "xA xB ". A null prefix or suffix counts as empty.
std::string VLE::joinNames(const std::vector<std::string>& names, const char* prefix,
                           const char* suffix)
{
  const std::string p = prefix ? prefix : "";
  const std::string s = suffix ? suffix : "";
  std::string out;
  for (const std::string& name : names)
    out.append(p).append(name).append(s);
  return out;
}

std::string VLE::header(const char* prefix, const char* suffix) const
{
  return joinNames(component_names, prefix, suffix);
}

std::vector<std::string> VLE::igorComponentNames() const
{
  std::vector<std::string> names;
  // Works on copies, so component_names keeps the names as they were given to the models.
  for (const std::string& name : component_names)
    names.push_back(igorSafeName(name, "a component name"));
  return names;
}

// Column headings and rename commands must refer to the same waves, so both are built from this
// one set of converted names. The suffix is kept apart, because it belongs to the new names in
// writeRenameLines and not to the headings.
VLE::IgorNames VLE::igorNames(const char* suffix) const
{
  IgorNames names;
  names.components = igorComponentNames();
  names.suffix = igorSafeName(suffix ? suffix : "", "the suffix");
  names.x = joinNames(names.components, "x", "     ");
  names.y = joinNames(names.components, "y", "     ");
  return names;
}

// done completes the message, as in "nothing written". The caller must test for null and close the
// file.
std::FILE* VLE::openForWriting(const char* path, const char* done)
{
  std::FILE* out = path ? openWrittenFile(path) : nullptr;
  if (!out)
    std::fprintf(stderr, "Cannot open %s for writing: nothing %s\n", path ? path : "(no name)",
                 done);
  return out;
}

void VLE::writeRenameLines(std::FILE* out,
                           std::initializer_list<std::pair<const char*, const char*>> waves,
                           const IgorNames& names, bool perComponent)
{
  const char* tag = names.suffix.c_str();
  for (const auto& [wave, renamed] : waves)
    std::fprintf(out, "x rename %s, %s%s\n", wave, renamed, tag);
  auto rename = [&](const char* phase, const std::string& name) {
    // For x, a component N2 and the suffix a this writes "x rename xN2, xN2a".
    std::fprintf(out, "x rename %s%s, %s%s%s\n", phase, name.c_str(), phase, name.c_str(), tag);
  };
  // For components A and B this order is xA, yA, xB, yB; the loops below give xA, xB, yA, yB.
  if (perComponent) {
    for (const std::string& name : names.components) {
      rename("x", name);
      rename("y", name);
    }
    return;
  }
  for (const char* phase : {"x", "y"})
    for (const std::string& name : names.components)
      rename(phase, name);
}

double VLE::liquidVolumeCm3() const
{
  // Without a model the result is NaN, which cannot be mistaken for a real volume as 0 could.
  return liquid ? liquid->V * 1e6 : std::numeric_limits<double>::quiet_NaN();
}

double VLE::vapourVolumeCm3() const
{
  return vapour ? vapour->V * 1e6 : std::numeric_limits<double>::quiet_NaN();
}

// A later code replaces an earlier one, and it is stored even when text is null. No newline is
// added, so the text must bring its own.
void VLE::msgerror(short code, const char* text)
{
  error_flag = code;
  if (text)
    std::fputs(text, stderr);
}

}  // namespace kaldux
