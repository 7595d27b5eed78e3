"""Export of a run's tables: one CSV file per binary file, or one CF NetCDF file with a time
axis per binary file on the model's 365-day (noleap) calendar."""

import csv
import datetime
from pathlib import Path

import numpy as np

from . import ZanToolsError, __version__
from .modelcalendar import DAYS_PER_YEAR, MONTH_LENGTHS, MONTH_STARTS
from .codes import udunits
from .reader import FILE_KINDS, program_version


def csv_name(table):
    # out/ch_lae.dayout -> ch_lae_dayout.csv
    return table.path.name.replace(".", "_") + ".csv"


def write_csv(table, path):
    """Header: the axis names, then each variable as 'name [unit]'. Values are written in the
    shortest form that reads back as the binary file's double."""
    header = list(table.axis) + [f"{n} [{table.units[n]}]" for n in table.variables]
    cols = [table.columns[n] for n in table.axis] + [table.columns[n] for n in table.variables]
    naxis = len(table.axis)
    with open(path, "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(header)
        for i in range(len(table)):
            row = [str(c[i]) for c in cols[:naxis]]
            row += [repr(float(c[i])) for c in cols[naxis:]]
            w.writerow(row)


def export_csv(run, directory):
    directory = Path(directory)
    try:
        directory.mkdir(parents=True, exist_ok=True)
    except OSError as e:
        raise ZanToolsError(f"cannot create the directory {directory}: {e.strerror}") from e
    written = []
    for table in run.tables.values():
        path = directory / csv_name(table)
        try:
            write_csv(table, path)
        except OSError as e:
            raise ZanToolsError(f"cannot write {path}: {e.strerror}") from e
        written.append((path, len(table), len(table.variables)))
    return written


# NetCDF: time dimension and variable-name suffix of each kind of file.
NC_LAYOUT = {
    "daily": ("time", ""),
    "monavg": ("time_monavg", "_monavg"),
    "annavg": ("time_annavg", "_annavg"),
    "annual": ("time_annual", "_annual"),
}
CELL_METHODS = {"monavg": "time: mean", "annavg": "time: mean", "annual": "time: point"}
NC_TITLES = {
    "daily": "daily values",
    "monavg": "monthly averages of the daily values",
    "annavg": "annual averages of the daily values",
    "annual": "values at the end of the last day of each year",
}


def time_axis(table, first_year):
    """Time (days since first_year-01-01, 365-day calendar) and bounds of each record."""
    year = np.asarray(table.columns["year"]) - first_year
    if table.kind == "daily":
        start = year * DAYS_PER_YEAR + np.asarray(table.columns["yday"])
        return start.astype(float), np.stack([start, start + 1], axis=1).astype(float)
    if table.kind == "monavg":
        m = np.asarray(table.columns["month"]) - 1
        start = year * DAYS_PER_YEAR + MONTH_STARTS[m]
        return start.astype(float), np.stack([start, start + MONTH_LENGTHS[m]], axis=1).astype(
            float
        )
    start = year * DAYS_PER_YEAR
    if table.kind == "annual":
        last = start + DAYS_PER_YEAR - 1
        return last.astype(float), np.stack([last, last + 1], axis=1).astype(float)
    return start.astype(float), np.stack([start, start + DAYS_PER_YEAR], axis=1).astype(float)


def export_netcdf(run, path, lon=None):
    import netCDF4  # imported here, so that the CSV export works without it

    s = run.settings
    first_year = 0 if s.spinup else s.simstartyear
    units = f"days since {first_year:04d}-01-01 00:00:00"
    version = program_version(s)
    try:
        ds = netCDF4.Dataset(path, "w", format="NETCDF4")
    except OSError as e:
        raise ZanToolsError(f"cannot write {path}: {e}") from e
    with ds:
        ds.Conventions = "CF-1.8"
        ds.title = s.header
        ds.ini_file = s.ini.name
        ds.program_version = version if version is not None else "unknown"
        ds.source = f"pointzan ({ds.program_version}), run of {s.ini.name}"
        ds.run_type = "spin-up run: spin-up years counted from 0" if s.spinup else "normal run"
        ds.history = (
            f"{datetime.datetime.now(datetime.timezone.utc):%Y-%m-%dT%H:%M:%SZ} written by "
            f"zantools {__version__} export from the binary files of {s.prefix}"
        )
        ds.createDimension("nv", 2)

        coords = ["lat", "elevation"]
        v = ds.createVariable("lat", "f8")
        v.standard_name, v.long_name, v.units = "latitude", "site latitude", "degrees_north"
        v[...] = s.latitude
        if lon is not None:
            v = ds.createVariable("lon", "f8")
            v.standard_name, v.long_name, v.units = "longitude", "site longitude", "degrees_east"
            v[...] = lon
            coords.insert(1, "lon")
        v = ds.createVariable("elevation", "f8")
        v.standard_name, v.long_name, v.units = "surface_altitude", "site elevation", "m"
        v[...] = s.elevation

        for kind, table in run.tables.items():
            dim, suffix = NC_LAYOUT[kind]
            ds.createDimension(dim, len(table))
            t, bounds = time_axis(table, first_year)
            tv = ds.createVariable(dim, "f8", (dim,))
            tv.standard_name, tv.axis = "time", "T"
            tv.long_name = f"time of the {FILE_KINDS[kind][3]} records"
            tv.units, tv.calendar, tv.bounds = units, "noleap", f"{dim}_bnds"
            tv[:] = t
            bv = ds.createVariable(f"{dim}_bnds", "f8", (dim, "nv"))
            bv[:] = bounds
            for name in table.variables:
                var = ds.createVariable(name + suffix, "f8", (dim,), zlib=True)
                unit = table.units[name]
                code = table.codes[name]
                var.long_name = f"{run.codes[code].long_name}, {NC_TITLES[kind]}"
                var.units = udunits(unit)
                var.model_units = unit
                var.output_code = np.int32(code)
                var.coordinates = " ".join(coords)
                if kind in CELL_METHODS:
                    var.cell_methods = CELL_METHODS[kind]
                var[:] = table.columns[name]
    return version
