"""CSV and NetCDF export, the overview plot and the command line."""

import csv
import shutil
import subprocess
import sys
from pathlib import Path

import netCDF4
import numpy as np
import pytest
from conftest import hand_made_run, write_ini

from zantools.cli import main
from zantools.reader import read_run

PYTHON_DIR = Path(__file__).resolve().parents[1]


def test_csv_has_names_and_units_and_reads_back_the_exact_doubles(ch_lae_run, tmp_path):
    run = read_run(ch_lae_run / "ch_lae.ini")
    assert main(["export", str(ch_lae_run / "ch_lae.ini"), "--csv", str(tmp_path)]) == 0
    names = sorted(p.name for p in tmp_path.iterdir())
    assert names == ["ch_lae_annavgout.csv", "ch_lae_annout.csv", "ch_lae_dayout.csv",
                     "ch_lae_monavgout.csv"]
    with open(tmp_path / "ch_lae_dayout.csv", newline="") as f:
        rows = list(csv.reader(f))
    assert rows[0][:5] == ["date", "year", "yday", "prcp [kg/m2]", "tavg [degC]"]
    assert rows[0][5] == "daily_gpp [kgC/m2/d]"
    assert len(rows) == 1 + 3650
    assert rows[1 + 59][:3] == ["2005-03-01", "2005", "59"]
    daily = run.tables["daily"]
    for j, name in enumerate(daily.variables):
        back = np.array([float(r[3 + j]) for r in rows[1:]])
        np.testing.assert_array_equal(back, daily.columns[name])
    with open(tmp_path / "ch_lae_annout.csv", newline="") as f:
        assert next(csv.reader(f)) == ["year", "cum_npp_ann [kgC/m2]", "cum_gpp [kgC/m2]",
                                       "cum_nee [kgC/m2]", "cum_ET [kg/m2]", "vegc [kgC/m2]",
                                       "litrc [kgC/m2]", "soilc [kgC/m2]"]


def test_netcdf_reopened_has_noleap_time_units_and_the_values(ch_lae_run, tmp_path):
    nc = tmp_path / "ch_lae.nc"
    ini = ch_lae_run / "ch_lae.ini"
    assert main(["export", str(ini), "--netcdf", str(nc), "--lon", "8.365"]) == 0
    run = read_run(ini)
    with netCDF4.Dataset(nc) as ds:
        assert ds.Conventions == "CF-1.8"
        assert ds.ini_file == "ch_lae.ini"
        assert ds.program_version == "Qarn Xelu v4"
        assert float(ds["lat"][...]) == 47.48 and float(ds["lon"][...]) == 8.365
        assert float(ds["elevation"][...]) == 689.0
        t = ds["time"]
        assert t.calendar == "noleap" and t.units == "days since 2005-01-01 00:00:00"
        dates = netCDF4.num2date(t[:], t.units, t.calendar)
        # Ten 365-day years: the last day is 31 December 2014 although 2008 and 2012 are
        # leap years of the civil calendar.
        assert (dates[-1].year, dates[-1].month, dates[-1].day) == (2014, 12, 31)
        assert (dates[59].month, dates[59].day) == (3, 1)
        np.testing.assert_array_equal(ds["time_bnds"][:][:, 1] - ds["time_bnds"][:][:, 0], 1)
        gpp = ds["daily_gpp"]
        assert gpp.units == "kg m-2 d-1" and gpp.model_units == "kgC/m2/d"
        assert gpp.output_code == 623
        assert "daily_gpp (summary_struct, output code 623)" in gpp.long_name
        np.testing.assert_array_equal(gpp[:], run.tables["daily"].columns["daily_gpp"])
        m = ds["time_monavg"]
        mdates = netCDF4.num2date(m[:], m.units, m.calendar)
        assert [(d.year, d.month) for d in mdates[:2]] == [(2005, 1), (2005, 2)]
        # February of the 365-day year: 28 days.
        assert list(ds["time_monavg_bnds"][1]) == [31.0, 59.0]
        assert ds["soilc_annual"].cell_methods == "time: point"
        np.testing.assert_array_equal(ds["soilc_annual"][:],
                                      run.tables["annual"].columns["soilc"])
        np.testing.assert_array_equal(ds["evapotransp_annavg"][:],
                                      run.tables["annavg"].columns["evapotransp"])
    if shutil.which("ncdump"):
        header = subprocess.run(["ncdump", "-h", str(nc)], capture_output=True, text=True)
        assert header.returncode == 0 and 'time:calendar = "noleap"' in header.stdout


def test_netcdf_of_a_spinup_run_starts_at_year_zero(tmp_path):
    ini = hand_made_run(tmp_path, 2, [623], spinup=1)
    nc = tmp_path / "spinup.nc"
    assert main(["export", str(ini), "--netcdf", str(nc)]) == 0
    with netCDF4.Dataset(nc) as ds:
        t = ds["time"]
        assert t.units == "days since 0000-01-01 00:00:00"
        last = netCDF4.num2date(t[-1], t.units, t.calendar)
        assert (last.year, last.month, last.day) == (1, 12, 31)
        assert "lon" not in ds.variables
        assert ds.program_version == "unknown"  # no annual text file beside these files


def test_plot_writes_a_png_and_says_what_it_shows(ch_lae_run, tmp_path, capsys):
    png = tmp_path / "run.png"
    assert main(["plot", str(ch_lae_run / "ch_lae.ini"), "-o", str(png)]) == 0
    assert png.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    out = capsys.readouterr().out
    assert out == (f"zantools: wrote {png} (GPP/NEE, ET, LAI, soil water, annual sums, "
                   f"carbon pools)\n")


def test_plot_shows_only_what_the_run_wrote(tmp_path, capsys):
    # Daily ET only in the daily file, soil carbon in the annual file.
    ini = hand_made_run(tmp_path, 2, [34, 0], anncodes=(638,))
    png = tmp_path / "run.png"
    assert main(["plot", str(ini), "-o", str(png)]) == 0
    assert capsys.readouterr().out == f"zantools: wrote {png} (ET, annual sums, carbon pools)\n"


def test_plot_of_a_run_without_overview_variables_is_an_error(tmp_path, capsys):
    ini = hand_made_run(tmp_path, 1, [0, 3], anncodes=(613,))
    assert main(["plot", str(ini), "-o", str(tmp_path / "x.png")]) == 1
    assert "the run wrote none of the overview's variables" in capsys.readouterr().err
    assert not (tmp_path / "x.png").exists()


def test_command_line_errors_exit_with_status_1_and_one_message(tmp_path):
    r = subprocess.run(
        [sys.executable, "-m", "zantools", "export", str(tmp_path / "none.ini"), "--csv", "x"],
        cwd=PYTHON_DIR, capture_output=True, text=True)
    assert r.returncode == 1
    assert r.stdout == ""
    assert r.stderr.startswith(f"zantools: error: cannot read the INI file {tmp_path}/none.ini")


def test_netcdf_opens_in_xarray_on_the_noleap_calendar(tmp_path):
    xr = pytest.importorskip("xarray")
    ini = hand_made_run(tmp_path, 2, [623, 546], spinup=1)
    nc = tmp_path / "spinup.nc"
    assert main(["export", str(ini), "--netcdf", str(nc)]) == 0
    with xr.open_dataset(nc) as ds:
        t = ds["time"].values
        assert type(t[0]).__name__ == "DatetimeNoLeap"
        assert (t[0].year, t[-1].year, t[-1].month, t[-1].day) == (0, 1, 12, 31)
        assert ds["vwc_0"].attrs["units"] == "m3 m-3"
        np.testing.assert_array_equal(ds["daily_gpp"].values, np.arange(730) / 1000.0)


def test_annual_sums_of_the_plot_from_the_sums_since_the_start_of_the_run(tmp_path):
    from zantools.plot import GPP, _annual_sum

    # An annual file only (a spin-up's), GPP summed since the start: 1, 3, 6 kgC/m2.
    ini = write_ini(tmp_path, simyears=1, spinup=1, daycodes=(), anncodes=(631,),
                    flags=(0, 0, 0, 1))
    np.asarray([1.0, 3.0, 6.0], dtype="<f8").tofile(tmp_path / "out/site.annout")
    years, sums = _annual_sum(read_run(ini), GPP)
    assert list(years) == [0, 1, 2] and list(sums) == [1.0, 2.0, 3.0]
