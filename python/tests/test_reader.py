"""Reading a run's binary files as named tables."""

import netCDF4
import numpy as np
import pytest
from conftest import hand_made_run, write_binary, write_ini

from zantools import ZanToolsError
from zantools.cli import main
from zantools.codes import load_codes
from zantools.reader import read_run

CH_LAE_DAYCODES = [0, 3, 623, 622, 34, 509, 20, 638]
CH_LAE_ANNCODES = [613, 631, 630, 650, 636, 637, 638]


def test_real_run_reads_back_the_binary_values_under_the_code_table_names(ch_lae_run):
    run = read_run(ch_lae_run / "ch_lae.ini")
    codes = load_codes()
    expected = {
        # kind: (file, records, codes)
        "daily": ("ch_lae.dayout", 3650, CH_LAE_DAYCODES),
        "monavg": ("ch_lae.monavgout", 120, CH_LAE_DAYCODES),
        "annavg": ("ch_lae.annavgout", 10, CH_LAE_DAYCODES),
        "annual": ("ch_lae.annout", 10, CH_LAE_ANNCODES),
    }
    assert set(run.tables) == set(expected)
    for kind, (name, nrec, selected) in expected.items():
        t = run.tables[kind]
        raw = np.fromfile(ch_lae_run / "out" / name, dtype="<f8").reshape(nrec, len(selected))
        assert t.variables == [codes[c].name for c in selected], kind
        assert [t.codes[n] for n in t.variables] == selected
        assert [t.units[n] for n in t.variables] == [codes[c].unit for c in selected]
        for j, n in enumerate(t.variables):
            np.testing.assert_array_equal(t.columns[n], raw[:, j])
    d = run.tables["daily"].columns
    assert d["date"][0] == "2005-01-01" and d["date"][-1] == "2014-12-31"
    # No 29 February: day 59 of 2008 is 1 March.
    assert list(d["date"][3 * 365 + 58 : 3 * 365 + 60]) == ["2008-02-28", "2008-03-01"]
    assert list(run.tables["monavg"].columns["month"][:13]) == list(range(1, 13)) + [1]
    assert list(run.tables["annual"].columns["year"]) == list(range(2005, 2015))
    assert run.settings.latitude == 47.48 and run.settings.elevation == 689.0


def test_real_spinup_run_reads_its_spinup_years_from_zero(ch_lae_run):
    # The example's spin-up writes only the annual file, one record per spin-up year.
    run = read_run(ch_lae_run / "ch_lae_spinup.ini")
    assert list(run.tables) == ["annual"]
    t = run.tables["annual"]
    log = (ch_lae_run / "out/ch_lae_spinup.log").read_text()
    spinyears = int(log.split("spinyears = ")[1].split()[0])
    assert list(t.columns["year"]) == list(range(spinyears))
    raw = np.fromfile(ch_lae_run / "out/ch_lae_spinup.annout", dtype="<f8")
    np.testing.assert_array_equal(raw.reshape(spinyears, -1)[:, -1], t.columns["soilc"])


def test_names_are_unique_where_records_share_a_field_name():
    codes = load_codes()
    cases = [  # code, name
        (623, "daily_gpp"),
        (546, "vwc_0"),
        (657, "tsoil_6"),
        (99, "fire_snk_cstate"),
        (314, "fire_snk_nstate"),
        (17, "pa_metvar"),
        (560, "pa_psn_sun"),
        (590, "pa_psn_shade"),
    ]
    for code, name in cases:
        assert codes[code].name == name
    assert len({c.name for c in codes.values()}) == len(codes) == 572


def test_code_selected_twice_gets_a_second_column(tmp_path):
    ini = hand_made_run(tmp_path, 1, [623, 623, 546])
    t = read_run(ini).tables["daily"]
    assert t.variables == ["daily_gpp", "daily_gpp_2", "vwc_0"]


def test_spinup_run_counts_its_years_from_zero(tmp_path):
    # The spin-up writes only spin-up years, as many as it needed: here 3, while the INI file
    # asks for 1 simulation year.
    ini = write_ini(tmp_path, simyears=1, spinup=1, daycodes=(623,), anncodes=(638,))
    write_binary(tmp_path / "out/site.dayout", np.arange(3 * 365))
    write_binary(tmp_path / "out/site.monavgout", np.zeros(36))
    write_binary(tmp_path / "out/site.annavgout", np.zeros(3))
    write_binary(tmp_path / "out/site.annout", np.zeros(3))
    run = read_run(ini)
    d = run.tables["daily"].columns
    assert d["date"][0] == "0000-01-01" and d["date"][-1] == "0002-12-31"
    assert list(run.tables["annual"].columns["year"]) == [0, 1, 2]
    assert d["daily_gpp"][400] == 400.0


def test_run_of_zero_years_gives_empty_tables_and_exports(tmp_path):
    ini = hand_made_run(tmp_path, 0, [623, 20])
    run = read_run(ini)
    assert [len(t) for t in run.tables.values()] == [0, 0, 0, 0]
    assert run.tables["daily"].variables == ["daily_gpp", "soilw_SUM"]
    nc = tmp_path / "zero.nc"
    assert main(["export", str(ini), "--csv", str(tmp_path / "csv"), "--netcdf", str(nc)]) == 0
    assert (tmp_path / "csv/site_dayout.csv").read_text() == (
        "date,year,yday,daily_gpp [kgC/m2/d],soilw_SUM [kg/m2]\n")
    with netCDF4.Dataset(nc) as ds:
        assert len(ds.dimensions["time"]) == 0 and ds["daily_gpp"].shape == (0,)


def test_files_the_ini_file_does_not_ask_for_are_not_read(tmp_path):
    ini = write_ini(tmp_path, simyears=1, daycodes=(623,), flags=(1, 0, 0, 0))
    write_binary(tmp_path / "out/site.dayout", np.zeros(365))
    (tmp_path / "out/site.annout").write_bytes(b"\0" * 5)  # from some other run
    assert list(read_run(ini).tables) == ["daily"]


@pytest.mark.parametrize(
    "file, size, message",
    [
        # Two codes: 16-byte records.
        ("site.dayout", 365 * 16 - 8, "5832 bytes is not a whole number of records of 2 "
         "doubles (16 bytes); 364 whole records and 8 bytes more"),
        ("site.annout", 3, "3 bytes is not a whole number of records of 1 doubles (8 bytes)"),
        ("site.monavgout", 24 * 16 + 16, "25 records, more than the 2 simulation years"),
        ("site.annavgout", None, "no such file; the INI file"),
    ],
)
def test_damaged_or_missing_files_are_errors_that_say_so(tmp_path, file, size, message):
    ini = hand_made_run(tmp_path, 2, [623, 622])
    path = tmp_path / "out" / file
    if size is None:
        path.unlink()
    else:
        path.write_bytes(b"\1" * size)
    with pytest.raises(ZanToolsError, match="^" + str(path).replace(".", r"\.")) as e:
        read_run(ini)
    assert message in str(e.value)


def test_bytes_in_a_file_without_codes_are_an_error(tmp_path):
    ini = write_ini(tmp_path, simyears=1, daycodes=(), flags=(1, 0, 0, 0))
    (tmp_path / "out/site.dayout").write_bytes(b"\0" * 8)
    with pytest.raises(ZanToolsError, match="8 bytes, but the INI file selects no variable"):
        read_run(ini)


@pytest.mark.parametrize(
    "old, new, message",
    [
        ("OUTPUT_CONTROL", "OUTPUT_CTRL", "no OUTPUT_CONTROL section found"),
        ("623   code", "33   code", "line 27: 33 is not a valid output variable code"),
        ("2001   first", "first", "line 6: first simulation year: 'first' is not an integer"),
        ("\nANNUAL_OUTPUT", "\nANNUAL", "expected the keyword ANNUAL_OUTPUT, found 'ANNUAL'"),
    ],
)
def test_ini_file_errors_name_the_line(tmp_path, old, new, message):
    ini = write_ini(tmp_path, daycodes=(623,))
    text = ini.read_text()
    assert old in text
    ini.write_text(text.replace(old, new, 1))
    with pytest.raises(ZanToolsError, match=message):
        read_run(ini)


def test_integer_lines_read_like_the_model_reads_them(tmp_path):
    # The model takes the integer at the start of a token: "2.9" is 2 years.
    ini = write_ini(tmp_path, simyears=2, daycodes=(623,), flags=(0, 0, 0, 1))
    ini.write_text(ini.read_text().replace("2   simulation years", "2.9   simulation years"))
    write_binary(tmp_path / "out/site.annout", np.zeros(2))
    assert read_run(ini).settings.simyears == 2
