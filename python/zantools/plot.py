"""One-page overview of a run: daily GPP and NEE, ET, LAI and column soil water, the annual
sums of the fluxes and the carbon pools at the end of each year, whichever were written."""

import numpy as np

from . import ZanToolsError
from .figures import pyplot, save_png
from .modelcalendar import DAYS_PER_YEAR, MONTH_LENGTHS, MONTH_STARTS, decimal_year

G_PER_KG = 1000.0

GPP, NEE, ET, LAI, SOILW = 623, 622, 34, 509, 20
# Annual codes of the daily fluxes summed since the start of the run: GPP, NEE, ET.
RUN_SUMS = {GPP: 631, NEE: 630, ET: 650}
POOLS = [(636, "vegetation", "tab:green"), (637, "litter", "tab:olive"), (638, "soil", "tab:brown")]
RUNNING_MEAN_DAYS = 31
MAX_BAR_YEARS = 15


def _series(run, code):
    """(x, daily values or None, x of smooth line, smooth line) of a daily code: the daily
    file with its 31-day running mean, or else the monthly means."""
    daily = run.tables.get("daily")
    if daily is not None and daily.find(code) is not None:
        t = daily
        x = decimal_year(t.columns["year"], t.columns["yday"])
        y = t.columns[t.find(code)]
        if len(y) >= RUNNING_MEAN_DAYS:
            k = np.ones(RUNNING_MEAN_DAYS) / RUNNING_MEAN_DAYS
            h = RUNNING_MEAN_DAYS // 2
            return x, y, x[h:-h], np.convolve(y, k, mode="valid")
        return x, y, x, y
    mon = run.tables.get("monavg")
    if mon is not None and mon.find(code) is not None:
        m = mon.columns["month"] - 1
        x = decimal_year(mon.columns["year"], MONTH_STARTS[m] + MONTH_LENGTHS[m] / 2 - 0.5)
        return None, None, x, mon.columns[mon.find(code)]
    return None


def _annual_sum(run, code):
    """(years, sums) of a daily flux: from the annual averages (x 365), the daily file's
    complete years, or the year-to-year differences of the flux summed since the start of
    the run in the annual file."""
    avg = run.tables.get("annavg")
    if avg is not None and avg.find(code) is not None:
        return avg.columns["year"], avg.columns[avg.find(code)] * DAYS_PER_YEAR
    daily = run.tables.get("daily")
    if daily is not None and daily.find(code) is not None:
        n = len(daily) // DAYS_PER_YEAR
        if n > 0:
            y = daily.columns[daily.find(code)][: n * DAYS_PER_YEAR].reshape(n, DAYS_PER_YEAR)
            return daily.columns["year"][:: DAYS_PER_YEAR][:n], y.sum(axis=1)
    ann = run.tables.get("annual")
    if ann is not None and code in RUN_SUMS and ann.find(RUN_SUMS[code]) is not None:
        total = ann.columns[ann.find(RUN_SUMS[code])]
        return ann.columns["year"], np.diff(total, prepend=0.0)
    return None


def _end_of_year(run, code):
    """(years, values) of a pool at the end of each year: the annual file, or day 364 of the
    daily file."""
    ann = run.tables.get("annual")
    if ann is not None and ann.find(code) is not None:
        return ann.columns["year"], ann.columns[ann.find(code)]
    daily = run.tables.get("daily")
    if daily is not None and daily.find(code) is not None:
        last = daily.columns["yday"] == DAYS_PER_YEAR - 1
        return daily.columns["year"][last], daily.columns[daily.find(code)][last]
    return None


def _draw_daily(ax, run, items, ylabel):
    drawn = False
    for code, label, color, scale in items:
        s = _series(run, code)
        if s is None:
            continue
        x, y, xs, ys = s
        if y is not None:
            ax.plot(x, y * scale, color=color, lw=0.4, alpha=0.35)
        ax.plot(xs, ys * scale, color=color, lw=1.6, label=label)
        drawn = True
    if drawn:
        ax.set_ylabel(ylabel)
        ax.grid(alpha=0.3)
    return drawn


def _room_for_legend(ax):
    # A legend row above the highest bar or line.
    low, high = ax.get_ylim()
    ax.set_ylim(low, high + 0.2 * (high - low))


def plot_run(run, output):
    plt = pyplot()

    s = run.settings
    smooth = f"{RUNNING_MEAN_DAYS}-day mean" if "daily" in run.tables else "monthly mean"

    def flux_panel(ax):
        ok = _draw_daily(
            ax,
            run,
            [
                (GPP, f"GPP ({smooth})", "tab:green", G_PER_KG),
                (NEE, f"NEE ({smooth}; > 0: source)", "tab:purple", G_PER_KG),
            ],
            "gC/m2/d",
        )
        if ok:
            ax.axhline(0, color="k", lw=0.6)
            ax.set_title("Daily GPP and NEE")
            ax.legend(loc="upper left", fontsize=8)
        return ok

    def simple(code, title, ylabel, color):
        def draw(ax):
            ok = _draw_daily(ax, run, [(code, smooth, color, 1.0)], ylabel)
            if ok:
                ax.set_title(title)
            return ok

        return draw

    def sums_panel(ax):
        items = [(GPP, "GPP", "tab:green", "gC/m2"), (NEE, "NEE", "tab:purple", "gC/m2"),
                 (ET, "ET", "tab:blue", "mm")]
        found = [(label, color, unit, _annual_sum(run, c)) for c, label, color, unit in items]
        found = [f for f in found if f[3] is not None]
        if not found:
            return False
        # Each year's bars (or points) in the middle of the year on the time axis.
        width = 0.8 / len(found)
        for i, (label, color, unit, (years, sums)) in enumerate(found):
            scale = G_PER_KG if unit == "gC/m2" else 1.0
            legend = f"{label} ({unit}/yr)"
            if len(years) > MAX_BAR_YEARS:  # bars of many years are too thin to read
                ax.plot(years + 0.5, sums * scale, "-", color=color, label=legend)
                continue
            ax.bar(years + 0.5 + (i - (len(found) - 1) / 2) * width, sums * scale, width,
                   color=color, label=legend)
        ax.axhline(0, color="k", lw=0.6)
        ax.set_title("Annual sums")
        ax.set_ylabel("gC/m2/yr, mm/yr")
        _room_for_legend(ax)
        ax.legend(loc="upper center", ncol=len(found), fontsize=8)
        ax.grid(alpha=0.3, axis="y")
        return True

    def pools_panel(ax):
        drawn = False
        for code, label, color in POOLS:
            r = _end_of_year(run, code)
            if r is None:
                continue
            # A pool at the end of a year stands at the start of the next on the time axis.
            marker = "o-" if len(r[0]) <= MAX_BAR_YEARS * 4 else "-"
            ax.plot(r[0] + 1, r[1], marker, color=color, ms=3, label=f"{label} carbon")
            drawn = True
        if drawn:
            ax.set_title("Carbon pools at the end of each year")
            ax.set_ylabel("kgC/m2")
            ax.set_ylim(bottom=0)
            _room_for_legend(ax)
            ax.legend(loc="upper center", ncol=len(POOLS), fontsize=8)
            ax.grid(alpha=0.3)
        return drawn

    def has_daily(*codes):
        return any(_series(run, c) is not None for c in codes)

    panels = [  # (name, written?, draw)
        ("GPP/NEE", has_daily(GPP, NEE), flux_panel),
        ("ET", has_daily(ET), simple(ET, "Evapotranspiration", "mm/d (kg/m2/d)", "tab:blue")),
        ("LAI", has_daily(LAI), simple(LAI, "Projected leaf area index", "m2/m2", "tab:olive")),
        ("soil water", has_daily(SOILW),
         simple(SOILW, "Soil water of the seven layers (0-10 m)", "mm (kg/m2)", "tab:cyan")),
        ("annual sums", any(_annual_sum(run, c) is not None for c in (GPP, NEE, ET)),
         sums_panel),
        ("carbon pools", any(_end_of_year(run, c) is not None for c, _, _ in POOLS),
         pools_panel),
    ]
    panels = [(name, draw) for name, written, draw in panels if written]
    if not panels:
        raise ZanToolsError(
            f"{s.ini}: the run wrote none of the overview's variables (daily codes "
            f"{GPP}, {NEE}, {ET}, {LAI}, {SOILW}; pools {', '.join(str(c) for c, _, _ in POOLS)})"
        )
    # Two panels a row, the page as high as its rows.
    ncols = 1 if len(panels) == 1 else 2
    nrows = -(-len(panels) // ncols)
    fig, axes = plt.subplots(nrows, ncols, figsize=(14 if ncols == 2 else 10, 3.1 * nrows + 0.7),
                             constrained_layout=True, squeeze=False)
    axes = list(axes.flat)
    for (name, draw), ax in zip(panels, axes):
        draw(ax)
        ax.set_xlabel(run.year_label)
    for ax in axes[len(panels):]:
        ax.set_visible(False)
    shown = [name for name, _ in panels]
    kind = "spin-up run" if s.spinup else "normal run"
    fig.suptitle(f"{s.header}\n{s.ini.name}, {kind}", fontsize=12)
    save_png(fig, output)
    return shown
