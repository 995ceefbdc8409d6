#!/usr/bin/python3
# Reference figures of the hot-charge chains of tests/magma/WaterEOSCycleChainsTest.cpp
# (AHotChargeChainRunsEveryCycleThatTheMagmaHeats), computed on their own with python3-iapws:
# water at 150 C at the surface, 1 km down at 30 C/km (180 C, 99.1 bar), heated at constant
# volume by magma at 1200 C (cp 1.2 J/(g K), L 350 J/g molten fraction linear from 900 to
# 1200 C), each cycle starting with the magma at the previous peak:
#   u(T3, rho2) - u2 = (cp (Tm - T3) + L (f(Tm) - f(T3))) / m
#   Wrev = u3 - u5, state 5 on the lever of s3 at 1 bar (= Q - (u5 - u2))
#   Wirr = Pex (v5 - v3), state 5 of enthalpy u3 + Pex v3 at 1 bar (two-phase or steam)
# Run with Debian's /usr/bin/python3: "chains.py 1 20" (recharge), "chains.py 0.05 20"
# (fractionation in 20 batches); it prints T3 (K), Q, Wrev, Wirr (J/g of water) a cycle.
import sys

from iapws import IAPWS95
from scipy.optimize import brentq

T1, d, geo, Psurf = 150 + 273.15, 1000.0, 0.03, 1.0  # K, m, K/m, bar
cp, L, Tsol, Tliq = 1.2, 350.0, 900 + 273.15, 1200 + 273.15
m, n = float(sys.argv[1]), int(sys.argv[2])
Tm = Tliq
T2 = T1 + geo * d
P2 = Psurf + 1000 * 9.81 * d * 1e-5  # bar
s2 = IAPWS95(T=T2, P=P2 / 10)
rho2, u2 = s2.rho, s2.u
sat_l, sat_v = IAPWS95(P=Psurf / 10, x=0), IAPWS95(P=Psurf / 10, x=1)
Pex = Psurf * 1e5  # Pa


def f(T):
    return 0 if T <= Tsol else 1 if T >= Tliq else (T - Tsol) / (Tliq - Tsol)


def magma(Tm, T3):
    return (cp * (Tm - T3) + L * (f(Tm) - f(T3))) / m


for i in range(n):
    if not Tm > T2 + 1e-9:
        break
    T3 = brentq(lambda T: IAPWS95(T=T, rho=rho2).u - u2 - magma(Tm, T), T2 + 1e-9, Tm, xtol=1e-10)
    st3 = IAPWS95(T=T3, rho=rho2)
    x = (st3.s - sat_l.s) / (sat_v.s - sat_l.s)
    u5 = sat_l.u + x * (sat_v.u - sat_l.u)
    h_l, h_v = sat_l.u * 1e3 + Pex / sat_l.rho, sat_v.u * 1e3 + Pex / sat_v.rho
    h = st3.u * 1e3 + Pex / rho2  # J/kg
    xi = (h - h_l) / (h_v - h_l)
    if xi <= 1:
        v5 = (1 - xi) / sat_l.rho + xi / sat_v.rho
    else:
        Te = brentq(lambda T: IAPWS95(T=T, P=Pex / 1e6).h * 1e3 - h, sat_v.T + 1e-6, 2000, xtol=1e-10)
        v5 = 1 / IAPWS95(T=Te, P=Pex / 1e6).rho
    print("{%.6f, %.6f, %.6f, %.6f}," % (T3, st3.u - u2, st3.u - u5, Pex * (v5 - 1 / rho2) / 1e3))
    Tm = T3
