"""Fixtures of the toolkit's tests: hand-made runs (an INI file with the sections the toolkit
reads and binary files written here) and real runs of the built program."""

import os
import shutil
import subprocess
import sys
from pathlib import Path

import numpy as np
import pytest

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

REPO = Path(__file__).resolve().parents[2]


def write_ini(directory, *, simyears=2, startyear=2001, spinup=0, daycodes=(623, 622),
              anncodes=(638,), flags=(1, 1, 1, 1), prefix="out/site", name="site.ini"):
    """An INI file with the sections the toolkit reads, in the model's order; the sections
    in between are left out."""
    directory = Path(directory)
    (directory / Path(prefix).parent).mkdir(parents=True, exist_ok=True)
    lines = [
        "hand-made test site",
        "",
        "TIME_DEFINE",
        f"{simyears}   weather years",
        f"{simyears}   simulation years",
        f"{startyear}   first simulation year",
        f"{spinup}   spin-up flag",
        "6000   most spin-up years",
        "",
        "SITE",
        "40 40 40 40 40 40 40   sand",
        "40 40 40 40 40 40 40   silt",
        "512.5   elevation (m)",
        "46.25   latitude",
        "",
        "OUTPUT_CONTROL",
        f"{prefix}   prefix",
        "out/site.control   control file",
    ]
    lines += [f"{f}   output flag" for f in flags]
    lines += ["0   on-screen", "", "DAILY_OUTPUT", f"{len(daycodes)}   count"]
    lines += [f"{c}   code" for c in daycodes]
    lines += ["", "ANNUAL_OUTPUT", f"{len(anncodes)}   count"]
    lines += [f"{c}   code" for c in anncodes]
    lines += ["", "END_INIT", ""]
    path = directory / name
    path.write_text("\n".join(lines))
    return path


def write_binary(path, records):
    np.asarray(records, dtype="<f8").tofile(path)


def hand_made_run(directory, years, daycodes, anncodes=(638,), spinup=0, startyear=2001,
                  daily=None):
    """INI file and all four binary files of a run of `years` years. Daily values default to
    code index + day index / 1000; the other files hold matching averages."""
    ini = write_ini(directory, simyears=years, startyear=startyear, spinup=spinup,
                    daycodes=daycodes, anncodes=anncodes)
    n = years * 365
    if daily is None:
        daily = np.arange(n)[:, None] / 1000.0 + np.arange(len(daycodes))[None, :]
    daily = np.asarray(daily, dtype=float).reshape(n, len(daycodes))
    out = Path(directory) / "out"
    write_binary(out / "site.dayout", daily)
    write_binary(out / "site.monavgout", np.zeros((years * 12, len(daycodes))))
    write_binary(out / "site.annavgout", np.zeros((years, len(daycodes))))
    write_binary(out / "site.annout", np.ones((years, len(anncodes))))
    return ini


@pytest.fixture(scope="session")
def pointzan():
    exe = os.environ.get("ZAN_POINTZAN") or str(REPO / "build" / "release" / "pointzan")
    if not Path(exe).is_file():
        pytest.skip("the built pointzan is needed (CTest passes it in ZAN_POINTZAN)")
    return exe


@pytest.fixture(scope="session")
def ch_lae_run(pointzan, tmp_path_factory):
    """The CH-Lae example run by the built program in a scratch copy: the spin-up, then from
    its restart record the normal run and the run of the tower check's INI file."""
    d = tmp_path_factory.mktemp("ch_lae")
    src = REPO / "examples" / "ch_lae"
    for f in src.iterdir():
        if f.is_file():
            shutil.copy(f, d / f.name)
    (d / "out").mkdir()
    for ini in ("ch_lae_spinup.ini", "ch_lae.ini", "ch_lae_tower.ini"):
        r = subprocess.run([pointzan, ini], cwd=d, capture_output=True, text=True)
        assert r.returncode == 0, r.stdout + r.stderr
    return d
