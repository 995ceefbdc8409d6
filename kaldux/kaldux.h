#pragma once
// KALDUX: the thermodynamic library of Tavol. Includes every public header.

// platform
#include "kaldux/platform/AtomicFile.h"
#include "kaldux/platform/Console.h"
#include "kaldux/platform/CurveArray.h"
#include "kaldux/platform/ExternalProgram.h"
#include "kaldux/platform/Fatal.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/ResultsLog.h"

// numeric
#include "kaldux/numeric/Allocate.h"
#include "kaldux/numeric/Cubic.h"
#include "kaldux/numeric/DataTextFile.h"
#include "kaldux/numeric/EquaDiff.h"
#include "kaldux/numeric/Equation.h"
#include "kaldux/numeric/Fitting.h"
#include "kaldux/numeric/Gauss10.h"
#include "kaldux/numeric/Gauss20.h"
#include "kaldux/numeric/Integrator.h"
#include "kaldux/numeric/LinearSystem.h"
#include "kaldux/numeric/MsgList.h"
#include "kaldux/numeric/NLESolver.h"
#include "kaldux/numeric/Newton.h"
#include "kaldux/numeric/NewtonRaphson.h"
#include "kaldux/numeric/Solver.h"
#include "kaldux/numeric/Trapezoidal.h"
#include "kaldux/numeric/Util.h"
#include "kaldux/numeric/Vignes.h"

// expression graph
#include "kaldux/expression/DerivativeRules.h"
#include "kaldux/expression/Expr.h"
#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Expression.h"
#include "kaldux/expression/Function.h"
#include "kaldux/expression/Geom.h"
#include "kaldux/expression/Linear.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Selector.h"
#include "kaldux/expression/Sum.h"

// fluid models and curves
#include "kaldux/fluid/ChemicalSystems.h"
#include "kaldux/fluid/ComponentData.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/Ideal.h"
#include "kaldux/fluid/Interaction.h"
#include "kaldux/fluid/LastNewtonStep.h"
#include "kaldux/fluid/PathCurve.h"
#include "kaldux/fluid/Phase.h"
#include "kaldux/fluid/PlotScript.h"
#include "kaldux/fluid/PsatCorr.h"
#include "kaldux/fluid/SaturationWalk.h"
#include "kaldux/fluid/Standard.h"
#include "kaldux/fluid/VenturiInteraction.h"

// mixture phase behaviour and vapour-liquid equilibrium
#include "kaldux/vle/IdealMixture.h"
#include "kaldux/vle/VLE.h"

// water models
#include "kaldux/water/Wagner.h"
#include "kaldux/water/WagnerPruss.h"
#include "kaldux/water/Wagnerid.h"
#include "kaldux/water/WaterEOS.h"

// water-magma energetics
#include "kaldux/magma/IsoWorkCurve.h"
#include "kaldux/magma/ScriptFlag.h"
#include "kaldux/magma/WaterMagmaCalculationInfo.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/magma/WaterSaturationResult.h"
