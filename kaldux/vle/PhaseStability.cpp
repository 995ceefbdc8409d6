#include "kaldux/vle/PhaseStability.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/fluid/GibbsHessian.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

RefusedSide firstRefusedSide(const std::function<std::string(bool liquid)>& whyNoPhase)
{
  for (const bool liquid : {true, false})
    if (std::string why = whyNoPhase(liquid); !why.empty())
      return {liquid ? "liquid" : "vapour", std::move(why)};
  return {};
}

bool isStablePhase(const FluidPhase& p)
{
  if (!(p.dPdV < 0))
    return false;
  GibbsHessian h;
  if (!gibbsHessian(p, h))
    return false;
  // a pure phase is judged on dP/dV alone
  return h.m == 0 || positiveDefinite(h.H, h.m);
}

namespace {

// The trial phase of kind and composition w at T (K) and P (bar) evaluated in p; false where
// the model finds no root of that kind.
bool evaluateTrial(FluidPhase& p, int kind, const double* w, double T, double Pbar)
{
  p.set_the_phase_as(kind);
  for (int i = 0; i < p.n; ++i)
    p.composition_of_component(i, w[i]);
  p.temperature(T);
  p.pressure(Pbar);
  p.errorflag = 0;
  p.calculate_molar_volume();
  if (p.errorflag == 0)
    p.calculate_fugacities();
  return p.errorflag == 0;
}

// sum_i w_i [ln f_i(w) - lnf_i], an absent component taking no part
double distanceOf(int n, const double* w, const double* lnfTrial, const double* lnf)
{
  double D = 0;
  for (int i = 0; i < n; ++i)
    if (w[i] > 0)
      D += w[i] * (lnfTrial[i] - lnf[i]);
  return D;
}

}  // namespace

double tangentPlaneDistance(FluidPhase& p, int kind, const double* w, double T, double Pbar,
                            const double* lnf)
{
  if (!evaluateTrial(p, kind, w, T, Pbar))
    return NAN;
  std::vector<double> lnfTrial(static_cast<size_t>(p.n));
  for (int i = 0; i < p.n; ++i)
    lnfTrial[static_cast<size_t>(i)] = std::log(p.fugacity[i]);
  return distanceOf(p.n, w, lnfTrial.data(), lnf);
}

double tangentPlaneDistance(FluidPhase& p, int kind, double w1, double T, double Pbar,
                            const double lnf[2])
{
  const double w[2] = {1 - w1, w1};
  return tangentPlaneDistance(p, kind, w, T, Pbar, lnf);
}

TrialPhase lowestTrialPhase(FluidPhase& p, double T, double Pbar, const double lnf[2], int steps,
                            TrialPhase* grid)
{
  TrialPhase lowest;
  for (int k = 0; k <= steps; ++k) {
    const double w1 = static_cast<double>(k) / steps;
    for (int trialKind : {kLiquid, kVapour}) {
      const double D = tangentPlaneDistance(p, trialKind, w1, T, Pbar, lnf);
      if (grid)
        grid[(trialKind == kLiquid ? 0 : steps + 1) + k] = {D, w1, p.V, trialKind};
      if (D < lowest.distance)  // no number: no trial
        lowest = {D, w1, p.V, trialKind};
    }
  }
  return lowest;
}

namespace {

// The window of a phase of the state itself: its composition to the rounding of the solve, its
// volume within a fifth (a distinct phase of about the same composition differs in density).
constexpr double kOwnComposition = 1e-4;

bool isOwnTernaryPhase(const TernaryTrial& t, const std::vector<OwnTernaryPhase>& own)
{
  for (const OwnTernaryPhase& o : own) {
    bool near = std::fabs(t.V - o.V) <= 0.2 * o.V;
    for (int i = 0; i < 3; ++i)
      near = near && std::fabs(t.w[i] - o.x[i]) <= kOwnComposition;
    if (near)
      return true;
  }
  return false;
}

// The trials of a ternary search: the liquid model evaluates liquids, the vapour model vapours,
// each composition once where a cache is given.
struct TernarySearch {
  FluidPhase &liquidModel, &vapourModel;
  double T, Pbar;
  const double* lnf;
  const std::vector<OwnTernaryPhase>& own;
  TernaryTrialCache* cache;
  TernaryTrial lowest;

  TernaryTrial trial(int kind, double w1, double w2)
  {
    TernaryTrial t;
    t.w[0] = 1 - w1 - w2;
    t.w[1] = w1;
    t.w[2] = w2;
    t.kind = kind;
    TernaryTrialCache::Trial e{};
    const auto key = std::make_tuple(kind, w1, w2);
    bool known = false;
    if (cache) {
      const auto kept = cache->trials.find(key);
      known = kept != cache->trials.end();
      if (known)
        e = kept->second;
    }
    if (!known) {
      FluidPhase& model = kind == kLiquid ? liquidModel : vapourModel;
      e.found = evaluateTrial(model, kind, t.w, T, Pbar);
      for (int i = 0; i < 3 && e.found; ++i)
        e.lnf[i] = std::log(model.fugacity[i]);
      e.V = model.V;
      if (cache)
        cache->trials.emplace(key, e);
    }
    t.distance = e.found ? distanceOf(3, t.w, e.lnf, lnf) : NAN;
    t.V = e.V;
    if (ranked(t) < lowest.distance)
      lowest = t;
    return t;
  }

  // the distance that ranks a trial: +inf for one of the own phases and where none is
  double ranked(const TernaryTrial& t) const
  {
    return std::isnan(t.distance) || isOwnTernaryPhase(t, own) ? INFINITY : t.distance;
  }

  // A descent from the trial start in the six directions that keep the fractions' sum, the
  // move first h, halved where none goes lower down to 1e-4; the least trial met. Where none
  // of the six goes lower and their second differences, along each of the three lines
  // through the trial, bound the drop within the move (a quarter of the difference, twice
  // the eighth of a parabola's) to leave it above the plane, no trial within the move can
  // lie below it, and the descent stops there where that leaves it on the same side of
  // `well` (the height below which its bottom is kept as a well).
  TernaryTrial descend(const TernaryTrial& start, double h, double well)
  {
    constexpr int kMostTrials = 200;
    // pairs of opposite moves
    const int moves[6][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, -1}, {-1, 1}};
    TernaryTrial best = start;
    for (int trials = 0; h > 1e-4 && trials < kMostTrials;) {
      bool moved = false;
      double side[6];
      std::fill(std::begin(side), std::end(side), INFINITY);
      for (int k = 0; k < 6; ++k) {
        const double a = best.w[1] + h * moves[k][0], b = best.w[2] + h * moves[k][1];
        if (a < 0 || b < 0 || a + b > 1)
          continue;
        const TernaryTrial t = trial(start.kind, a, b);
        ++trials;
        side[k] = ranked(t);
        if (side[k] < ranked(best)) {
          best = t;
          moved = true;
          break;
        }
      }
      if (moved)
        continue;
      const double D = ranked(best);
      double drop = 0;
      for (int k = 0; k < 6; k += 2) {
        const double curvature = side[k] + side[k + 1] - 2 * D;
        drop = std::isfinite(curvature) ? std::max(drop, curvature / 4) : INFINITY;
      }
      if (std::isfinite(D) && std::isfinite(drop) && D - drop > 0 &&
          (D < well || D - drop >= well))
        break;
      h /= 2;
    }
    return best;
  }
};

// A well this far above the plane is followed: the plane of the next tie lines may come down
// to it.
constexpr double kWellAboveThePlane = 0.1;

// A cache of the trials at T and P: emptied for another T or P, and when it has grown large.
void keepFor(TernaryTrialCache* cache, double T, double Pbar)
{
  constexpr size_t kMostKept = 200000;
  if (!cache)
    return;
  if (cache->T != T || cache->Pbar != Pbar || cache->trials.size() > kMostKept) {
    cache->trials.clear();
    cache->T = T;
    cache->Pbar = Pbar;
  }
}

}  // namespace

TernaryTrial lowestTernaryTrial(FluidPhase& liquidModel, FluidPhase& vapourModel, double T,
                                double Pbar, const double lnf[3],
                                const std::vector<OwnTernaryPhase>& own, int steps,
                                std::vector<TernaryTrial>* wells, TernaryTrialCache* cache)
{
  keepFor(cache, T, Pbar);
  TernarySearch search{liquidModel, vapourModel, T, Pbar, lnf, own, cache, {}};
  if (wells)
    wells->clear();
  if (liquidModel.n != 3 || vapourModel.n != 3 || steps < 1)
    return {};
  const int side = steps + 1;
  const auto at = [side](int i, int j) { return static_cast<size_t>(i * side + j); };
  const int moves[6][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, -1}, {-1, 1}};
  for (int kind : {kLiquid, kVapour}) {
    // the lattice: w1 = i / steps, w2 = j / steps, i + j <= steps
    std::vector<TernaryTrial> lattice(static_cast<size_t>(side * side));
    std::vector<double> D(lattice.size(), INFINITY);
    for (int i = 0; i <= steps; ++i)
      for (int j = 0; i + j <= steps; ++j) {
        lattice[at(i, j)] = search.trial(kind, static_cast<double>(i) / steps,
                                         static_cast<double>(j) / steps);
        D[at(i, j)] = search.ranked(lattice[at(i, j)]);
      }
    // a descent from each least trial of the lattice not far above the plane
    for (int i = 0; i <= steps; ++i)
      for (int j = 0; i + j <= steps; ++j) {
        const double d = D[at(i, j)];
        if (!(d < kWellAboveThePlane))
          continue;
        bool least = true;
        for (const auto& m : moves) {
          const int a = i + m[0], b = j + m[1];
          if (a >= 0 && b >= 0 && a + b <= steps && D[at(a, b)] < d)
            least = false;
        }
        if (!least)
          continue;
        const TernaryTrial bottom =
            search.descend(lattice[at(i, j)], 0.5 / steps, kWellAboveThePlane);
        // a well of its own, not the slope down to one of the state's phases
        bool beside = false;
        for (const OwnTernaryPhase& o : own) {
          double apart = 0;
          for (int k = 0; k < 3; ++k)
            apart = std::max(apart, std::fabs(bottom.w[k] - o.x[k]));
          beside = beside || (apart < 1e-3 && std::fabs(bottom.V - o.V) <= 0.2 * o.V);
        }
        if (wells && !beside && search.ranked(bottom) < kWellAboveThePlane)
          wells->push_back(bottom);
      }
  }
  return search.lowest;
}

TernaryTrial lowestTernaryTrialIn(FluidPhase& liquidModel, FluidPhase& vapourModel, double T,
                                  double Pbar, const double lnf[3],
                                  const std::vector<OwnTernaryPhase>& own,
                                  std::vector<TernaryTrial>& wells,
                                  TernaryTrialCache* cache)
{
  keepFor(cache, T, Pbar);
  TernarySearch search{liquidModel, vapourModel, T, Pbar, lnf, own, cache, {}};
  for (TernaryTrial& well : wells) {
    const TernaryTrial start = search.trial(well.kind, well.w[1], well.w[2]);
    well = search.descend(start, 0.002, kWellAboveThePlane);
  }
  return search.lowest;
}

bool refuseMetastablePoint(FluidPhase& p, const char* what)
{
  // phases across an interface (Pv - Pl = pressureOffset) share no pressure at which a third
  // phase would be compared with them
  if (p.errorflag != 0 || (p.n != 2 && p.n != 3) || p.pressureOffset != 0)
    return false;
  const double T = p.T, P = p.P;
  const int n = p.n;
  // the phase of the point at its volume and composition, kind, evaluated afresh
  const auto take = [&](int kind, const double* c, double V) {
    p.set_the_phase_as(kind);
    for (int i = 0; i < n; ++i)
      p.composition_of_component(i, c[i]);
    p.temperature(T);
    p.volume(V);
    p.errorflag = 0;
    p.calculate_pressure();  // the terms at this state before the fugacities
    p.calculate_fugacities();
  };
  double distance = 0, volume = 0;
  int kind = 0;
  std::string of;
  if (n == 2) {
    const TrialPhase t = thirdPhaseBelowThePlane(p);
    distance = t.distance;
    volume = t.V;
    kind = t.kind;
    of = formatC("x1 = %g", printable(t.x1));
  } else {
    const std::vector<double> xl(p.xl, p.xl + 3), xv(p.xv, p.xv + 3);
    const double Vl = p.Vl0, Vv = p.Vv0;
    take(kLiquid, xl.data(), Vl);
    double lnf[3];
    for (int i = 0; i < 3; ++i)
      lnf[i] = std::log(p.fugacity[i]);
    const std::vector<OwnTernaryPhase> own = {{{xl[0], xl[1], xl[2]}, Vl},
                                              {{xv[0], xv[1], xv[2]}, Vv}};
    const TernaryTrial t = lowestTernaryTrial(p, p, T, 1e-5 * P, lnf, own, 20);
    distance = t.distance;
    volume = t.V;
    kind = t.kind;
    of = formatC("composition (%g, %g, %g)", printable(t.w[0]), printable(t.w[1]),
                 printable(t.w[2]));
  }
  take(kVapour, p.xv, p.Vv0);
  p.P = P;
  p.errorflag = 0;
  if (!(distance < kPhaseUndercut))
    return false;
  p.errorflag = 1;
  p.refusal = formatC("%s at %g K: liquid x1 = %g and vapour y1 = %g at %g bar are metastable: "
                      "a %s of %s (%g cm3/mol) has a Gibbs energy %.3g RT below their tangent "
                      "plane; no point is returned",
                      what, printable(T), printable(p.xl[1]), printable(p.xv[1]),
                      printable(P * 1e-5), kind == kLiquid ? "second liquid" : "vapour",
                      of.c_str(), printable(volume * 1e6), printable(-distance));
  std::fprintf(stderr, "%s\n", p.refusal.c_str());
  return true;
}

}  // namespace kaldux
