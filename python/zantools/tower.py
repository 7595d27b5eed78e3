"""Daily flux-tower data (FLUXNET-style CSV) on the model's calendar, in the model's units.

A tower file has one row per calendar day, a date column (TIMESTAMP as YYYYMMDD, or date as
YYYY-MM-DD) and value columns such as GPP_NT_VUT_REF, NEE_VUT_REF (gC m-2 d-1), LE_F_MDS
(W m-2) and SWC_F_MDS_1 (% volumetric), each optionally with a quality column _QC holding
the fraction (0-1) of measured or well gap-filled half-hours. Missing values are empty, NA,
NaN or -9999. The model's years have 365 days: 29 February is left out."""

import csv
import math
import re
from dataclasses import dataclass
from pathlib import Path

import numpy as np

from . import ZanToolsError
from .modelcalendar import yday_of

G_PER_KG = 1000.0  # gC per kgC
SEC_PER_DAY = 86400.0  # s/d
LATENT_HEAT = 2.45e6  # J/kg, latent heat of vaporisation of water near 20 degC
MISSING = {"", "NA", "NAN", "NULL"}
MISSING_BELOW = -9990.0  # -9999 and lower mark a missing value

DATE_COLUMNS = ("TIMESTAMP", "date", "DATE", "Date", "TIMESTAMP_START")


def kgc_to_gc(x):
    """kgC/m2/d -> gC/m2/d."""
    return np.asarray(x, dtype=float) * G_PER_KG


def latent_heat_to_mm(le):
    """Latent heat flux, daily mean (W/m2), -> evaporated water (mm/d = kg/m2/d)."""
    return np.asarray(le, dtype=float) * SEC_PER_DAY / LATENT_HEAT


def percent_to_fraction(p):
    """Volumetric water content in percent -> m3/m3."""
    return np.asarray(p, dtype=float) / 100.0


def identity(x):
    return np.asarray(x, dtype=float)


@dataclass
class TowerData:
    path: Path
    year: np.ndarray
    yday: np.ndarray  # 0-364
    columns: dict  # column name -> float array (NaN where missing)
    leap_days: int  # rows of 29 February left out

    def has(self, name):
        return name in self.columns


def _parse_date(text, path, line):
    t = text.strip()
    m = re.fullmatch(r"(\d{4})-?(\d{2})-?(\d{2})(\d{4})?", t)
    if m is None:
        raise ZanToolsError(f"{path}, line {line}: '{text}' is not a date (YYYY-MM-DD or YYYYMMDD)")
    y, mo, d = int(m.group(1)), int(m.group(2)), int(m.group(3))
    days = [31, 29 if (y % 4 == 0 and (y % 100 != 0 or y % 400 == 0)) else 28, 31, 30, 31, 30,
            31, 31, 30, 31, 30, 31]
    if not 1 <= mo <= 12 or not 1 <= d <= days[mo - 1]:
        raise ZanToolsError(f"{path}, line {line}: '{text}' is not a calendar date")
    return y, mo, d


def _parse_value(text, path, line, column):
    t = text.strip()
    if t.upper() in MISSING:
        return math.nan
    try:
        v = float(t)
    except ValueError:
        raise ZanToolsError(
            f"{path}, line {line}, column {column}: '{text}' is not a number"
        ) from None
    return math.nan if v <= MISSING_BELOW else v


def read_tower(path):
    path = Path(path)
    try:
        with open(path, newline="", errors="replace") as f:
            rows = list(csv.reader(f))
    except OSError as e:
        raise ZanToolsError(f"cannot read the tower file {path}: {e.strerror}") from e
    if not rows:
        raise ZanToolsError(f"{path}: empty tower file")
    header = [h.strip() for h in rows[0]]
    date_col = next((c for c in DATE_COLUMNS if c in header), None)
    if date_col is None:
        raise ZanToolsError(
            f"{path}: no date column (one of {', '.join(DATE_COLUMNS)}) in the header"
        )
    di = header.index(date_col)
    names = [h for h in header if h != date_col]
    index = {h: header.index(h) for h in names}
    year, yday, values = [], [], {h: [] for h in names}
    seen = {}
    leap = 0
    for line, row in enumerate(rows[1:], start=2):
        if not row or all(not c.strip() for c in row):
            continue
        if len(row) != len(header):
            raise ZanToolsError(
                f"{path}, line {line}: {len(row)} fields, the header has {len(header)}"
            )
        y, mo, d = _parse_date(row[di], path, line)
        if mo == 2 and d == 29:
            leap += 1
            continue
        if (y, mo, d) in seen:
            raise ZanToolsError(
                f"{path}, line {line}: {row[di].strip()} already given on line "
                f"{seen[(y, mo, d)]} (a daily tower file has one row per day)"
            )
        seen[(y, mo, d)] = line
        year.append(y)
        yday.append(int(yday_of(mo, d)))
        for h in names:
            values[h].append(_parse_value(row[index[h]], path, line, h))
    if not year:
        raise ZanToolsError(f"{path}: no data rows")
    return TowerData(
        path=path,
        year=np.array(year),
        yday=np.array(yday),
        columns={h: np.array(v, dtype=float) for h, v in values.items()},
        leap_days=leap,
    )


def align(tower, model_year, model_yday):
    """Indices into the tower rows for each model day, -1 where the tower has no such day."""
    key = {(int(y), int(d)): i for i, (y, d) in enumerate(zip(tower.year, tower.yday))}
    return np.array(
        [key.get((int(y), int(d)), -1) for y, d in zip(model_year, model_yday)], dtype=int
    )


def on_model_days(values, idx):
    """Tower values laid on the model days (NaN where the tower has no day)."""
    out = np.full(len(idx), math.nan)
    have = idx >= 0
    out[have] = values[idx[have]]
    return out

