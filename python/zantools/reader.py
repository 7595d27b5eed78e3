"""The binary output files of a run as named tables.

Each binary file is a headerless sequence of records of little-endian 8-byte doubles, one
value per selected code in the order of the INI file. The daily file holds one record per
simulated day, the monthly-average file twelve per year, the annual-average and the annual
file one per year. A normal run counts its years from the first simulation year of the INI
file; a spin-up run writes only its spin-up years, counted from 0."""

from dataclasses import dataclass, field
from pathlib import Path

import numpy as np

from . import ZanToolsError
from .modelcalendar import DAYS_PER_YEAR, month_day
from .codes import load_codes
from .ini import read_ini

DOUBLE_BYTES = 8

# kind: (file suffix, records per year, code list used, description)
FILE_KINDS = {
    "daily": (".dayout", DAYS_PER_YEAR, "daycodes", "daily"),
    "monavg": (".monavgout", 12, "daycodes", "monthly-average"),
    "annavg": (".annavgout", 1, "daycodes", "annual-average"),
    "annual": (".annout", 1, "anncodes", "annual"),
}
FLAGS = {"daily": "dodaily", "monavg": "domonavg", "annavg": "doannavg", "annual": "doannual"}


@dataclass
class Table:
    """One binary file: axis columns (date, year, ...) then one column per code."""

    kind: str
    path: Path
    axis: list  # names of the axis columns, in order
    columns: dict  # name -> numpy array, axis columns first
    units: dict = field(default_factory=dict)  # variable name -> model unit
    codes: dict = field(default_factory=dict)  # variable name -> output code

    @property
    def variables(self):
        return [n for n in self.columns if n not in self.axis]

    def __len__(self):
        return len(next(iter(self.columns.values())))

    def find(self, code):
        """Name of the column of an output code, or None."""
        for name, c in self.codes.items():
            if c == code:
                return name
        return None


@dataclass
class Run:
    settings: object  # RunSettings
    codes: dict  # all output codes of the code table
    tables: dict  # kind -> Table, for the files the run wrote

    @property
    def year_label(self):
        return "spin-up year" if self.settings.spinup else "year"


def read_records(path, ncodes):
    """The file's records as an array (records x ncodes). A size that is not a whole number
    of records is an error."""
    path = Path(path)
    try:
        data = path.read_bytes()
    except OSError as e:
        raise ZanToolsError(f"cannot read {path}: {e.strerror}") from e
    record = ncodes * DOUBLE_BYTES
    if record == 0:
        if data:
            raise ZanToolsError(
                f"{path}: {len(data)} bytes, but the INI file selects no variable for it"
            )
        return np.zeros((0, 0))
    if len(data) % record != 0:
        raise ZanToolsError(
            f"{path}: {len(data)} bytes is not a whole number of records of {ncodes} "
            f"doubles ({record} bytes); {len(data) // record} whole records and "
            f"{len(data) % record} bytes more: the file is cut short or belongs to another "
            f"INI file"
        )
    return np.frombuffer(data, dtype="<f8").reshape(-1, ncodes).astype(np.float64)


def _variable_names(codes, selected):
    # A code selected twice gets a second column with the suffix _2, and so on.
    names = []
    for c in selected:
        base = codes[c].name
        name, k = base, 1
        while name in names:
            k += 1
            name = f"{base}_{k}"
        names.append(name)
    return names


def _axis(kind, nrec, first_year):
    per_year = FILE_KINDS[kind][1]
    index = np.arange(nrec)
    year = first_year + index // per_year
    if kind == "daily":
        yday = index % DAYS_PER_YEAR
        month, day = month_day(yday)
        date = np.array([f"{y:04d}-{m:02d}-{d:02d}" for y, m, d in zip(year, month, day)],
                        dtype=object)
        return {"date": date, "year": year, "yday": yday}
    if kind == "monavg":
        return {"year": year, "month": index % 12 + 1}
    return {"year": year}


def make_table(kind, path, records, codes, selected, first_year):
    axis = _axis(kind, records.shape[0], first_year)
    columns = dict(axis)
    names = _variable_names(codes, selected)
    for j, (name, c) in enumerate(zip(names, selected)):
        columns[name] = records[:, j].copy()
    return Table(
        kind=kind,
        path=Path(path),
        axis=list(axis),
        columns=columns,
        units={n: codes[c].unit for n, c in zip(names, selected)},
        codes=dict(zip(names, selected)),
    )


def read_run(ini, run_dir=None, code_table=None):
    """Reads the INI file and every binary file its run wrote. Returns a Run."""
    codes = load_codes(code_table)
    s = read_ini(ini, codes, run_dir)
    first_year = 0 if s.spinup else s.simstartyear
    tables = {}
    for kind, (suffix, per_year, code_list, what) in FILE_KINDS.items():
        if not getattr(s, FLAGS[kind]):
            continue
        path = s.output_path(suffix)
        if not path.exists():
            raise ZanToolsError(
                f"{path}: no such file; the INI file {s.ini} asks for the {what} file "
                f"(has the run been made in {s.run_dir}?)"
            )
        selected = getattr(s, code_list)
        records = read_records(path, len(selected))
        years = -(-records.shape[0] // per_year)
        if not s.spinup and years > s.simyears:
            raise ZanToolsError(
                f"{path}: {records.shape[0]} records, more than the {s.simyears} simulation "
                f"years of {s.ini} hold; the file belongs to another run"
            )
        tables[kind] = make_table(kind, path, records, codes, selected, first_year)
    return Run(settings=s, codes=codes, tables=tables)


def program_version(settings):
    """The model version that the run's annual text file states in its first line, or None."""
    path = settings.output_path("_ann.txt")
    try:
        with open(path, errors="replace") as f:
            first = f.readline().strip()
    except OSError:
        return None
    marker = "Annual summary output from "
    return first[len(marker):] if first.startswith(marker) else None
