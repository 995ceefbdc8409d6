/*
 * Fits model parameters, and for two of the four types the true variables too, by repeated
 * linearised steps. The sizes are set first, then allocate_memory builds zeroed arrays, then the
 * data, variances, start parameters and difference steps are stored, and regres runs the fit. Each
 * iteration evaluates the model and its derivatives at Xc and P, solves for the changes dX_ and
 * dP_, and then shortens the step factor alpha_ until the sum of squares falls enough. These
 * methods pass their results through members, so their order inside an iteration matters.
 * Variances and difference steps that the chosen type uses must be nonzero, since the code divides
 * by them.
 */
#include "kaldux/numeric/Fitting.h"

#include <cmath>
#include <cstdarg>

#include "kaldux/numeric/LinearSystem.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// Larger than a normal starting sum, so a failed trial counts as an increase and the step is
// shortened instead of the fit being stopped.
constexpr double kFailedSum = 1e20;  // sum of squares of a point the model cannot evaluate
// Below this factor the scan for negative variables gives up; the step itself is still tried while
// the factor is at least kSmallestStep.
constexpr double kSmallestStepX = 1e-4;
// Ends the search for a step length. From a factor of 1 divided by 1.5 each time, 29 reductions go
// below it.
constexpr double kSmallestStep = 1e-5;

// Converts an int index or count for the vectors. The argument must not be negative, because -1
// would become the largest size_t.
size_t z(int i)
{
  return static_cast<size_t>(i);
}

}  // namespace

// Zeroes the whole block and rebuilds the row pointers, so pointers obtained earlier become
// invalid. The rows point into data_, which is why a Matrix can be moved, keeping its buffers, but
// not copied. Negative sizes count as 0.
void Fitting::Matrix::resize(int rows, int columns)
{
  if (rows < 0)
    rows = 0;
  if (columns < 0)
    columns = 0;
  data_.assign(z(rows) * z(columns), 0.0);
  rows_.resize(z(rows));
  for (size_t i = 0; i < z(rows); ++i)
    rows_[i] = data_.data() + i * z(columns);
}

Fitting::~Fitting()
{
  if (report_ && report_ != stdout)
    closeWrittenFile(report_, "the history file");
}

// Needs no null test: report_ starts as stdout and set_history replaces it only with a file that
// was opened.
void Fitting::out(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  std::vfprintf(report_, format, args);
  va_end(args);
}

void Fitting::_setModelToFit(Equation* object, FitMember member)
{
  object_ = object;
  member_ = member;
}

void Fitting::number_of_points(int count)
{
  n = count;
}

void Fitting::number_of_independent_variables(int count)
{
  m = count;
}

void Fitting::number_of_dependent_variables(int count)
{
  nDependent = count;
}

void Fitting::number_of_parameters(int count)
{
  np = count;
}

void Fitting::number_of_additional_parameters(int count)
{
  na = count;
}

void Fitting::set_type_of_regression(short t)
{
  type = t;
}

void Fitting::set_epsilon(double e)
{
  epsilon = e;
}

// Opens the new file before closing the old one, so a missing name or a failed opening leaves the
// report going where it went before.
void Fitting::set_history(char const* fileName)
{
  std::FILE* f = fileName ? openLogFile(fileName) : nullptr;
  if (!f) {
    if (!fileName)
      std::fprintf(stderr, "The history file has no name\n");
    return;
  }
  if (report_ && report_ != stdout)
    closeWrittenFile(report_, "the history file");
  report_ = f;
}

// Discards all data, variances, parameters and steps stored earlier, because every array is filled
// with zeros again. Negative sizes give empty arrays.
void Fitting::allocate_memory()
{
  const int rows = n > 0 ? n : 0, vars = m > 0 ? m : 0, params = np > 0 ? np : 0,
            extra = na > 0 ? na : 0;
  auto vec = [](std::vector<double>& v, int size) { v.assign(z(size), 0.0); };
  vec(Ym_, rows), vec(Zm_, rows), vec(Yc, rows), vec(Zc, rows);
  Xm_.resize(rows, vars), Xc.resize(rows, vars), additional_.resize(rows, extra);
  vec(vY_, rows), vec(vZ_, rows), vec(sY_, rows), vec(sZ_, rows);
  vX_.resize(rows, vars), sX_.resize(rows, vars);
  vec(P, params), vec(hP_, params), vec(hX_, vars);
  FX_.resize(rows, vars), GX_.resize(rows, vars);
  FP_.resize(rows, params), GP_.resize(rows, params);
  covariance.resize(params, params), correlation.resize(params, params), vec(sdP, params);
  eX_.resize(rows, vars), dX_.resize(rows, vars), Q_.resize(rows, vars);
  vec(eY_, rows), vec(eZ_, rows), vec(dP_, params);
  D_.clear(), S_.clear(), R_.clear();
  D_.resize(z(rows)), S_.resize(z(rows)), R_.resize(z(rows));
  for (size_t i = 0; i < z(rows); ++i) {
    D_[i].resize(vars, vars);
    S_[i].resize(vars, params);
    R_[i].resize(params, vars);
  }
  vec(c_, params), vec(u_, params);
  C_.resize(params, params), T_.resize(params, params), B_.resize(vars, vars);
  vec(Fp_, rows), vec(Gp_, rows), vec(Fx_, rows), vec(Gx_, rows);
  baseX_.resize(rows, vars), vec(baseP_, params);
  // The sizes are recorded as they were set, so ready() fails as soon as one of them is changed
  // without a new allocation.
  allocated_[0] = n, allocated_[1] = m, allocated_[2] = np, allocated_[3] = na;
  allocated_[4] = 1;
  std::printf("nn %d no %d \n", n, na);
}

// Guards the loops over n, m, np and na: the setters and runFit go on only when the arrays match
// the present sizes. Otherwise the data setters leave their arrays untouched.
bool Fitting::ready() const
{
  return allocated_[4] == 1 && allocated_[0] == n && allocated_[1] == m &&
         allocated_[2] == np && allocated_[3] == na;
}

bool Fitting::columnOk(int k) const
{
  if (ready() && k >= 0 && k < m)
    return true;
  // Before a matching allocation the message reports 0 variables, whatever m holds.
  std::fprintf(stderr, "Fitting: no variable %d (arrays for %d variables)\n", k,
               ready() ? m : 0);
  return false;
}

void Fitting::read_Xm(int k, double* values)
{
  if (columnOk(k))
    for (int i = 0; i < n; ++i)
      Xm_[i][k] = values[i];
}

void Fitting::read_Ym(double* values)
{
  if (ready())
    for (int i = 0; i < n; ++i)
      Ym_[z(i)] = values[i];
}

void Fitting::read_Zm(double* values)
{
  if (ready())
    for (int i = 0; i < n; ++i)
      Zm_[z(i)] = values[i];
}

// Squares the deviations as well, because the fit weights with variances: a deviation of 0.5 is
// stored as the variance 0.25, which gives its residual a weight of 4.
void Fitting::read_sdX(int k, double* values)
{
  if (columnOk(k))
    for (int i = 0; i < n; ++i) {
      sX_[i][k] = values[i];
      vX_[i][k] = values[i] * values[i];
    }
}

void Fitting::read_sdY(double* values)
{
  if (ready())
    for (int i = 0; i < n; ++i) {
      sY_[z(i)] = values[i];
      vY_[z(i)] = values[i] * values[i];
    }
}

void Fitting::read_sdZ(double* values)
{
  if (ready())
    for (int i = 0; i < n; ++i) {
      sZ_[z(i)] = values[i];
      vZ_[z(i)] = values[i] * values[i];
    }
}

// The counterpart of read_sdX for variances. Whichever of the two is called last for a column
// decides its weights.
void Fitting::read_EvX(int k, double* values)
{
  if (columnOk(k))
    for (int i = 0; i < n; ++i) {
      vX_[i][k] = values[i];
      sX_[i][k] = std::sqrt(values[i]);
    }
}

void Fitting::read_EvY(double* values)
{
  if (ready())
    for (int i = 0; i < n; ++i) {
      vY_[z(i)] = values[i];
      sY_[z(i)] = std::sqrt(values[i]);
    }
}

void Fitting::read_EvZ(double* values)
{
  if (ready())
    for (int i = 0; i < n; ++i) {
      vZ_[z(i)] = values[i];
      sZ_[z(i)] = std::sqrt(values[i]);
    }
}

// Surplus values are ignored, and when fewer than na are given the rest of the row keeps what it
// held.
void Fitting::storeAdditional(int row, const double* values, int count)
{
  if (!ready() || row < 0 || row >= n) {
    std::fprintf(stderr, "Fitting: no data row %d\n", row);
    return;
  }
  for (int k = 0; k < na && k < count; ++k)
    additional_[row][k] = values[k];
}

void Fitting::set_initial_parameters(double* values)
{
  if (ready())
    for (int p = 0; p < np; ++p)
      P[z(p)] = values[p];
}

void Fitting::set_parameters_pertubation(double* steps)
{
  if (ready())
    for (int p = 0; p < np; ++p)
      hP_[z(p)] = steps[p];
}

void Fitting::set_variables_pertubation(double* steps)
{
  if (ready())
    for (int k = 0; k < m; ++k)
      hX_[z(k)] = steps[k];
}

// Starts the estimates of the variables at the measured values. P is left alone, so a second
// regres continues from the parameters of the first unless they are set again.
void Fitting::initialize()
{
  iteration = 0;
  trials_ = 0;
  for (int i = 0; i < n; ++i) {
    Yc[z(i)] = Ym_[z(i)];
    Zc[z(i)] = Zm_[z(i)];
    for (int k = 0; k < m; ++k) {
      Xc[i][k] = Xm_[i][k];
      // Zeroing matters for the types without Z or without errors in X: fundr then skips some of
      // these arrays, while runFit still sums GP_ and calculate_new_parameters still adds dX_.
      // With dX_ at 0 exact variables stay at their measured values.
      dX_[i][k] = FX_[i][k] = GX_[i][k] = 0;
    }
    for (int p = 0; p < np; ++p)
      FP_[i][p] = GP_[i][p] = 0;
  }
}

// Stops at the first row whose evaluation fails. The rows before it then already hold new Yc and
// Zc values, so the caller must not use these arrays after false.
bool Fitting::func()
{
  for (int i = 0; i < n; ++i) {
    double F = 0, G = 0;
    errorCode = 0;
    (object_->*member_)(Xc[i], P.data(), F, G, additional_[i], errorCode);
    if (errorCode)
      return false;
    Yc[z(i)] = F;
    Zc[z(i)] = G;
  }
  return true;
}

// Moves one parameter or variable at a time by its step in both directions and divides the
// difference by twice the step. For F = x^2 at x = 3 with h = 0.1 this gives (9.61 - 8.41)/0.2 =
// 6. A zero step would divide by zero.
bool Fitting::fundr()
{
  auto call = [&](int i, double& F, double& G) {
    errorCode = 0;
    (object_->*member_)(Xc[i], P.data(), F, G, additional_[i], errorCode);
    return errorCode == 0;
  };
  for (int i = 0; i < n; ++i) {
    for (int p = 0; p < np; ++p) {
      const double h = hP_[z(p)], keep = P[z(p)];
      double Fplus = 0, Gplus = 0, Fminus = 0, Gminus = 0;
      P[z(p)] = keep + h;
      const bool plus = call(i, Fplus, Gplus);
      P[z(p)] = keep - h;
      const bool minus = plus && call(i, Fminus, Gminus);
      // Restored before the failure test, so that P is unchanged even when the model cannot be
      // evaluated at a shifted point.
      P[z(p)] = keep;
      if (!minus)
        return false;
      FP_[i][p] = (Fplus - Fminus) / (2 * h);
      if (hasZ())
        GP_[i][p] = (Gplus - Gminus) / (2 * h);
    }
    if (!hasX())
      continue;
    for (int k = 0; k < m; ++k) {
      const double h = hX_[z(k)], keep = Xc[i][k];
      double Fplus = 0, Gplus = 0, Fminus = 0, Gminus = 0;
      Xc[i][k] = keep + h;
      const bool plus = call(i, Fplus, Gplus);
      Xc[i][k] = keep - h;
      const bool minus = plus && call(i, Fminus, Gminus);
      // The estimate is put back before the test for the same reason as the parameter above.
      Xc[i][k] = keep;
      if (!minus)
        return false;
      FX_[i][k] = (Fplus - Fminus) / (2 * h);
      if (type == errorsInXYZ)
        GX_[i][k] = (Gplus - Gminus) / (2 * h);
    }
  }
  return true;
}

// Uses Yc and Zc as func left them, so func must have succeeded at the current Xc and P.
double Fitting::sumOfSquares() const
{
  double S = 0;
  for (int i = 0; i < n; ++i) {
    if (hasX())
      for (int j = 0; j < m; ++j) {
        const double e = Xc[i][j] - Xm_[i][j];
        S += e * e / vX_[i][j];
      }
    const double eY = Yc[z(i)] - Ym_[z(i)];
    S += eY * eY / vY_[z(i)];
    if (hasZ()) {
      const double eZ = Zc[z(i)] - Zm_[z(i)];
      S += eZ * eZ / vZ_[z(i)];
    }
  }
  return S;
}

// Runs before the iteration count is raised, so the first block, numbered 0, shows the starting
// point. A higher printLevel adds to the output: above 0 the sum and parameters, above 3 the
// estimates, from 7 the derivatives.
void Fitting::print()
{
  if (printLevel > 0) {
    out("Iteration %d  \nSum of the squares %lg\n  Parameters ", iteration, printable(S0_));
    for (int p = 0; p < np; ++p)
      out("%lg ", printable(P[z(p)]));
    out("\n\n");
  }
  if (printLevel > 3) {
    out("Estimated true values of variables\n");
    // Indexed by the regression type, so the order must follow the Type enumeration.
    static const char* headers[] = {"i\t\tX\t\tXm\t\tY\t\tYm\t\tZ\t\tZm\n",
                                    "i\t\tX\t\tXm\t\tY\t\tYm\n", "i\t\tY\t\tYm\t\tZ\t\tZm\n",
                                    "i\t\tY\t\tYm\n"};
    if (type >= 0 && type <= 3)
      out("%s", headers[type]);
    for (int i = 0; i < n; ++i) {
      const double y = Yc[z(i)], ym = Ym_[z(i)], zc = Zc[z(i)], zm = Zm_[z(i)];
      out("%d\t\t", i);
      if (hasX())
        for (int k = 0; k < m; ++k)
          out("%12lg\t\t%12lg\t\t", printable(Xc[i][k]), printable(Xm_[i][k]));
      if (hasZ())
        out("%12lg\t\t%12lg\t\t%12lg\t\t%12lg\n", printable(y), printable(ym), printable(zc),
            printable(zm));
      else
        out("%12lg\t\t%12lg\n", printable(y), printable(ym));
    }
    out("\n");
  }
  if (printLevel >= 7) {
    if (hasX()) {
      out("Derivatives with respect to the variables\n");
      out(type == errorsInXYZ ? "i\t\tdFx\t\tdGx\n" : "i\t\tdFx\n");
      for (int i = 0; i < n; ++i) {
        out("%d\t\t", i);
        for (int k = 0; k < m; ++k)
          out("%12lg\t\t", printable(FX_[i][k]));
        if (type == errorsInXYZ)
          for (int k = 0; k < m; ++k)
            out("%12lg\t\t", printable(GX_[i][k]));
        out("\n");
      }
      out("\n");
    }
    out("Derivatives with respect to the parameters\n");
    out(hasZ() ? "i\t\tdFp\t\tdGp\n" : "i\t\tdFp\n");
    for (int i = 0; i < n; ++i) {
      out("%d\t\t", i);
      for (int p = 0; p < np; ++p)
        out("%12lg\t\t", printable(FP_[i][p]));
      if (hasZ())
        for (int p = 0; p < np; ++p)
          out("%12lg\t\t", printable(GP_[i][p]));
      out("\n");
    }
  }
}

// Relies on C_ still holding the inverted normal matrix of the last iteration and on ssq from its
// last trial. There must be more rows than parameters: with ssq = 12, n = 10 and np = 4 the
// variance is 2, which scales C_ into the covariances.
void Fitting::summary()
{
  variance = ssq / (n - np);
  for (int p = 0; p < np; ++p)
    for (int q = 0; q < np; ++q)
      covariance[p][q] = variance * C_[p][q];
  for (int p = 0; p < np; ++p)
    sdP[z(p)] = std::sqrt(covariance[p][p]);
  for (int p = 0; p < np; ++p)
    for (int q = 0; q < np; ++q)
      correlation[p][q] = covariance[p][q] / (sdP[z(p)] * sdP[z(q)]);

  out("\nRegression summary\n\n");
  out("Sum of the squares of the weighted residuals : %lg\n\n", printable(ssq));
  out("Estimated variance of the fit : %lg\n", printable(variance));
  out("Estimated parameters\t: ");
  for (int p = 0; p < np; ++p)
    out("%lg\t", printable(P[z(p)]));
  out(" \n\n");
  out("Standard deviations : \n\n ");
  for (int p = 0; p < np; ++p)
    out("%lg ", printable(sdP[z(p)]));
  out("\n\nCovariance matrix ");
  for (int p = 0; p < np; ++p) {
    for (int q = 0; q < np; ++q)
      out("%lg  ", printable(covariance[p][q]));
    out("\n");
  }
  out("\nCorrelation coefficient matrix ");
  for (int p = 0; p < np; ++p) {
    for (int q = 0; q < np; ++q)
      out("%lg  ", printable(correlation[p][q]));
    out("\n");
  }
}

// Reduces alpha_ before the first trial. Each offending value divides it once, and the values
// after it are tested with the factor already reduced. A parameter change of 1200 against the
// limit 1000 brings the factor from 1 to 0.667, a change of 800.
void Fitting::limite_variations_of_parameters()
{
  if (hasX() && positivitySwitch != 2) {
    bool stop = false;
    for (int i = 0; i < n && !stop; ++i)
      for (int j = 0; j < m && !stop; ++j)
        if (Xc[i][j] + alpha_ * dX_[i][j] < 0) {
          alpha_ /= reductionFactor;
          if (alpha_ < kSmallestStepX) {
            out("delX too big, it = %d al = %lg \n", iteration, alpha_);
            stop = true;
          }
        }
  }
  if (parameterLimitSwitch != 2)
    for (int p = 0; p < np; ++p)
      if (std::fabs(alpha_ * dP_[z(p)]) >= largestParameterChange) {
        alpha_ /= reductionFactor;
        if (alpha_ < kSmallestStep)
          out("delP too big, it = %d al = %lg \n", iteration, alpha_);
      }
}

// Computes the shorter step from the saved base, not from the current trial, so that repeated
// reductions do not pile up on one another.
void Fitting::limite_step_size()
{
  alpha_ /= reductionFactor;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j)
      Xc[i][j] = baseX_[i][j] + alpha_ * dX_[i][j];
  for (int p = 0; p < np; ++p)
    P[z(p)] = baseP_[z(p)] + alpha_ * dP_[z(p)];
}

// Takes the step and shortens it until the sum of squares falls enough. Needs S0_, dL_, alpha_ and
// the step arrays of the current iteration. On success Xc and P hold the accepted point and ssq
// its sum.
bool Fitting::calculate_new_parameters()
{
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j) {
      baseX_[i][j] = Xc[i][j];
      Xc[i][j] += alpha_ * dX_[i][j];
    }
  for (int p = 0; p < np; ++p) {
    baseP_[z(p)] = P[z(p)];
    P[z(p)] += alpha_ * dP_[z(p)];
  }
  for (int pass = 0;; ++pass) {
    ++trials_;
    // Xc and P are left at the last trial here; runFit puts the base back only when it stops at
    // the iteration limit.
    if (alpha_ < kSmallestStep) {
      out("Linearized function does not sufficiently approximate true function, it = %d, "
          "al = %lg\n",
          iteration, alpha_);
      return false;
    }
    if (func()) {
      ssq = sumOfSquares();
    } else {
      ssq = kFailedSum;
      // Cleared because a failed trial only rejects this step length; it is not an outcome of the
      // fit.
      errorCode = 0;
    }
    const double change = ssq - S0_;
    // The first pass reports and tests for convergence but accepts nothing; the second evaluates
    // the same point and applies the decrease test. With epsilon = 0.0005 and ssq = 200, a change
    // of up to 0.1 counts as converged.
    if (pass == 0) {
      if (printLevel > 1)
        out("al ssqn \n %lg  %lg \n", alpha_, printable(ssq));
      if (std::fabs(change) <= epsilon * ssq)
        converged_ = true;
      continue;
    }
    // For the linearised model a step of factor alpha_ changes the sum by dL_ * (2 alpha_ -
    // alpha_^2), so the full step gives dL_ itself. With dL_ = -8 and a fraction of 0.25, the sum
    // must fall by more than 2 at factor 1, and by more than 1.78 at 0.667.
    if (change <= 0 && change < decreaseFraction * dL_ * (2 * alpha_ - alpha_ * alpha_)) {
      if (std::fabs(change) <= epsilon * ssq)
        converged_ = true;
      return true;
    }
    limite_step_size();
  }
}

// The outcome replaces the model's own error code in errorCode. The flush makes the report
// complete after each run, although a history file stays open for later ones.
void Fitting::regres(short& error)
{
  CNumericLocale cLocale;
  error = runFit();
  errorCode = error;
  std::fflush(report_);
}

// Repeats evaluation, linear solution and step search until calculate_new_parameters sets
// converged_, then writes the summary. The early returns skip the summary, so the variance and the
// matrices are not updated by a failed fit.
short Fitting::runFit()
{
  if (!object_ || !member_ || !ready() || type < 0 || type > 3) {
    out("Fitting: no model, no arrays or an unknown regression type\n");
    return notAllocated;
  }
  initialize();
  converged_ = false;
  errorCode = 0;
  const bool X = hasX(), Z = hasZ();
  while (!converged_) {
    alpha_ = initialStep;
    if (!func() || !fundr()) {
      out("Error in function evaluation\n");
      return functionError;
    }
    // Must follow func and precede the step, since each trial is judged against this sum.
    S0_ = sumOfSquares();
    print();
    ++iteration;

    for (int i = 0; i < n; ++i) {
      eY_[z(i)] = Yc[z(i)] - Ym_[z(i)];
      eZ_[z(i)] = Zc[z(i)] - Zm_[z(i)];
      if (X)
        for (int j = 0; j < m; ++j)
          eX_[i][j] = Xc[i][j] - Xm_[i][j];
    }

    // per row: D_i = B^-1, Q_i and S_i of the variables
    if (X) {
      // Each row's variables are eliminated first, because they are coupled to other rows only
      // through the parameters. Ten rows with two variables and three parameters thus need ten 2 x
      // 2 inversions and one 3 x 3 instead of a system of 23 unknowns.
      bool singular = false;
      for (int i = 0; i < n; ++i) {
        const double vy = vY_[z(i)], vz = Z ? vZ_[z(i)] : 1;
        if (!singular) {
          for (int j = 0; j < m; ++j)
            for (int k = 0; k < m; ++k) {
              double b = FX_[i][j] * FX_[i][k] / vy;
              if (Z)
                b += GX_[i][j] * GX_[i][k] / vz;
              // The variables' own weight enters only the diagonal. With one variable, FX_ = 2, vy
              // = 0.5 and vX_ = 1, b is 8 + 1 = 9.
              if (j == k)
                b += 1 / vX_[i][j];
              B_[j][k] = b;
            }
          // The inverse replaces the matrix in place, and a nonzero return means failure, so D_ is
          // copied only after success.
          if (inverse(B_.data(), m)) {
            out("Ill-defined variable matrix\n");
            singular = true;  // the remaining rows keep their D
          } else {
            for (int j = 0; j < m; ++j)
              for (int k = 0; k < m; ++k)
                D_[z(i)][j][k] = B_[j][k];
          }
        }
        for (int k = 0; k < m; ++k) {
          double q = eX_[i][k] / vX_[i][k] + FX_[i][k] * eY_[z(i)] / vy;
          if (Z)
            q += GX_[i][k] * eZ_[z(i)] / vz;
          Q_[i][k] = q;
          for (int p = 0; p < np; ++p) {
            double s = FX_[i][k] * FP_[i][p] / vy;
            if (Z)
              s += GX_[i][k] * GP_[i][p] / vz;
            S_[z(i)][k][p] = s;
          }
        }
      }
    }

    // parameter normal equations
    for (int p = 0; p < np; ++p) {
      double up = 0;
      for (int i = 0; i < n; ++i) {
        up += FP_[i][p] * eY_[z(i)] / vY_[z(i)];
        if (Z)
          up += GP_[i][p] * eZ_[z(i)] / vZ_[z(i)];
      }
      u_[z(p)] = up;
      for (int q = 0; q < np; ++q) {
        double t = 0;
        for (int i = 0; i < n; ++i) {
          t += FP_[i][p] * FP_[i][q] / vY_[z(i)];
          if (Z)
            t += GP_[i][p] * GP_[i][q] / vZ_[z(i)];
        }
        T_[p][q] = t;
      }
    }
    if (X) {
      for (int i = 0; i < n; ++i) {
        Matrix& D = D_[z(i)];
        Matrix& Si = S_[z(i)];
        Matrix& R = R_[z(i)];
        // R is the transpose of S_i times D_i, kept because both c_ and C_ below need it.
        for (int p = 0; p < np; ++p)
          for (int k = 0; k < m; ++k) {
            double r = 0;
            for (int l = 0; l < m; ++l)
              r += D[l][k] * Si[l][p];
            R[p][k] = r;
          }
      }
      for (int p = 0; p < np; ++p) {
        double cp = 0;
        for (int i = 0; i < n; ++i)
          for (int k = 0; k < m; ++k)
            cp += Q_[i][k] * R_[z(i)][p][k];
        c_[z(p)] = cp - u_[z(p)];
        for (int q = 0; q < np; ++q) {
          double s = 0;
          for (int i = 0; i < n; ++i)
            for (int l = 0; l < m; ++l)
              s += S_[z(i)][l][q] * R_[z(i)][p][l];
          // Subtracts what the variables can absorb by moving along with the parameters, leaving a
          // system in the parameters alone.
          C_[p][q] = T_[p][q] - s;
        }
      }
    } else {
      for (int p = 0; p < np; ++p) {
        c_[z(p)] = -u_[z(p)];
        for (int q = 0; q < np; ++q)
          C_[p][q] = T_[p][q];
      }
    }
    // From here C_ holds its own inverse, which the step below and later summary() use.
    if (np <= 0 || inverse(C_.data(), np)) {
      out("Ill-defined parameter matrix\n");
      return parameterMatrix;
    }

    // steps of the parameters and of the variables
    for (int p = 0; p < np; ++p) {
      // One exact row Y = P x with x = 2, P = 1, Ym = 6 and variance 1 has eY_ = -4 and slope 2,
      // so u_ = -8 and T_ = 4. Then c_ = 8, the inverse is 0.25 and the step is 2, which takes P
      // to 3 and Y to 6.
      double d = 0;
      for (int q = 0; q < np; ++q)
        d += C_[p][q] * c_[z(q)];
      dP_[z(p)] = d;
    }
    for (int i = 0; i < n; ++i) {
      double fp = 0, gp = 0;
      for (int p = 0; p < np; ++p) {
        fp += dP_[z(p)] * FP_[i][p];
        gp += dP_[z(p)] * GP_[i][p];
      }
      Fp_[z(i)] = fp;
      Gp_[z(i)] = gp;
      Fx_[z(i)] = Gx_[z(i)] = 0;
    }
    if (X)
      for (int i = 0; i < n; ++i) {
        // Adds the effect of the parameter step to the right-hand side before solving for the
        // variables, so dP_ must be final by now. Q_ is overwritten, and the next iteration builds
        // it afresh.
        for (int k = 0; k < m; ++k)
          for (int p = 0; p < np; ++p)
            Q_[i][k] += dP_[z(p)] * S_[z(i)][k][p];
        double fx = 0, gx = 0;
        for (int j = 0; j < m; ++j) {
          double d = 0;
          for (int k = 0; k < m; ++k)
            d += Q_[i][k] * D_[z(i)][j][k];
          dX_[i][j] = -d;
          fx += dX_[i][j] * FX_[i][j];
          gx += dX_[i][j] * GX_[i][j];
        }
        Fx_[z(i)] = fx;
        Gx_[z(i)] = gx;
      }

    // linearised change of the sum of squares
    dL_ = 0;
    for (int i = 0; i < n; ++i) {
      if (X)
        for (int j = 0; j < m; ++j)
          dL_ += eX_[i][j] * dX_[i][j] / vX_[i][j];
      dL_ += eY_[z(i)] * (Fp_[z(i)] + Fx_[z(i)]) / vY_[z(i)];
      if (Z)
        dL_ += eZ_[z(i)] * (Gp_[z(i)] + Gx_[z(i)]) / vZ_[z(i)];
    }
    out("\n\nDelta linearized sum of squares = %lg\n", printable(dL_));
    out("Changes in parameters\n");
    for (int p = 0; p < np; ++p)
      out("%lg\t", printable(dP_[z(p)]));
    out("\n");
    if (printLevel > 2 && X) {
      out("Changes in independent variables\n");
      for (int i = 0; i < n; ++i) {
        for (int j = 0; j < m; ++j)
          out("%lg\t\t", printable(dX_[i][j]));
        out("\n");
      }
    }
    // Reverses the whole step together, as variables and parameters were solved as one direction.
    // A negative dL_ is what the decrease test in calculate_new_parameters expects.
    if (dL_ >= 0) {  // go downhill
      dL_ = -dL_;
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j)
          dX_[i][j] = -dX_[i][j];
      for (int p = 0; p < np; ++p)
        dP_[z(p)] = -dP_[z(p)];
    }

    // Comes after the possible reversal, because the test for negative variables depends on the
    // sign of dX_.
    limite_variations_of_parameters();
    const bool accepted = calculate_new_parameters();
    // The count was raised at the start of this iteration, so with a maximum of 15 the fit stops
    // after the 16th. A step that met the convergence test goes on to the summary instead.
    if (!converged_ && iteration > maximumIterations) {
      out("Maximum iteration exceeded %d\n", iteration);
      if (!accepted) {  // back to the last accepted point
        for (int i = 0; i < n; ++i)
          for (int j = 0; j < m; ++j)
            Xc[i][j] = baseX_[i][j];
        for (int p = 0; p < np; ++p)
          P[z(p)] = baseP_[z(p)];
      }
      return iterationLimit;
    }
  }
  summary();
  return converged;
}

}  // namespace kaldux
