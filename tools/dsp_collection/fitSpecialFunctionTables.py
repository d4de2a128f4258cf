#!/usr/bin/env python3
"""Fits the segment polynomials of the collection's error function, log-gamma and Bessel J0/J1
tables with mpmath and prints them as C++ initialisers (highest power first). Each segment is
interpolated at Chebyshev nodes in 60-digit arithmetic; the printed maximum error (relative, absolute
where the value is below 1) is measured against mpmath on a dense grid of the segment."""

import mpmath as mp

mp.mp.dps = 60


def fit(f, lo, hi, degree):
    nodes = [mp.mpf(lo + hi) / 2 + mp.mpf(hi - lo) / 2 * mp.cos(mp.pi * (j + mp.mpf(0.5)) / (degree + 1))
             for j in range(degree + 1)]
    matrix = mp.matrix([[x ** k for k in range(degree + 1)] for x in nodes])
    coefficients = mp.lu_solve(matrix, mp.matrix([f(x) for x in nodes]))
    rounded = [float(coefficients[k]) for k in range(degree + 1)]
    worst = 0
    for i in range(400):
        x = mp.mpf(lo) + (mp.mpf(hi) - lo) * (i + mp.mpf(0.5)) / 400
        y = 0
        for c in reversed(rounded):
            y = y * x + mp.mpf(c)
        exact = f(x)
        worst = max(worst, abs(y - exact) / max(abs(exact), 1))
    return list(reversed(rounded)), float(worst)


def emit(name, rows):
    print(f"// {name}")
    for row, worst in rows:
        print("    { " + ", ".join(repr(c) for c in row) + " }, // error " + f"{worst:.1e}")


def hankel(order, t):
    w = 24 / mp.sqrt(t)
    v = mp.sqrt(t)
    j, y = mp.besselj(order, w), mp.bessely(order, w)
    amplitude = mp.sqrt(j * j + y * y)
    angle = mp.atan2(y, j) if order == 0 else mp.atan2(j, -y)
    # angle = w - pi/4 + v Q with J0 = M cos(angle) and J1 = M sin(angle)
    offset = angle - (w - mp.pi / 4)
    offset -= 2 * mp.pi * mp.nint(offset / (2 * mp.pi))
    return amplitude / mp.sqrt(v), offset / v


emit("error function table A rows 1..4", [fit(lambda u, k=k: mp.erf(mp.sqrt(k + u)) / mp.sqrt(k + u), 0, 1, 12) for k in range(1, 5)])
emit("error function table B", [fit(lambda u, r=r: mp.erfc(r + 2 + u) ** (mp.mpf(1) / 16), 0, 1, 12) for r in range(5)])


def wOfT(t):
    return ((t - mp.mpf(0.5)) + mp.sqrt((mp.mpf(0.5) - t) ** 2 + 4 * (mp.mpf(4.5) + t / 2))) / 2


emit("log-gamma table B", [fit(lambda u, k=k: mp.loggamma(wOfT(k - mp.mpf(3.5) + u)), -0.5, 0.5, 13) for k in range(7)])
emit("log-gamma table C", [fit(lambda u, k=k: mp.loggamma(k + mp.mpf(3.5) + u), -0.5, 0.5, 12) for k in range(5)])

for order in (0, 1):
    scaled = (lambda x: mp.besselj(0, x)) if order == 0 else (lambda x: mp.besselj(1, x) / x)
    emit(f"J{order} second range", [fit(lambda u, k=k: scaled(4 * mp.sqrt(k + mp.mpf(0.5) + u)), -0.5, 0.5, 12) for k in range(5)])
    emit(f"J{order} third range", [fit(lambda u, k=k: mp.besselj(order, k + mp.mpf(0.5) + u), -0.5, 0.5, 13) for k in range(8, 13)])
    rows = []
    for k in range(4):
        hi = min(k + 1, (mp.mpf(24) / mp.mpf(12.5)) ** 2)
        p, pe = fit(lambda t: hankel(order, t)[0], k, hi, 6)
        q, qe = fit(lambda t: hankel(order, t)[1], k, hi, 5)
        rows.append((p + q, max(pe, qe)))
    emit(f"J{order} asymptotic range (P then Q)", rows)
