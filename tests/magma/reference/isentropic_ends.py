#!/usr/bin/python3
# Reference ends of isentropes at external pressures next to the critical one, for
# tests/magma/WaterEOSDecompressionTest.cpp: the one phase of water of entropy s at Pex on
# IAPWS-95 as python3-iapws gives it (its Helmholtz function at (T, rho)). Along the isobar
# the state is parametrised by its density, which stays well conditioned where the heat
# capacity diverges: at each density the temperature of P = Pex, then the density whose
# entropy is s, on the dense side of the critical density for a liquid end and on the thin
# side for a vapour end. Prints Pex (bar), s (J/(mol K)), T (K), U (J/mol) and rho (kg/m3), the
# rows of the test; then the figures of one isobaric cycle whose irreversible end lies there.
# Run with Debian's /usr/bin/python3 (python3-iapws and scipy).
from iapws import IAPWS95
from scipy.optimize import brentq

M = 18.015268  # g/mol
_W = IAPWS95()


def at(T, rho):
    r = _W._Helmholtz(rho, T)
    return r["P"] * 1e-3, r["s"] * M, (r["h"] - r["P"] / rho) * M  # MPa, J/(mol K), J/mol


def solve(f, a, b):
    return brentq(f, a, b, xtol=1e-15, rtol=1e-15, maxiter=500)


def end(Pex, s, liquid):
    P = Pex / 10
    T_of = lambda rho: solve(lambda T: at(T, rho)[0] - P, 600, 800)
    lo, hi = (IAPWS95.rhoc, 600) if liquid else (100, IAPWS95.rhoc)
    rho = solve(lambda d: at(T_of(d), d)[1] - s, lo, hi)
    T = T_of(rho)
    return T, at(T, rho)[2], rho


if __name__ == "__main__":
    for Pex, s, liquid in [(220.6399, 79.1569, True), (220.6399, 79.34, True),
                           (220.6399, 79.45, False), (220.6399, 79.6, False),
                           (220.639, 79.2, True), (220.639, 79.6, False),
                           (220.6, 78.5, True), (220.6, 80.4, False),
                           (220.63999, 79.3, True), (220.63999, 79.5, False)]:
        T, U, rho = end(Pex, s, liquid)
        check = IAPWS95(P=Pex / 10, s=s / M)
        print("{%.8g, %.7g, %.7f, %.4f, %.3f},  // %s (IAPWS95(P, s): %.7f K)" %
              (Pex, s, T, U, rho, "liquid" if liquid else "vapour", check.T))
    # pp Psurf 220.6399 and 220.63999 m 0.68 (tests/magma/WaterEOSCycleTest.cpp): the
    # irreversible end keeps h = u3 + Pex v3 of the one-phase peak at p2 (cycles.py), on the
    # dense side
    import cycles
    for Psurf in (220.6399, 220.63999):
        T3, q, T5, wrev, v3, P3 = cycles.cycle("pp", Psurf=Psurf, m=0.68)
        t2, p2, w2 = cycles.state2(20, Psurf, 100, 30, 0)
        w3 = cycles.state_TP(T3 + 273.15, p2)
        P = Psurf / 10
        h = w3.u + P * 1e3 / w3.rho
        T_of = lambda rho: solve(lambda T: cycles.at(T, rho).P - P, 600, 800)
        rho = solve(lambda d: cycles.at(T_of(d), d).h - h, IAPWS95.rhoc, 600)
        e = cycles.at(T_of(rho), rho)
        print("pp Psurf %.8g m 0.68: T3 %.6f C, Q %.6f, T5 %.7f C, Wrev %.6f, Tirr %.7f C, "
              "Wirr %.6f J/g" % (Psurf, T3, q, T5, wrev, e.T - 273.15, q - (e.u - w2.u)))
