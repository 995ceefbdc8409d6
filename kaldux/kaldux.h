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

// numeric
#include "kaldux/numeric/Allocate.h"
#include "kaldux/numeric/Equation.h"
#include "kaldux/numeric/Util.h"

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
