#pragma once
// The magma's heat in closed form and the first law of a water-magma cycle checked on the
// water's states solved anew on a new object of the cycle's own model.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "kaldux/magma/WaterMagmaCalculationInfo.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/water/WaterEOS.h"
#include "kaldux/water/WaterModelMakers.h"

// J/kg of magma given up by the magma of the inputs (stored units) cooling from Tm to T (K):
// cp (Tm - T) + L (f(Tm) - f(T)), f the molten fraction, linear from the solidus to the
// liquidus (a step there where they meet).
inline double magmaHeatDownTo(const kaldux::WaterMagmaCalculationInfo& I, double T)
{
  const auto molten = [&I](double t) {
    if (I.Tliq <= I.Tsol)
      return t >= I.Tliq ? 1.0 : 0.0;
    return std::clamp((t - I.Tsol) / (I.Tliq - I.Tsol), 0.0, 1.0);
  };
  return I.cp * (I.Tm - T) + I.L * (molten(I.Tm) - molten(T));
}

// The cycle r of w's model (inputs I, no sediment): Q is the magma's heat down to T3 per gram
// of water (to 0.005 J/g), and Wrev = Q - (u5 - u2) (to 0.01 J/g), with u2 the stable water at
// (T2, P2) and u5 the lever of s3 between the saturated states at Psurf, or the stable water at
// (T5, Psurf), which has the entropy s3; every state solved on a new object of the model.
inline void expectFirstLaw(const kaldux::WaterEOS& w, const kaldux::WaterMagmaCalculationInfo& I,
                           const kaldux::WaterMagmaCalculationResult& r)
{
  const std::unique_ptr<kaldux::WaterEOS> own = kaldux::newWaterModelLike(w);
  ASSERT_TRUE(own);
  const double perGram = 0.001 / own->M;
  EXPECT_NEAR(r.q, 0.001 * magmaHeatDownTo(I, r.t3) / I.m, 0.005);
  own->calculateStableStateFromTP(r.t2, r.p2, 0);
  ASSERT_EQ(own->errorflag, 0);
  const double u2 = own->U;
  double u5;
  if (r.biphasicDecompression) {
    const kaldux::SaturatedPair ex = own->calculateSaturatedPairAtP(I.Psurf);
    ASSERT_EQ(own->errorflag, 0);
    const double x = (r.s3 - ex.Sv) / (ex.Sl - ex.Sv);
    ASSERT_GT(x, 0);
    ASSERT_LT(x, 1);
    u5 = x * ex.Ul + (1 - x) * ex.Uv;
  } else {
    own->calculateStableStateFromTP(r.t5, I.Psurf, 0);
    ASSERT_EQ(own->errorflag, 0);
    EXPECT_NEAR(own->S, r.s3, 1e-5);
    u5 = own->U;
  }
  EXPECT_NEAR(-r.w, r.q - perGram * (u5 - u2), 0.01);
}
