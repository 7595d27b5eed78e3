#!/usr/bin/env python3
"""Writes site.met, the two-year synthetic weather file of the end-to-end fixture site.

A smooth mid-latitude climate (47 N): the daily mean temperature follows one cosine wave
peaking on day of year 200; it rains on every third day; vapour pressure deficit and
radiation follow the season and drop on rainy days; the day length is astronomical.
The second year is 0.5 degC warmer and a quarter drier, so the two years differ.
Run from this directory: python3 make_weather.py
"""
import math

LAT_DEG = 47.0
YEARS = (2001, 2002)


def day_length_s(yday):
    """Astronomical day length (s) of day of year `yday` (1-365) at LAT_DEG."""
    decl = 0.409 * math.sin(2.0 * math.pi * yday / 365.0 - 1.39)
    x = -math.tan(math.radians(LAT_DEG)) * math.tan(decl)
    omega = math.acos(max(-1.0, min(1.0, x)))
    return 24.0 * 3600.0 * omega / math.pi


def main():
    lines = [
        "Synthetic weather of the end-to-end fixture site, lat 47.0 N, years 2001-2002 "
        "(written by make_weather.py)",
        "Tavg = 8.5 (+0.5 in 2002) + 9.5 cos(2 pi (yday - 200) / 365) degC; "
        "Tmax, Tmin = Tavg +/- (4 + 1.5 cos); Tday = Tavg + 0.45 (Tmax - Tavg)",
        "prcp 0.8 cm (0.6 cm in 2002) on every third day; VPD and srad seasonal, lower on "
        "rainy days; day length astronomical",
        "year yday Tmax(degC) Tmin(degC) Tday(degC) prcp(cm) VPD(Pa) srad(W/m2) daylen(s)",
    ]
    for n, year in enumerate(YEARS):
        for yday in range(1, 366):
            season = math.cos(2.0 * math.pi * (yday - 200) / 365.0)
            tavg = 8.5 + 0.5 * n + 9.5 * season
            half_range = 4.0 + 1.5 * season
            tmax = tavg + half_range
            tmin = tavg - half_range
            tday = tavg + 0.45 * (tmax - tavg)
            rainy = yday % 3 == 0
            prcp = (0.8 - 0.2 * n) if rainy else 0.0
            vpd = (550.0 + 450.0 * season) * (0.4 if rainy else 1.0)
            srad = (260.0 + 170.0 * season) * (0.5 if rainy else 1.0)
            lines.append(
                "%4d %3d %7.2f %7.2f %7.2f %7.3f %8.1f %8.2f %8.1f"
                % (year, yday, tmax, tmin, tday, prcp, vpd, srad, day_length_s(yday))
            )
    with open("site.met", "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
