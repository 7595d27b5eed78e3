"""The flux-tower check: the run's daily outputs against daily tower data, day by day over
the years both cover, with a table per variable (days compared, Pearson r, bias, RMSE and
annual sums or means by year) and a PNG of time series, mean seasonal cycle and scatter."""

import math
from dataclasses import dataclass
from pathlib import Path

import numpy as np

from . import ZanToolsError
from .figures import pyplot, save_png
from .modelcalendar import DAYS_PER_YEAR, decimal_year
from .tower import (
    align,
    identity,
    kgc_to_gc,
    latent_heat_to_mm,
    on_model_days,
    percent_to_fraction,
    read_tower,
)


@dataclass(frozen=True)
class Pairing:
    label: str
    tower: str  # tower column
    quality: tuple  # tower quality columns, the first present one is used (GPP is
    # partitioned from NEE and has the quality of NEE)
    code: int  # daily output code of the model
    model_to_unit: object  # model value -> unit
    tower_to_unit: object  # tower value -> unit
    unit: str
    flux: bool  # True: annual sums, False: annual means


PAIRINGS = [
    Pairing("GPP", "GPP_NT_VUT_REF", ("NEE_VUT_REF_QC",), 623, kgc_to_gc,
            identity, "gC/m2/d", True),
    Pairing("NEE", "NEE_VUT_REF", ("NEE_VUT_REF_QC",), 622, kgc_to_gc, identity, "gC/m2/d",
            True),
    Pairing("ET", "LE_F_MDS", ("LE_F_MDS_QC",), 34, identity, latent_heat_to_mm, "mm/d", True),
    # The shallowest tower sensor against the top soil layer (0-10 cm).
    Pairing("SWC", "SWC_F_MDS_1", ("SWC_F_MDS_1_QC",), 546, identity, percent_to_fraction,
            "m3/m3", False),
]


@dataclass
class Stats:
    n: int
    r: float
    bias: float
    rmse: float


def stats(model, tower):
    """Days compared, Pearson r, bias (model - tower) and RMSE of paired values."""
    n = len(model)
    if n == 0:
        return Stats(0, math.nan, math.nan, math.nan)
    d = model - tower
    bias = float(d.mean())
    rmse = float(math.sqrt((d * d).mean()))
    r = math.nan
    if n >= 2 and model.std() > 0 and tower.std() > 0:
        r = float(np.corrcoef(model, tower)[0, 1])
    return Stats(n, r, bias, rmse)


@dataclass
class Result:
    pairing: Pairing
    model_name: str
    quality: str  # quality column used, or ""
    x: np.ndarray  # decimal year of every model day of the common years
    yday: np.ndarray
    model: np.ndarray
    tower: np.ndarray  # NaN where missing
    used: np.ndarray  # bool: compared (both present, quality good enough)
    min_qc: float
    rows: list  # (year, Stats, model annual, tower annual)
    total: tuple  # (Stats, model annual, tower annual, complete years)


def _annual(p, m, t, present):
    """Annual sum (fluxes, complete years only) or mean (states) of model and tower."""
    if p.flux:
        if present.sum() < DAYS_PER_YEAR:
            return None, None
        return float(m.sum()), float(t.sum())
    if not present.any():
        return None, None
    return float(m[present].mean()), float(t[present].mean())


def compare_variable(p, daily, tower, idx, years, min_qc):
    name = daily.find(p.code)
    qcol = next((q for q in p.quality if tower.has(q)), "")
    model = p.model_to_unit(daily.columns[name])
    tv = p.tower_to_unit(on_model_days(tower.columns[p.tower], idx))
    present = np.isfinite(tv) & np.isfinite(model)
    used = present.copy()
    if qcol:
        qv = on_model_days(tower.columns[qcol], idx)
        used &= np.isfinite(qv) & (qv >= min_qc)
    yr = daily.columns["year"]
    rows = []
    for y in years:
        sel = yr == y
        s = stats(model[sel & used], tv[sel & used])
        am, at = _annual(p, model[sel], tv[sel], present[sel])
        rows.append((y, s, am, at))
    complete = [(am, at) for _, _, am, at in rows if am is not None]
    total_m = float(np.mean([c[0] for c in complete])) if complete else None
    total_t = float(np.mean([c[1] for c in complete])) if complete else None
    insel = np.isin(yr, years)
    total = (stats(model[insel & used], tv[insel & used]), total_m, total_t, len(complete))
    return Result(p, name, qcol, decimal_year(yr, daily.columns["yday"])[insel],
                  daily.columns["yday"][insel], model[insel], tv[insel], used[insel], min_qc, rows,
                  total)


def _fmt(v, pattern):
    return "-" if v is None or (isinstance(v, float) and math.isnan(v)) else format(v, pattern)


def format_result(res):
    p = res.pairing
    factor = " x 1000" if p.model_to_unit is kgc_to_gc else ""
    conv = {latent_heat_to_mm: " / 2.45 MJ/kg", percent_to_fraction: " / 100"}.get(
        p.tower_to_unit, "")
    screen = f", days with {res.quality} >= {res.min_qc:g}" if res.quality else ", all days"
    per = p.unit.replace("/d", "/yr") if p.flux else p.unit
    what = "sum" if p.flux else "mean"
    lines = [
        f"{p.label} ({p.unit}): model {res.model_name} (code {p.code}){factor} against "
        f"{p.tower}{conv}{screen}",
        f"{'year':>5} {'n days':>7} {'r':>6} {'bias':>8} {'RMSE':>8} "
        f"{'model ' + what:>12} {'tower ' + what:>12}  ({per})",
    ]
    dec = 1 if p.flux else 3
    bdec = 2 if p.flux else 3

    def row(label, s, am, at):
        return (f"{label:>5} {s.n:>7} {_fmt(s.r, '6.3f'):>6} {_fmt(s.bias, f'+8.{bdec}f'):>8} "
                f"{_fmt(s.rmse, f'8.{bdec}f'):>8} {_fmt(am, f'12.{dec}f'):>12} "
                f"{_fmt(at, f'12.{dec}f'):>12}")

    for y, s, am, at in res.rows:
        lines.append(row(y, s, am, at))
    s, am, at, ncomplete = res.total
    tail = f"  mean of {ncomplete} complete years" if p.flux else ""
    lines.append(row("all", s, am, at) + tail)
    return lines


def _range(years):
    return f"{min(years)}-{max(years)}" if len(years) else "no year"


def compare_run(run, tower_path, output, min_qc=0.5):
    s = run.settings
    daily = run.tables.get("daily")
    if daily is None:
        raise ZanToolsError(
            f"{s.ini}: the tower check needs the daily file (daily output flag 1 in "
            f"OUTPUT_CONTROL)"
        )
    if not 0.0 <= min_qc <= 1.0:
        raise ZanToolsError(f"--min-qc {min_qc:g}: the quality is a fraction from 0 to 1")
    tower = read_tower(tower_path)
    run_years = sorted(set(int(y) for y in daily.columns["year"]))
    tower_years = sorted(set(int(y) for y in tower.year))
    years = sorted(set(run_years) & set(tower_years))
    what = "spin-up years " if s.spinup else ""
    if not years:
        raise ZanToolsError(
            f"no common year: the run of {s.ini.name} covers {what}{_range(run_years)}, the "
            f"tower file {tower.path.name} covers {_range(tower_years)}"
        )
    idx = align(tower, daily.columns["year"], daily.columns["yday"])

    notes, results = [], []
    for p in PAIRINGS:
        if not tower.has(p.tower):
            notes.append(f"{p.tower} is not in the tower file: {p.label} skipped")
            continue
        if daily.find(p.code) is None:
            notes.append(
                f"the daily file has no output code {p.code} "
                f"({run.codes[p.code].name}): {p.label} against {p.tower} skipped"
            )
            continue
        results.append(compare_variable(p, daily, tower, idx, years, min_qc))
    if tower.leap_days:
        days = "day" if tower.leap_days == 1 else "days"
        notes.append(f"{tower.leap_days} tower {days} of 29 February left out (365-day years)")

    out = []
    out.append(s.header)
    out.append(
        f"tower check of {s.ini.name} against {tower.path.name}, {_range(years)} "
        f"(the run covers {_range(run_years)}, the tower file {_range(tower_years)})"
    )
    for res in results:
        out.append("")
        out.extend(format_result(res))
    if notes:
        out.append("")
        out.extend(f"note: {n}" for n in notes)
    text = "\n".join(out) + "\n"

    base = Path(output)
    if base.suffix.lower() in (".png", ".txt"):
        base = base.with_suffix("")
    txt = base.with_name(base.name + ".txt")
    png = base.with_name(base.name + ".png")
    print(text, end="")
    try:
        txt.write_text(text)
    except OSError as e:
        raise ZanToolsError(f"cannot write {txt}: {e.strerror}") from e
    if results:
        plot_comparison(results, s, png)
        print(f"zantools: wrote {txt} and {png}")
    else:
        print(f"zantools: wrote {txt}; no variable to compare, so no plot")
    return results


def plot_comparison(results, settings, png):
    plt = pyplot()

    n = len(results)
    fig, axes = plt.subplots(n, 3, figsize=(15, 3.4 * n + 0.8), squeeze=False,
                             gridspec_kw={"width_ratios": [2.6, 1.2, 1]},
                             constrained_layout=True)
    for row, res in zip(axes, results):
        p = res.pairing
        ts, season, scatter = row
        u = res.used
        ts.plot(res.x, res.model, "-", lw=0.7, color="tab:red", label=f"model {res.model_name}")
        ts.plot(res.x[u], res.tower[u], ".", ms=2, color="0.2", label=f"tower {p.tower}")
        ts.set_title(f"{p.label}: daily values")
        ts.set_xlabel("year")
        ts.set_ylabel(p.unit)
        ts.legend(loc="upper left", fontsize=8, ncol=2)
        ts.grid(alpha=0.3)

        days = np.arange(DAYS_PER_YEAR)
        for values, color, label in ((res.tower, "0.35", "tower"), (res.model, "tab:red", "model")):
            sums = np.bincount(res.yday[u], weights=values[u], minlength=DAYS_PER_YEAR)
            counts = np.bincount(res.yday[u], minlength=DAYS_PER_YEAR)
            mean = np.where(counts > 0, sums / np.maximum(counts, 1), np.nan)
            season.plot(days + 1, mean, color=color, lw=1.2, label=label)
        season.set_title(f"{p.label}: mean seasonal cycle")
        season.set_xlabel("day of year (365-day year)")
        season.set_ylabel(p.unit)
        season.legend(loc="best", fontsize=8)
        season.grid(alpha=0.3)

        scatter.plot(res.tower[u], res.model[u], ".", ms=2, alpha=0.5, color="tab:blue")
        if u.any():
            lo = float(min(res.tower[u].min(), res.model[u].min()))
            hi = float(max(res.tower[u].max(), res.model[u].max()))
            scatter.plot([lo, hi], [lo, hi], "k--", lw=0.8, label="1:1")
            scatter.legend(loc="upper left", fontsize=8)
        st = res.total[0]
        scatter.set_title(f"{p.label}: n = {st.n}, r = {_fmt(st.r, '.2f')}")
        scatter.set_xlabel(f"tower ({p.unit})")
        scatter.set_ylabel(f"model ({p.unit})")
        scatter.grid(alpha=0.3)
    fig.suptitle(f"{settings.header}\nmodel ({settings.ini.name}) against tower data",
                 fontsize=12)
    save_png(fig, png)
