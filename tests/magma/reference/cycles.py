#!/usr/bin/python3
# Reference figures of the water-magma cycles of tests/magma/WaterEOSCycleTest.cpp and
# WaterEOSEnergyDiagramTest.cpp, computed on their own: the water on IAPWS-95 as python3-iapws
# gives it (its own gas constant, 0.46151805 kJ/(kg K)), every state solved here from (T, rho);
# the magma's heat is the library's magma block, written out below: per kg of magma
#   Q(T3) = cp (Tm - T3) + L (f(Tm) - f(T3)),  f the molten fraction, linear from Tsol to Tliq,
# with the defaults cp 1200 J/(kg K), L 350 kJ/kg, Tsol 900 C, Tliq 1200 C, no sediment.
# State 1 is at T1 and Psurf, state 2 at T1 + geo depth and Psurf + 0.0981 depth bar (+ over);
# the water at state 2 is the stable water there. Heating:
#   pv: u(T3, v2) - u2 = Q(T3)/m;  pp (one phase at p2): h(T3, p2) - h2 = Q(T3)/m;
#   pw (the artifice): cp2 (T3 - T2) = Q(T3)/m, state 3 at T3 and s2 + cv2 ln(T3/T2).
# State 5 is the water of entropy s3 at Psurf (on the lever of the saturated states there, or
# the one phase of that entropy); Wrev = Q - (u5 - u2). Energies in J/g (= kJ/kg), T in C.
# Run with Debian's /usr/bin/python3 (python3-iapws and scipy); it prints the table rows.
import math

from iapws import IAPWS95
from scipy.optimize import brentq, fsolve, minimize_scalar

TK = 273.15
CM, L, TSOL, TLIQ = 1200.0, 350e3, 900 + TK, 1200 + TK
M = 18.015268  # g/mol


_W = IAPWS95()


class at:
    """IAPWS-95 at T (K) and rho (kg/m3) as its Helmholtz function gives it, also inside the
    two-phase region (metastable and unstable states): P in MPa, u, h, g in kJ/kg, s and cv in
    kJ/(kg K); cp of a stable state from python3-iapws."""

    def __init__(self, T, rho):
        r = _W._Helmholtz(rho, T)
        self.T, self.rho = T, rho
        self.P = 1e-3 * r["P"]
        self.h, self.s, self.cv = r["h"], r["s"], r["cv"]
        self.u = self.h - r["P"] / rho
        self.g = self.h - T * self.s

    @property
    def cp(self):
        return IAPWS95(T=self.T, rho=self.rho).cp


def sat_T(T):
    """Saturated liquid and vapour densities and pressure (MPa) at T: equal P and g."""
    rhoL, rhoV, _ = _W._saturation(T)

    def f(x):
        l, v = at(T, x[0]), at(T, x[1])
        return [(l.P - v.P) / v.P, (l.g - v.g) / (_W.R * T)]

    rhoL, rhoV = fsolve(f, [rhoL, rhoV], xtol=1e-13)
    return rhoL, rhoV, at(T, rhoV).P


def sat_P(P):
    """Saturation temperature (K) at P (bar)."""
    T0 = IAPWS95(P=P / 10, x=0).T
    return solve(lambda T: sat_T(T)[2] - P / 10, T0 - 0.05, T0 + 0.05)


# A liquid end at the surface pressure is searched from here (K): supercooled, above the
# liquid's spinodal at 1 bar (233.62 K).
COLDEST = 233.7


def solve(f, a, b):
    return brentq(f, a, b, xtol=1e-14, rtol=1e-15, maxiter=500)


def liquid_spinodal_rho(T):
    """Density of the liquid spinodal at T < Tc: the minimum of P on the liquid side."""
    rhoL = sat_T(T)[0]
    r = minimize_scalar(lambda d: at(T, d).P, bounds=(322.0, rhoL), method="bounded",
                        options={"xatol": 1e-9})
    return r.x


def state_TP(T, P, side="stable"):
    """Water at T (K) and P (bar): the stable phase, or the liquid branch ("liquid")."""
    Pm = P / 10
    if T >= IAPWS95.Tc:
        return at(T, solve(lambda d: at(T, d).P - Pm, 1e-9, 1400))
    rhoL, rhoV, Ps = sat_T(T)
    if side == "liquid" or Pm > Ps:
        lo = rhoL if Pm > Ps else liquid_spinodal_rho(T)
        return at(T, solve(lambda d: at(T, d).P - Pm, lo, 1400))
    return at(T, solve(lambda d: at(T, d).P - Pm, 1e-12, rhoV))


def state_Ts(T, s):
    """Water at T and s (kJ/(kg K)) on the dense side (the one phase above Tc)."""
    lo = 1e-9 if T >= IAPWS95.Tc else sat_T(T)[0]
    return at(T, solve(lambda d: at(T, d).s - s, lo, 1400))


def magma(T3, m, Tm):
    f = lambda T: min(1.0, max(0.0, (T - TSOL) / (TLIQ - TSOL)))
    return (CM * (Tm - T3) + L * (f(Tm) - f(T3))) / m * 1e-3  # J/g of water


def end_state(s3, Psurf):
    """State 5 at Psurf (bar) with entropy s3: (T5 in C, u5, one phase or not)."""
    Ts = sat_P(Psurf)
    rhoL, rhoV, _ = sat_T(Ts)
    l, v = at(Ts, rhoL), at(Ts, rhoV)
    if l.s < s3 < v.s:
        x = (s3 - v.s) / (l.s - v.s)
        return Ts - TK, x * l.u + (1 - x) * v.u
    if s3 >= v.s:
        T5 = solve(lambda T: state_TP(T, Psurf).s - s3, Ts * (1 + 1e-12), 2500)
    else:
        T5 = solve(lambda T: state_TP(T, Psurf).s - s3, COLDEST, Ts * (1 - 1e-12))
    return T5 - TK, state_TP(T5, Psurf).u


def irreversible_end(u3, v3, Psurf):
    """T (C) of the one-phase water at Psurf (bar) with h = u3 + Psurf v3 (kJ/kg, m3/kg)."""
    h = u3 + 0.1 * Psurf * 1e3 * v3
    Ts = sat_P(Psurf)
    return solve(lambda T: state_TP(T, Psurf).h - h, COLDEST, Ts * (1 - 1e-12)) - TK


def state2(T1, Psurf, depth, geo, over):
    t2 = T1 + TK + depth * geo * 1e-3
    p2 = Psurf + 0.01 * depth * 9.81 + over
    return t2, p2, state_TP(t2, p2)


def cycle(mode, T1=20, Psurf=1, depth=100, geo=30, over=0, m=1, Tm=1200, T3max=None):
    """(T3 C, Q, T5 C, Wrev, v3 cm3/g, P3 bar) of a pv or one-phase pp cycle (a liquid at p2
    heated as the metastable liquid: T3 searched below T3max, under its spinodal at p2)."""
    Tm += TK
    t2, p2, w2 = state2(T1, Psurf, depth, geo, over)
    if mode == "pv":
        f = lambda T: at(T, w2.rho).u - w2.u - magma(T, m, Tm)
        T3 = solve(f, t2, Tm)
        w3 = at(T3, w2.rho)
        q = w3.u - w2.u
    else:
        liquid = w2.rho > IAPWS95.rhoc and p2 < 220.64
        side = "liquid" if liquid else "stable"
        f = lambda T: state_TP(T, p2, side).h - w2.h - magma(T, m, Tm)
        T3 = solve(f, t2 + 1e-9, T3max or Tm)
        w3 = state_TP(T3, p2, side)
        q = w3.h - w2.h
    T5, u5 = end_state(w3.s, Psurf)
    return T3 - TK, q, T5, q - (u5 - w2.u), 1000 / w3.rho, 10 * w3.P


def cycle_peak(mode, T1, m):
    """(u3 kJ/kg, v3 m3/kg) of the peak of a pv or one-phase pp cycle with the defaults."""
    T3, _, _, _, v3, P3 = cycle(mode, T1=T1, m=m)
    w3 = at(T3 + TK, 1000 / v3)
    return w3.u, 1 / w3.rho


def artifice(T1=20, Psurf=1, depth=100, over=0, m=1, Tm=1200):
    """(T3 C, s3 J/(mol K), sl(T3) J/(mol K), u3 - u2, magma's heat, P3 bar, Wrev)."""
    Tm += TK
    t2, p2, w2 = state2(T1, Psurf, depth, 30, over)
    T3 = solve(lambda T: w2.cp * (T - t2) - magma(T, m, Tm), t2, Tm)
    s3 = w2.s + w2.cv * math.log(T3 / t2)
    sl = at(T3, sat_T(T3)[0]).s * M if T3 < IAPWS95.Tc else float("nan")
    try:
        w3 = state_Ts(T3, s3)
    except ValueError:  # no compressed liquid of that entropy
        return T3 - TK, s3 * M, sl, float("nan"), magma(T3, m, Tm), float("nan"), float("nan")
    _, u5 = end_state(s3, Psurf)
    return (T3 - TK, s3 * M, sl, w3.u - w2.u, magma(T3, m, Tm), 10 * w3.P, w3.u - u5)


def isobaric(p2, m, T1=20, Psurf=1, Tm=1200, Tlow=640):
    """(T3 C, Q, Wrev, Wirr, outcome) of liquid at p2 (bar, d 0) heated at constant pressure.
    At and above the critical pressure one phase at p2; below it the liquid is heated up to
    its spinodal at p2 (the last of it), flashes to the saturated states of the spinodal's
    entropy (the flash point), and is heated on as vapour at the flash pressure: the peak is
    the metastable liquid, the mixture at the flash point, or that vapour. State 5 is the end
    of the isentrope at Psurf; the irreversible end has h = u3 + Psurf v3 there. The spinodal
    at p2 is sought above Tlow (K)."""
    Tm += TK
    t2, _, w2 = state2(T1, Psurf, 0, 30, p2 - Psurf)
    if p2 >= 220.64:
        T3 = solve(lambda T: state_TP(T, p2).h - w2.h - magma(T, m, Tm), t2, Tm)
        w3 = state_TP(T3, p2)
        q, s3, u3, v3, kind = w3.h - w2.h, w3.s, w3.u, 1 / w3.rho, "one phase"
    else:
        spin = lambda T: at(T, liquid_spinodal_rho(T))
        Tsp = solve(lambda T: spin(T).P - p2 / 10, Tlow, IAPWS95.Tc - 1e-7)
        sp = spin(Tsp)
        liquid = lambda T: state_TP(T, p2, "liquid")
        if magma(Tsp, m, Tm) < sp.h - w2.h:
            T3 = solve(lambda T: liquid(T).h - w2.h - magma(T, m, Tm), t2, Tsp)
            w3 = liquid(T3)
            q, s3, u3, v3, kind = w3.h - w2.h, w3.s, w3.u, 1 / w3.rho, "metastable liquid"
        else:
            Tf = solve(lambda T: at(T, sat_T(T)[0]).s - sp.s, Tsp, IAPWS95.Tc - 1e-7)
            rhoL, rhoV, Pf = sat_T(Tf)
            l, v = at(Tf, rhoL), at(Tf, rhoV)
            g1 = magma(Tf, m, Tm) - (sp.h - w2.h)
            if g1 <= v.h - l.h:
                x = 1 - g1 / (v.h - l.h)
                T3, q, kind = Tf, sp.h - w2.h + (1 - x) * (v.h - l.h), "two-phase"
                s3, u3 = x * l.s + (1 - x) * v.s, x * l.u + (1 - x) * v.u
                v3 = x / l.rho + (1 - x) / v.rho
            else:
                vap = lambda T: at(T, solve(lambda d: at(T, d).P - Pf, 1e-9, rhoV))
                T3 = solve(lambda T: sp.h - w2.h + vap(T).h - l.h - magma(T, m, Tm),
                           Tf * (1 + 1e-13), Tm)
                w3 = vap(T3)
                q, s3, u3, v3 = sp.h - w2.h + w3.h - l.h, w3.s, w3.u, 1 / w3.rho
                kind = "vapour"
    _, u5 = end_state(s3, Psurf)
    h = u3 + 0.1 * Psurf * 1e3 * v3  # kJ/kg
    Ts = sat_P(Psurf)
    rhoL, rhoV, _ = sat_T(Ts)
    l, v = at(Ts, rhoL), at(Ts, rhoV)
    if l.h <= h <= v.h:
        x = (h - v.h) / (l.h - v.h)
        ui = x * l.u + (1 - x) * v.u
    else:
        lo, hi = (Ts * (1 + 1e-12), 2500) if h > v.h else (273.16, Ts * (1 - 1e-12))
        ui = state_TP(solve(lambda T: state_TP(T, Psurf).h - h, lo, hi), Psurf).u
    return T3 - TK, q, q - (u5 - w2.u), q - (ui - w2.u), kind


def row(what, values):
    print("%-52s %s" % (what, ", ".join("%.6f" % v for v in values)))


if __name__ == "__main__":
    print("# one phase at p2 from the critical pressure on: T3, Q, T5, Wrev, v3, P3")
    for what, d, geo, over, m in [
            ("pp d 2240 geo 0", 2240, 0, 0, 1), ("pp d 2241 geo 0", 2241, 0, 0, 1),
            ("pp d 2242 geo 0", 2242, 0, 0, 1), ("pp d 0 over 219.7 m 0.5", 0, 30, 219.7, 0.5),
            ("pp d 0 over 219.9 m 0.3", 0, 30, 219.9, 0.3),
            ("pp d 0 over 219.6403 m 0.3", 0, 30, 219.6403, 0.3)]:
        row(what, cycle("pp", depth=d, geo=geo, over=over, m=m))
    print("# isobaric heating next to the critical pressure (d 0): T3, Q, Wrev, Wirr")
    for p2 in (220.6, 220.64, 220.7, 221, 221.5):
        for m in (0.65, 0.67, 0.69):
            c = isobaric(p2, m)
            row("p2 %g m %g: %s" % (p2, m, c[4]), c[:4])
    print("# the default isobaric cycle with m 0.7 (23 C, 10.81 bar): T3, Q, Wrev, Wirr")
    c = isobaric(10.81, 0.7, T1=23, Tlow=500)
    row("pp m 0.7: %s" % c[4], c[:4])
    print("# liquid or steam at depth: T3, Q, T5, Wrev, v3, P3")
    for what, mode, T1, Tm, m in [
            ("pp Tm 500 T1 400", "pp", 400, 500, 1),
            ("pp T1 190 Tm 900 m 2", "pp", 190, 900, 2), ("pv T1 190 Tm 900 m 2", "pv", 190, 900, 2),
            ("pv Tm 500 T1 400", "pv", 400, 500, 1)]:
        row(what, cycle(mode, T1=T1, Tm=Tm, m=m))
    row("default pp: metastable liquid", cycle("pp", T3max=593.0 + TK - 273.15))
    print("# low surface pressures: T3, Q, T5, Wrev, v3, P3")
    for what, mode, T1, Ps, d, m, Tm in [
            ("pv Psurf 0.15", "pv", 150, 0.15, 5, 0.3, 1000),
            ("pp Psurf 0.15", "pp", 150, 0.15, 5, 0.3, 1000),
            ("pv Psurf 0.3", "pv", 90, 0.3, 1, 1, 800),
            ("pv Psurf 0.05 T1 40", "pv", 40, 0.05, 0, 0.5, 1100),
            ("pv Psurf 0.00612", "pv", 10, 0.00612, 0, 0.3, 1200),
            ("pp Psurf 0.05", "pp", 60, 0.05, 0, 0.5, 900),
            ("pv Psurf 0.05 T1 20 d 10", "pv", 20, 0.05, 10, 0.2, 1100),
            ("pv Psurf 0.01", "pv", 5, 0.01, 0, 0.1, 1200)]:
        row(what, cycle(mode, T1=T1, Psurf=Ps, depth=d, m=m, Tm=Tm))
    print("# next to the critical pressure: T3, Q, T5, Wrev, v3, P3")
    row("pv Psurf 220.6399 m 0.35", cycle("pv", Psurf=220.6399, m=0.35))
    row("pv Psurf 220.63998 m 0.35", cycle("pv", Psurf=220.63998, m=0.35))
    row("pp Psurf 220.63998 m 0.68", cycle("pp", Psurf=220.63998, m=0.68))
    row("pv Psurf 220.63999 m 0.35", cycle("pv", Psurf=220.63999, m=0.35))
    print("# 1e-5, 1e-4 and 1e-3 bar below the critical pressure: T3, Q, T5, Wrev, v3, P3 and,")
    print("# for the artifice, T3, s3, sl(T3), u3 - u2, magma, P3, Wrev")
    for Ps in (220.63999, 220.6399, 220.639):
        row("pv Psurf %.5f m 0.35" % Ps, cycle("pv", Psurf=Ps, m=0.35))
        row("pp Psurf %.5f m 0.68" % Ps, cycle("pp", Psurf=Ps, m=0.68))
        row("pw Psurf %.5f m 1" % Ps, artifice(Psurf=Ps, m=1))
    print("# the artifice: T3, s3, sl(T3), u3 - u2, magma, P3, Wrev")
    for what, T1, d, over, m, Tm in [
            ("pw T1 0.5 d 0 m 5 Tm 700", 0.5, 0, 0, 5, 700), ("pw T1 4 m 3 Tm 700", 4, 100, 0, 3, 700),
            ("pw T1 1 m 20 Tm 700", 1, 100, 0, 20, 700),
            ("pw T1 5 d 0 m 2 Tm 1000", 5, 0, 0, 2, 1000),
            ("pw T1 2 m 3.05", 2, 100, 0, 3.05, 1200),
            ("pw T1 350 over 220", 350, 100, 220, 1, 1200),
            ("pw T1 250 over 160", 250, 100, 160, 1, 1200), ("pw m 0.1", 20, 100, 0, 0.1, 1200),
            ("pw T1 50 d 1000 m 2 Tm 1000", 50, 1000, 0, 2, 1000),
            ("pw m 0.42", 20, 100, 0, 0.42, 1200), ("pw m 0.43", 20, 100, 0, 0.43, 1200),
            ("default pw", 20, 100, 0, 1, 1200), ("pw T1 2 m 2", 2, 100, 0, 2, 1200)]:
        row(what, artifice(T1=T1, depth=d, over=over, m=m, Tm=Tm))
    print("# supercooled liquid at depth, its peak and ends liquid: T3, Q, T5, Wrev, v3, P3, Tirr")
    for what, mode, T1, m in [("pp T1 -35 m 1000", "pp", -35, 1000),
                              ("pp T1 -39 m 1000", "pp", -39, 1000),
                              ("pv T1 -10 m 1000", "pv", -10, 1000),
                              ("pv T1 -5 m 1000", "pv", -5, 1000)]:
        c = cycle(mode, T1=T1, m=m)
        row(what, c + (irreversible_end(*cycle_peak(mode, T1, m), 1),))
    print("# the artifice beside its work: u3 - u2, magma, Wrev (and T3, P3)")
    for what, Ps, m in [("pw Psurf 200", 200, 1), ("pw Psurf 50", 50, 1), ("pw Psurf 12", 12, 1),
                        ("pw Psurf 10", 10, 1), ("pw Psurf 5 m 0.6", 5, 0.6),
                        ("pw m 2.85", 1, 2.85), ("pw m 2.9", 1, 2.9), ("pw m 7", 1, 7)]:
        a = artifice(Psurf=Ps, m=m)
        row(what, (a[3], a[4], a[6], a[0], a[5]))
