"""The flux-tower check: calendar alignment, unit conversions, statistics and the report."""

import math

import numpy as np
import pytest
from conftest import REPO, hand_made_run

from zantools import ZanToolsError
from zantools.compare import compare_run, stats
from zantools.ini import _Values
from zantools.reader import read_run
from zantools.tower import (
    align,
    kgc_to_gc,
    latent_heat_to_mm,
    on_model_days,
    percent_to_fraction,
    read_tower,
)


def test_unit_conversions_against_hand_computed_values():
    cases = [
        # function, input, expected (hand-computed)
        (kgc_to_gc, 0.0012, 1.2),  # kgC/m2/d -> gC/m2/d
        (latent_heat_to_mm, 100.0, 3.526530612244898),  # 100 W/m2 * 86400 s / 2.45e6 J/kg
        (latent_heat_to_mm, 0.0, 0.0),
        (percent_to_fraction, 23.5, 0.235),  # % -> m3/m3
    ]
    for f, x, want in cases:
        assert float(f(x)) == pytest.approx(want, rel=1e-15), f.__name__


def test_statistics_against_hand_computed_values():
    s = stats(np.array([1.0, 2.0, 3.0]), np.array([1.0, 2.0, 5.0]))
    # differences 0, 0, -2: bias -2/3, RMSE sqrt(4/3); r = 4 / sqrt(2 * 78/9)
    assert s.n == 3
    assert s.bias == pytest.approx(-2 / 3)
    assert s.rmse == pytest.approx(math.sqrt(4 / 3))
    assert s.r == pytest.approx(4 / math.sqrt(2 * 78 / 9))
    flat = stats(np.array([1.0, 1.0]), np.array([2.0, 3.0]))
    assert math.isnan(flat.r) and flat.bias == -1.5
    assert stats(np.array([]), np.array([])).n == 0


def test_leap_day_is_left_out_and_later_days_keep_their_dates(tmp_path):
    tower = tmp_path / "t.csv"
    tower.write_text(
        "TIMESTAMP,GPP_NT_VUT_REF\n"
        "20040227,1\n20040228,2\n20040229,99\n20040301,3\n20040302,-9999\n"
        "20050228,5\n20050301,6\n"
    )
    t = read_tower(tower)
    assert t.leap_days == 1
    # Model days: 2004 days 57 to 60 (27 Feb to 2 Mar), 2005 days 58 and 59.
    year = np.array([2004, 2004, 2004, 2004, 2005, 2005])
    yday = np.array([57, 58, 59, 60, 58, 59])
    v = on_model_days(t.columns["GPP_NT_VUT_REF"], align(t, year, yday))
    np.testing.assert_array_equal(v, [1, 2, 3, np.nan, 5, 6])


@pytest.mark.parametrize(
    "text, message",
    [
        ("date,GPP_NT_VUT_REF\n2005-02-30,1\n", "line 2: '2005-02-30' is not a calendar date"),
        ("date,GPP_NT_VUT_REF\n2005-01-01,abc\n", "line 2, column GPP_NT_VUT_REF: 'abc' is "
         "not a number"),
        ("day,GPP_NT_VUT_REF\n2005-01-01,1\n", "no date column"),
        ("date,GPP_NT_VUT_REF\n2005-01-01,1\n2005-01-01,2\n", "line 3: 2005-01-01 already "
         "given on line 2"),
        ("date,GPP_NT_VUT_REF\n2005-01-01\n", "line 2: 1 fields, the header has 2"),
    ],
)
def test_bad_tower_files_are_errors_that_name_the_line(tmp_path, text, message):
    tower = tmp_path / "t.csv"
    tower.write_text(text)
    with pytest.raises(ZanToolsError, match=message):
        read_tower(tower)


def _tower_file(path, years, gpp, qc, swc_percent, extra_first=0):
    lines = ['"date","GPP_NT_VUT_REF","NEE_VUT_REF_QC","SWC_F_MDS_1"']
    i = 0
    for y in years:
        for m, n in enumerate([31, 29 if y % 4 == 0 else 28, 31, 30, 31, 30, 31, 31, 30, 31,
                               30, 31], start=1):
            for d in range(1, n + 1):
                if m == 2 and d == 29:
                    lines.append(f'"{y}-02-29",NA,NA,NA')
                    continue
                lines.append(f'"{y}-{m:02d}-{d:02d}",{gpp[i]},{qc[i]},{swc_percent[i]}')
                i += 1
    path.write_text("\n".join(lines) + "\n")


def test_report_of_a_hand_made_run(tmp_path, capsys):
    # Two model years 2003-2004. GPP: model 1 gC/m2/d every day (0.001 kgC), tower 2 gC/m2/d
    # except 10 days of each year with quality 0.2 (value 50), left out of the statistics
    # but not of the annual sums. Top-layer water: model 0.30, tower 20 % = 0.20.
    n = 2 * 365
    daily = np.column_stack([np.full(n, 0.001), np.full(n, 0.30)])
    ini = hand_made_run(tmp_path, 2, [623, 546], startyear=2003, daily=daily)
    gpp = np.full(n, 2.0)
    qc = np.ones(n)
    for y in range(2):
        gpp[y * 365 : y * 365 + 10] = 50.0
        qc[y * 365 : y * 365 + 10] = 0.2
    tower = tmp_path / "tower.csv"
    _tower_file(tower, [2003, 2004], gpp, qc, np.full(n, 20.0))
    results = compare_run(read_run(ini), tower, tmp_path / "report", min_qc=0.5)
    out = capsys.readouterr().out
    g, w = results
    assert [(y, s.n) for y, s, _, _ in g.rows] == [(2003, 355), (2004, 355)]
    assert g.total[0].bias == pytest.approx(-1.0)
    # Annual sums over all 365 days: model 365, tower 355 * 2 + 10 * 50 = 1210.
    assert g.rows[0][2] == pytest.approx(365.0) and g.rows[0][3] == pytest.approx(1210.0)
    assert w.total[0].n == 730 and w.total[0].bias == pytest.approx(0.10)
    lines = out.splitlines()
    assert lines[1] == ("tower check of site.ini against tower.csv, 2003-2004 (the run "
                        "covers 2003-2004, the tower file 2003-2004)")
    assert ("GPP (gC/m2/d): model daily_gpp (code 623) x 1000 against GPP_NT_VUT_REF, days "
            "with NEE_VUT_REF_QC >= 0.5") in lines
    assert " 2003     355      -    -1.00     1.00        365.0       1210.0" in lines
    assert "  all     730      -   +0.100    0.100        0.300        0.200" in lines
    assert "note: NEE_VUT_REF is not in the tower file: NEE skipped" in lines
    assert "note: 1 tower day of 29 February left out (365-day years)" in lines
    assert (tmp_path / "report.txt").read_text() == "\n".join(lines[:-1]) + "\n"
    assert (tmp_path / "report.png").stat().st_size > 0


def test_years_without_overlap_are_an_error_that_names_both_ranges(tmp_path):
    ini = hand_made_run(tmp_path, 2, [623], startyear=1990)
    tower = tmp_path / "tower.csv"
    tower.write_text("date,GPP_NT_VUT_REF\n2005-01-01,1\n2006-12-31,2\n")
    with pytest.raises(ZanToolsError) as e:
        compare_run(read_run(ini), tower, tmp_path / "r")
    assert str(e.value) == ("no common year: the run of site.ini covers 1990-1991, the tower "
                            "file tower.csv covers 2005-2006")


def test_model_variable_missing_from_the_daily_file_is_skipped_with_a_note(tmp_path, capsys):
    ini = hand_made_run(tmp_path, 1, [622], startyear=2005)
    tower = tmp_path / "tower.csv"
    tower.write_text("date,GPP_NT_VUT_REF\n2005-01-01,1\n")
    assert compare_run(read_run(ini), tower, tmp_path / "r") == []
    out = capsys.readouterr().out
    assert ("note: the daily file has no output code 623 (daily_gpp): GPP against "
            "GPP_NT_VUT_REF skipped") in out
    assert "no variable to compare, so no plot" in out


def test_tower_check_ini_differs_from_the_example_only_in_its_outputs():
    # examples/ch_lae/ch_lae_tower.ini is ch_lae.ini with its own output prefix and one more
    # daily code (546); a change to the example's settings must be made in both files.
    def values(name):
        path = REPO / "examples" / "ch_lae" / name
        return [tok for _, tok in _Values(path, path.read_text().splitlines()).items]

    base, tower = values("ch_lae.ini"), values("ch_lae_tower.ini")
    expected = list(base)
    expected[expected.index("out/ch_lae")] = "out/ch_lae_tower"
    expected[expected.index("out/ch_lae.control")] = "out/ch_lae_tower.control"
    d = expected.index("DAILY_OUTPUT")
    count = int(expected[d + 1])
    expected[d + 1] = str(count + 1)
    expected.insert(d + 2 + count, "546")
    assert tower == expected
