#pragma once
// Thermodynamic paths of a fluid phase that keep a state function constant (isentropes,
// isenthalps): the residuals of their points and their output, 13 values a row, T (K), V (cm3/mol), P (bar), A, H, U (J/mol), S (J/(mol K)), G (J/mol), Cv, Cp
// (J/(mol K)), Um, Hm (kJ/kg), rho (kg/m3).
#include <memory>
#include <string>

#include "kaldux/fluid/CaloricValues.h"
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
void writePathGap(CurveWriter& out);

// The phase's current state judged as a point of the path named curve: a sound one is written
// and counted in rows, one passed over is left out, and one the model refuses ends the path
// with its note (false).
bool writeJudgedPathRow(CurveWriter& out, FluidPhase& phase, const std::string& curve,
                        long& rows);

// The next point of a path of `rows` rows: the phase's pressure (bar) moved by step when
// pressureSteps, else its temperature (K). False, with a message naming the path ("Isentrope"),
// for a step that leaves the variable where it is (or makes it no number) and for a path of
// `most` rows; the phase is then left as it is.
bool stepPath(FluidPhase& phase, const char* path, bool pressureSteps, double step, long rows,
              long most = kMaximumCurvePoints);

// The status flag of a path at its end: 1 for a path of no row, one stopped or one whose output
// could not be written (out is finished here), else 0.
short finishPath(CurveWriter& out, long rows, bool stopped);

// The start state of a path at t (K) and p (bar), or at t and the volume v (m3/mol) when
// v > 0, with its state functions.
void setPathStart(FluidPhase& phase, double t, double p, double v);

}  // namespace kaldux
