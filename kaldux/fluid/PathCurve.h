#pragma once
// Thermodynamic paths of a fluid phase that keep a state function constant (isentropes,
// isenthalps): the residuals of their points and their output, 13 values a row, T (K), V (cm3/mol), P (bar), A, H, U (J/mol), S (J/(mol K)), G (J/mol), Cv, Cp
// (J/(mol K)), Um, Hm (kJ/kg), rho (kg/m3).
#include <functional>
#include <memory>
#include <string>

#include "kaldux/fluid/CaloricValues.h"
#include "kaldux/fluid/CurveEnd.h"
#include "kaldux/fluid/CurveLimits.h"
#include "kaldux/fluid/CurveWriter.h"

namespace kaldux {

class FluidPhase;

// Residual of the point at volume v and the phase's temperature: quantity - target (S - S0,
// H - H0); a negative volume or a mechanically unstable state is an evaluation error.
double pathResidualAtV(FluidPhase& phase, double v, const double FluidPhase::*quantity,
                       double target);

// Residuals of the point at pressure Ptarget, unknowns U = (T, V): G = (quantity - target,
// P - Ptarget) with their Jacobian from the quantity's derivatives at constant V and T;
// err for negative unknowns or an unstable state.
void pathResidualsAtP(FluidPhase& phase, const double* U, double* G, double** J, int& err,
                      const double FluidPhase::*quantity, const double FluidPhase::*dQdT,
                      const double FluidPhase::*dQdV, double target);

// The writer of the path file prefix + suffix (text forms) or of the caller's array, with the
// header of its form; a text file of a path that starts below tMin opens with a gap row.
// Null when the suffix is refused or the file cannot be opened: nothing is traced then.
std::unique_ptr<CurveWriter> openPathCurve(const char* prefix, char format, const char* suffix,
                                           CurveArray* array, bool startsBelowRange);

// The row of the phase's current state with its heat capacities as caloricValues gives them,
// and the row of nan that marks a failed point.
void writePathRow(CurveWriter& out, const FluidPhase& phase, const CaloricValues& caloric);

// Whether the volume v (m3/mol) a solve of a path's point at the phase's T returned is one:
// mechanically stable, its quantity (S, H) the target to 1e-8 of the larger of |target| and
// scale (J/(mol K) or J/mol). The phase is left at v with its state functions. A residual
// that is no number, or a solve that stopped on the residual's error value, gives none.
bool pathPointHolds(FluidPhase& phase, double v, const double FluidPhase::*quantity,
                    double target, double scale);
void writePathGap(CurveWriter& out);

// The root (T, V) a solve of a path's point at p (bar) left in the phase, its residuals scaled
// by the Jacobian's rows (some 1e-3 bar off p), finished by Newton steps on the residuals
// themselves, quantity (S, H) less target and P less p, each kept where it lowers both relative
// to the asked values and stays where dP/dV < 0. The phase is left at the root, errorflag kept.
void polishRootAtP(FluidPhase& phase, double p, const double FluidPhase::*quantity,
                   double target);

// The point of a path at the pressure p (bar) a caller of the point solve is given: the root
// `solve` finds from (T0, V0) (true where it converged, the phase at it), finished by Newton
// steps on the unscaled residuals to hold the target and p to rounding, where TV takes it for a
// phase of the model and it holds p and the target. A root TV refuses (no state, a state the
// model refuses, no phase mechanically or for its heat capacity), one that misses p or the
// target, and a solve that does not converge, are replaced by the stable state at p whose
// quantity (S, H) is the target: bracketed in T on the stable states TP gives at p, solved from
// the bracket's ends, and taken where it is such a point and the stable state at p and its T.
// Else errorflag is 1 and `refusal` says why: TV's words for the root ("is no phase (...)",
// the phase left at the root), "is not the point asked: ..." for a miss, "could not be
// computed: ..." for an unconverged solve (the phase left at its last trial), with the
// liquid-vapour mixture the stable state of the target is where the bracket closes on the
// saturation. The phase's kind is kept; it is left with its state functions.
void servePathPointAtP(FluidPhase& phase, double p, const double FluidPhase::*quantity,
                       double target, double T0, double V0,
                       const std::function<bool(double t0, double v0)>& solve);

// The points of a path judged as TV judges a state, as the isochor's are: a sound one is a
// row; one the model refuses, that is no phase or lies between the spinodals has none, and
// the path goes on to its next served state, each stretch without rows said with why
// (CurveGap, in T), its ends bisected along the step that reached it, the curve broken across
// it (CurveWriter::breakRow).
class PathTrace {
 public:
  // The point of the path at x (P in bar where pressureSteps, else T in K) solved from the
  // start (t0 K, v0 m3/mol), its state functions computed; false where it is not solved or is
  // mechanically unstable.
  using Solve = std::function<bool(bool pressureSteps, double x, double t0, double v0)>;
  PathTrace(CurveWriter& out, FluidPhase& phase, const std::string& curve, Solve solve);
  // The phase's point, reached by a step in P (pressureSteps) or in T from the one before;
  // the phase is left at it.
  void point(bool pressureSteps);
  // Ends the trace: the stretch without rows it ends on is said.
  void close();
  long rows() const { return rows_; }

 private:
  struct State {
    double T, V, P;
  };
  State current() const;
  void restore(const State& s);
  void writeRow();
  // whyNoRowWhereStable of the point solved at x from `start`, "" for a row; null (false)
  // where it is not solved
  bool solvedAt(bool pressureSteps, double x, const State& start, GapWhy& why);
  void crossing(bool pressureSteps, const State& now, const GapWhy& why);

  CurveWriter& out_;
  FluidPhase& p_;
  CurveGap gap_;
  Solve solve_;
  long rows_ = 0;
  bool havePrevious_ = false;
  State previous_ = {0, 0, 0};
  GapWhy previousWhy_;  // empty where the point before is a row
};

// The next point of a path of `points` points (rows or not): the phase's pressure (bar) moved by step when
// pressureSteps, else its temperature (K). False, with a message naming the path ("Isentrope"),
// for a step that leaves the variable where it is (or makes it no number) and for a path of
// `most` points; the phase is then left as it is.
bool stepPath(FluidPhase& phase, const char* path, bool pressureSteps, double step, long points,
              long most = kMaximumCurvePoints);

// The note of a path that ends where no mechanically stable state of it is found at x (K, or
// bar when pressureSteps), its solve's last trial left in the phase: where that trial lies
// outside the model's published range the path has left it, and the note says so, as it does
// where the path's last point lies on the range's edge (onRangeEdge).
void notePathEnd(FluidPhase& phase, const std::string& curve, bool pressureSteps, double x,
                 bool onRangeEdge = false);

// Whether an isentrope steps in pressure from the phase's state, its derivatives of A set:
// where (dP/dT)_S = (A_TT A_VV - A_VT^2) / A_VT exceeds `steep` (Pa/K), and where it is
// negative, in a liquid that expands on cooling (below its temperature of greatest density)
// and so warms as it decompresses: a step down in T there would raise the pressure.
bool isentropeStepsInPressure(const FluidPhase& phase, double steep);

// The variable a path moves monotonically in, T (K) or P, and which way: up for direction > 0.
struct PathDirection {
  bool inPressure;
  double direction;
};

// The note of a path whose point, the phase's, lies back from the one before in `ahead`.
void notePathTurnsBack(const FluidPhase& phase, const std::string& curve,
                       const PathDirection& ahead);

// Traces a path of constant s or h from the phase's state (T0 set) while tMin < T < tMax:
// solve (that of the PathTrace) gives each point, rows where TV serves them, stretches without
// rows named; the path ends where no mechanically stable point of it is found, where P leaves
// [pMin, pMax], where a point does not move on from the one before in `ahead` (said with a
// note) or where stepPath stops it (`path` names it, `most` points at most). nextStep gives the
// step from the point reached (bar where it sets pressureSteps, else K). Returns the path's
// status flag (finishPath).
short tracePath(FluidPhase& phase, CurveWriter& out, const std::string& curve, const char* path,
                double tMin, double tMax, double pMin, double pMax, const PathTrace::Solve& solve,
                const std::function<double(bool& pressureSteps)>& nextStep,
                const PathDirection& ahead, long most);

// The status flag of a path at its end: 1 for a path of no row, one stopped or one whose output
// could not be written (out is finished here), else 0.
short finishPath(CurveWriter& out, long rows, bool stopped);

// The start state of a path at t (K) and p (bar), or at t and the volume v (m3/mol) when
// v > 0, with its state functions.
void setPathStart(FluidPhase& phase, double t, double p, double v);

// Whether the start state that setPathStart left (at t, p or v as it was given) is one TV
// serves. Else the path (named `path`, "Isentrope") is refused at it with TV's reason, noted,
// the phase's status flag set: a path of the entropy or enthalpy of a state that is not a
// phase is no path of it.
bool pathStartServed(FluidPhase& phase, const char* path, double t, double p, double v);

}  // namespace kaldux
