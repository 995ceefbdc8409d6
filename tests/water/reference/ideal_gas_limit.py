#!/usr/bin/python3
# The ideal gas of IAPWS-95's phi_o (python3-iapws, revised n1 and n2: 1e-8 J/(mol K) in S at
# most) with the library's gas constant R = 8.31434 J/(mol K): what a water model that takes
# phi_o for its part of T alone and keeps its own -ln V (Anderko H2O, Duan) has at a large
# volume. U = R T tau phi_tau, S = R (tau phi_tau - phi), Cv = -R tau^2 phi_tautau, Cp = Cv + R.
# Run with Debian's /usr/bin/python3 (python3-iapws).
from iapws import IAPWS95

R = 8.31434
Tc, rhoc, M = 647.096, 322.0, 18.015268e-3
V = 1e6  # m3/mol
w = IAPWS95.__new__(IAPWS95)
for T in (300.0, 650.0, 1500.0):
    tau, delta = Tc / T, M / V / rhoc
    p = w._phi0(tau, delta)
    U = R * T * tau * p["fiot"]
    S = R * (tau * p["fiot"] - p["fio"])
    Cv = -R * tau * tau * p["fiott"]
    print("{%.1f, %.12g, %.12g, %.12g}," % (T, U, S, Cv))
