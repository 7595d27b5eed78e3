"""The output variable codes, read from the project's own code table (docs/output_codes.csv),
with a unique column name for every code."""

import csv
import re
from dataclasses import dataclass
from pathlib import Path

from . import ZanToolsError

# The table sits in the repository's docs/ folder, two levels above this package.
DEFAULT_TABLE = Path(__file__).resolve().parents[2] / "docs" / "output_codes.csv"

# Short record tags that tell apart fields of the same name in different records.
RECORD_TAGS = {
    "psn_struct sunlit": "psn_sun",
    "psn_struct shaded": "psn_shade",
}


@dataclass(frozen=True)
class OutputCode:
    code: int
    record: str  # e.g. "summary_struct", "psn_struct sunlit"
    field: str  # e.g. "daily_gpp", "vwc[0]"
    unit: str  # the model's unit, e.g. "kgC/m2/d"
    name: str  # unique column name, e.g. "daily_gpp", "vwc_0", "fire_snk_cstate"

    @property
    def long_name(self):
        return f"{self.field} ({self.record}, output code {self.code}) in {self.unit}"


def record_tag(record):
    return RECORD_TAGS.get(record, record.removesuffix("_struct"))


def _plain_name(field):
    # vwc[3] -> vwc_3: names usable as NetCDF variable names and Python identifiers.
    return re.sub(r"\[(\d+)\]", r"_\1", field)


def load_codes(path=None):
    """Returns {code: OutputCode}. A field name that several records share (the carbon and
    nitrogen sinks, the sunlit and shaded leaf photosynthesis) gets its record as a suffix,
    so every code has a column name of its own."""
    path = Path(path) if path is not None else DEFAULT_TABLE
    try:
        with open(path, newline="") as f:
            rows = list(csv.DictReader(f))
    except OSError as e:
        raise ZanToolsError(f"cannot read the output code table {path}: {e.strerror}") from e
    if not rows or set(rows[0]) != {"code", "record", "field", "unit"}:
        raise ZanToolsError(f"{path}: expected the columns code,record,field,unit")
    count = {}
    for r in rows:
        count[r["field"]] = count.get(r["field"], 0) + 1
    codes = {}
    for r in rows:
        name = _plain_name(r["field"])
        if count[r["field"]] > 1:
            name = f"{name}_{record_tag(r['record'])}"
        c = int(r["code"])
        codes[c] = OutputCode(c, r["record"], r["field"], r["unit"], name)
    return codes


def udunits(unit):
    """The model's unit in the notation of NetCDF metadata: kgC/m2/d -> kg m-2 d-1 (the
    element carbon or nitrogen goes to the long name), - -> 1."""
    if unit in ("-", "unit", ""):
        return "1"
    parts = unit.split("/")
    out = []
    for i, p in enumerate(parts):
        p = re.sub(r"^(k?g|mg)[CN]$", r"\1", p)
        if i == 0:
            out.append(p)
        else:
            m = re.fullmatch(r"([A-Za-z]+)(\d*)", p)
            if m is None:
                out.append(f"({p})-1")
            else:
                power = int(m.group(2) or 1)
                out.append(f"{m.group(1)}-{power}")
    return " ".join(out)
