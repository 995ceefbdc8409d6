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
#include "kaldux/platform/PlatformLog.h"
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
#include "kaldux/expression/MixingSum.h"
#include "kaldux/expression/MonoFunc.h"
#include "kaldux/expression/Monomial.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/OutputNode.h"
#include "kaldux/expression/OwnedNodes.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Selector.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/expression/SumF.h"
#include "kaldux/expression/SumX2.h"
#include "kaldux/expression/SumX3.h"
#include "kaldux/expression/SumX4.h"
#include "kaldux/expression/SumX5.h"
#include "kaldux/expression/VarF.h"
#include "kaldux/expression/VarX2.h"
#include "kaldux/expression/VarX3.h"
#include "kaldux/expression/VarX4.h"
#include "kaldux/expression/VarX5.h"
#include "kaldux/expression/VectFunc.h"
#include "kaldux/expression/XFunc.h"
#include "kaldux/expression/XFunc0.h"
#include "kaldux/expression/XFunc1.h"

// fluid models and curves
#include "kaldux/fluid/ChemicalSystems.h"
#include "kaldux/fluid/ComponentData.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/Ideal.h"
#include "kaldux/fluid/IdealLeaf.h"
#include "kaldux/fluid/Interaction.h"
#include "kaldux/fluid/LastNewtonStep.h"
#include "kaldux/fluid/PathCurve.h"
#include "kaldux/fluid/Phase.h"
#include "kaldux/fluid/PlotScript.h"
#include "kaldux/fluid/PsatCorr.h"
#include "kaldux/fluid/SaturationWalk.h"
#include "kaldux/fluid/Standard.h"
#include "kaldux/fluid/VenturiInteraction.h"

// water models
#include "kaldux/water/HGK.h"
#include "kaldux/water/HGKbase.h"
#include "kaldux/water/HGKid.h"
#include "kaldux/water/HGKres.h"
#include "kaldux/water/Hill.h"
#include "kaldux/water/HillRes.h"
#include "kaldux/water/Hillid.h"
#include "kaldux/water/Wagner.h"
#include "kaldux/water/WagnerPruss.h"
#include "kaldux/water/Wagnerid.h"
#include "kaldux/water/WaterEOS.h"

// brine density models
#include "kaldux/water/DensityModel.h"
#include "kaldux/water/MaoDuanSalinityModel.h"
#include "kaldux/water/PotterBrown.h"
#include "kaldux/water/SpiveyDensityModel.h"

// equations of state: Anderko-Pitzer family
#include "kaldux/eos/anderko/AnderkoH2O.h"
#include "kaldux/eos/anderko/Boublik.h"
#include "kaldux/eos/anderko/Dipole.h"
#include "kaldux/eos/anderko/Dispersion1.h"
#include "kaldux/eos/anderko/H2ODisp.h"

// equations of state: Duan-Moller-Weare family
#include "kaldux/eos/duan/Duan.h"
#include "kaldux/eos/duan/Duan1.h"
#include "kaldux/eos/duan/DuanH2O.h"

// equations of state: methane
#include "kaldux/eos/ch4/CH4EOS.h"
#include "kaldux/eos/ch4/DuanCH4.h"

// water-magma energetics
#include "kaldux/magma/IsoWorkCurve.h"
#include "kaldux/magma/ScriptFlag.h"
#include "kaldux/magma/WaterMagmaCalculationInfo.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/magma/WaterSaturationResult.h"

// Lee-Kessler corresponding states and the Benedict-Webb-Rubin term
#include "kaldux/eos/leekessler/BWR.h"
#include "kaldux/eos/leekessler/BWREOS.h"
#include "kaldux/eos/leekessler/BWR_EOS.h"

// second-virial gas
#include "kaldux/eos/virial/Virial.h"
#include "kaldux/eos/virial/VirialEos.h"
