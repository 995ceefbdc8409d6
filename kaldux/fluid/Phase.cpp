/*
 * Keeps what models of a phase build on: component names, mole fractions, mole numbers, molar mass
 * and the plain state setters. number_of_components has to come first, since the arrays are null
 * until then. The names follow, and each one runs the data hooks, which are empty here for derived
 * classes to fill. Fractions pass through composition_of_component, which carries moles and M
 * along, and the composition overloads then normalise them. A bad index or list length prints a
 * message and sets errorflag to 1, which nothing here resets.
 */
#include "kaldux/fluid/Phase.h"

#include <cstdarg>
#include <cstring>

#include "kaldux/numeric/Allocate.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// The caller owns the copy and releases it with delete[]; a null name gives an empty string, not a
// null pointer.
char* copyOf(const char* s)
{
  if (!s)
    s = "";
  size_t len = std::strlen(s);
  char* c = new char[len + 1];
  std::memcpy(c, s, len + 1);
  return c;
}

}  // namespace

Phase::Phase()
{
  // A virtual call in a constructor runs Phase's own version, not a derived class's override.
  set_the_phase_as(kPhaseUnset);
}

Phase::~Phase()
{
  // A nonzero n shows that the arrays were allocated, and it sizes the cleanup below, so it must
  // still be the count they were made with. Names never added are null, which delete[] accepts.
  if (n != 0) {
    delete[] x;
    delete[] moles;
    delete[] molarMass;
    delete[] fugacity;
    delete[] gamma;
    delete[] fugcoef;
    delete[] dfugacitydT;
    delete[] dfugacitydP;
    delete[] dfugacitydV;
    dispose(dfugacitydx, n);
    for (int i = 0; i < n; ++i)
      delete[] componentName[i];
    delete[] componentName;
    n = 0;
  }
  delete[] model_name;
}

bool Phase::checkComponentIndex(int i, const char* operation)
{
  if (i >= 0 && i < n)
    return true;
  std::fprintf(stderr, "%s: component index %d out of range (the phase has %d components)\n",
               operation, i, n);
  errorflag = 1;
  return false;
}

bool Phase::takesComponentCount(int count, int low, int high, const char* message)
{
  if (count >= low && count <= high)
    return true;
  const size_t length = std::strlen(message);
  std::fprintf(stderr, "%s%s", message, length > 0 && message[length - 1] == '\n' ? "" : "\n");
  errorflag = 1;
  return false;
}

bool Phase::takesListOf(int given, const char* what, const char* operation)
{
  if (given == n)
    return true;
  std::fprintf(stderr, "%s: %d %s given for %d components; nothing stored\n", operation, given,
               what, n);
  errorflag = 1;
  return false;
}

void Phase::set_the_phase_as(int kind)
{
  phaseKind = kind;
}

void Phase::number_of_components(int count)
{
  if (n > 0 || count <= 0)
    return;
  n = count;
  x = allocate(n);
  moles = allocate(n);
  fugacity = allocate(n);
  gamma = allocate(n);
  fugcoef = allocate(n);
  molarMass = allocate(n);
  // The trailing () sets the entries to null; add_component and the destructor delete them whether
  // or not a name was stored.
  componentName = new char*[static_cast<size_t>(n)]();
  dfugacitydT = allocate(n);
  dfugacitydP = allocate(n);
  dfugacitydV = allocate(n);
  dfugacitydx = allocate2(n, n);
  if (n == 1) {
    ntot = 1;
    x[0] = 1;
    moles[0] = 1;
  }
}

void Phase::add_component(const char* name)
{
  if (nAdded >= n)
    return;
  const int i = nAdded;
  delete[] componentName[i];
  componentName[i] = copyOf(name);
  read_component_data(i, name);
  if (i + 1 == n)
    read_remaining_component_data();
  // a pure fluid's molar mass is its component's (a mixture's follows its composition)
  if (n == 1 && molarMass && molarMass[0] > 0)
    M = molarMass[0];
  // Raised after the hooks, so nAdded is still i while they read the data of component i.
  ++nAdded;
}

void Phase::add_components(const char* name, ...)
{
  add_component(name);
  va_list args;
  va_start(args, name);
  // The number of arguments is taken from n, not from the call: passing fewer than n names is
  // undefined behaviour.
  for (int i = 1; i < n; ++i)
    add_component(va_arg(args, const char*));
  va_end(args);
}

void Phase::add_components(std::initializer_list<const char*> names)
{
  if (!takesListOf(static_cast<int>(names.size()), "names", "add_components"))
    return;
  for (const char* name : names)
    add_component(name);
}

void Phase::read_component_data(int, const char*) {}

void Phase::read_remaining_component_data() {}

void Phase::temperature(double t)
{
  T = t;
}

void Phase::pressure(double p)
{
  P = p * 100000;
}

void Phase::volume(double v)
{
  V = v;
}

void Phase::composition_of_component(int i, double xi)
{
  if (!checkComponentIndex(i, "composition_of_component"))
    return;
  x[i] = xi;
  // An ntot of 0 means no total is set, and the mole numbers stay as they are. With ntot 2, a
  // fraction of 0.25 gives 0.5 mol.
  if (ntot != 0)
    moles[i] = ntot * xi;
  // densities, per-kg values and mass fractions of a mixture take its own molar mass
  if (n >= 2)
    M = molarMassOfMixture();
}

void Phase::number_of_moles(double m0, ...)
{
  if (n <= 0)
    return;
  number_of_moles_of_component(0, m0);
  va_list args;
  va_start(args, m0);
  // Each argument must be a double: 1 in place of 1.0 passes an int, which va_arg cannot read as a
  // double.
  for (int i = 1; i < n; ++i)
    number_of_moles_of_component(i, va_arg(args, double));
  va_end(args);
}

void Phase::number_of_moles(std::initializer_list<double> values)
{
  if (!takesListOf(static_cast<int>(values.size()), "values", "number_of_moles"))
    return;
  int i = 0;
  for (double m : values)
    number_of_moles_of_component(i++, m);
}

void Phase::number_of_moles_of_component(int i, double m)
{
  if (!checkComponentIndex(i, "number_of_moles_of_component"))
    return;
  moles[i] = m;
  // The fraction is relative to the ntot set beforehand, not to the sum of moles, so a mixture
  // needs total_number_of_moles first for x to follow.
  if (ntot != 0)
    x[i] = m / ntot;
}

void Phase::total_number_of_moles(double total)
{
  ntot = total;
}

short Phase::describe()
{
  return errorflag;
}

void Phase::tune(double*)
{
  std::fprintf(stderr, "Not implemented\n");
}

void Phase::set_model_parameter(int, double)
{
  std::fprintf(stderr, "Not implemented\n");
}

void Phase::calculate_molar_volume()
{
  std::fprintf(stderr, "Not implemented\n");
}

void Phase::molality(double) {}

void Phase::composition(double* values)
{
  for (int i = 0; i < n; ++i)
    composition_of_component(i, values[i]);
  // Normalising waits for the last fraction, since a partial sum would rescale the early ones.
  normalizeCompositions();
}

void Phase::composition(double x0, ...)
{
  if (n <= 0)
    return;
  composition_of_component(0, x0);
  va_list args;
  va_start(args, x0);
  for (int i = 1; i < n; ++i)
    composition_of_component(i, va_arg(args, double));
  va_end(args);
  normalizeCompositions();
}

void Phase::composition(std::initializer_list<double> values)
{
  if (!takesListOf(static_cast<int>(values.size()), "fractions", "composition"))
    return;
  int i = 0;
  for (double xi : values)
    composition_of_component(i++, xi);
  normalizeCompositions();
}

void Phase::composition_of(const char* name, double xi)
{
  if (!name)
    return;
  // The first component of that name takes the value; an unknown name changes nothing. The other
  // fractions are not rescaled.
  for (int i = 0; i < n; ++i)
    if (componentName[i] && std::strcmp(componentName[i], name) == 0) {
      composition_of_component(i, xi);
      return;
    }
}

void Phase::normalizeCompositions()
{
  double s = 0;
  for (int i = 0; i < n; ++i)
    s += x[i];
  // s is fixed before the loop changes x, so all fractions are divided by the same sum: 2 and 6
  // give s = 8 and become 0.25 and 0.75. A zero sum is left alone to avoid dividing by it.
  if ((s < 0.9999 || s > 1.0001) && s != 0)
    for (int i = 0; i < n; ++i)
      composition_of_component(i, x[i] / s);
  // Needed for a pure fluid too, as composition_of_component updates M just for two or more
  // components.
  M = molarMassOfMixture();
}

double Phase::molarMassOfMixture() const
{
  double m = 0;
  for (int i = 0; i < n; ++i)
    m += x[i] * molarMass[i];
  return m;
}

void Phase::calculateBulkMolarWeight()
{
  M = molarMassOfMixture();
  rho = M / V;
}

void Phase::ft3lb(double v)
{
  // 1 ft3/lb is 0.062428 m3/kg, and times kg/mol this gives m3/mol. The fractions and molar masses
  // must therefore be set before the volume.
  volume(0.062428 * v * molarMassOfMixture());
}

void Phase::cm3g(double v)
{
  volume(0.001 * v * molarMassOfMixture());
}

void Phase::gcm3(double r)
{
  // 1000 turns g/cm3 into kg/m3: at 0.018 kg/mol, a density of 1 gives 1.8e-5 m3/mol.
  volume(molarMassOfMixture() / (1000 * r));
}

void Phase::setComponent(int i, const char* name)
{
  if (!checkComponentIndex(i, "setComponent"))
    return;
  delete[] componentName[i];
  componentName[i] = copyOf(name);
}

void Phase::setModelName(const char* name)
{
  // The old name is freed before the new one is copied, so name must not be the pointer
  // getModelName returned.
  delete[] model_name;
  model_name = copyOf(name);
}

const char* Phase::getModelName() const
{
  return model_name ? model_name : "noname";
}

void Phase::print(std::FILE* file)
{
  if (!file)
    return;
  CNumericLocale c;
  std::fprintf(file, "errorflag %d\n", errorflag);
  std::fprintf(file, "x    ");
  for (int i = 0; i < n; ++i)
    std::fprintf(file, "%lg ", printable(x[i]));
  std::fprintf(file, "\n");
  std::fprintf(file, "T    %lg K\n", printable(T));
  std::fprintf(file, "P    %lg bar\n", printable(P / 100000));
  std::fprintf(file, "V    %lg cm3/mol\n\n", printable(V * 1e6));
}

}  // namespace kaldux
