"""The settings of a run that its outputs depend on, read from its INI file: run years and
type (TIME_DEFINE), site elevation and latitude (SITE), output prefix and flags
(OUTPUT_CONTROL) and the daily and annual code lists (DAILY_OUTPUT, ANNUAL_OUTPUT).

The model reads an INI file as a sequence of values, the first token of each non-blank line,
the rest of the line being commentary. The sections are found here by their keywords in
their fixed order, so the lines of the sections in between need not be counted."""

import re
from dataclasses import dataclass, field
from pathlib import Path

from . import ZanToolsError


@dataclass
class RunSettings:
    ini: Path
    run_dir: Path  # directory the program ran in: relative output names start there
    header: str  # the INI file's free first line
    metyears: int
    simyears: int
    simstartyear: int
    spinup: bool
    elevation: float  # m
    latitude: float  # degrees north
    prefix: str
    dodaily: bool
    domonavg: bool
    doannavg: bool
    doannual: bool
    daycodes: list = field(default_factory=list)
    anncodes: list = field(default_factory=list)

    def output_path(self, suffix):
        return self.run_dir / (self.prefix + suffix)


class _Values:
    """The INI file's values: (line number, first token) of every non-blank line."""

    def __init__(self, path, lines):
        self.path = path
        self.items = []
        for number, line in enumerate(lines[1:], start=2):
            tokens = line.split()
            if tokens:
                self.items.append((number, tokens[0]))

    def find_keyword(self, keyword, start):
        for i in range(start, len(self.items)):
            if self.items[i][1] == keyword:
                return i
        raise ZanToolsError(f"{self.path}: no {keyword} section found")

    def take(self, index, what):
        if index >= len(self.items):
            raise ZanToolsError(f"{self.path}: the file ends before the {what}")
        return self.items[index]

    def integer(self, index, what):
        # The model reads the integer at the start of the token (10.5 reads as 10).
        number, token = self.take(index, what)
        m = re.match(r"[+-]?\d+", token)
        if m is None:
            raise ZanToolsError(f"{self.path}, line {number}: {what}: '{token}' is not an integer")
        return int(m.group(0))

    def number(self, index, what):
        number, token = self.take(index, what)
        m = re.match(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?", token)
        if m is None:
            raise ZanToolsError(f"{self.path}, line {number}: {what}: '{token}' is not a number")
        return float(m.group(0))

    def token(self, index, what):
        return self.take(index, what)[1]

    def expect(self, index, keyword):
        number, token = self.take(index, f"{keyword} keyword")
        if token != keyword:
            raise ZanToolsError(
                f"{self.path}, line {number}: expected the keyword {keyword}, found '{token}'"
            )


def _codes(values, index, keyword, valid_codes):
    values.expect(index, keyword)
    count = values.integer(index + 1, f"number of codes of {keyword}")
    if count < 0:
        raise ZanToolsError(f"{values.path}: {keyword}: negative number of codes ({count})")
    codes = []
    for k in range(count):
        code = values.integer(index + 2 + k, f"code #{k} of {keyword}")
        if code not in valid_codes:
            number = values.items[index + 2 + k][0]
            raise ZanToolsError(
                f"{values.path}, line {number}: {code} is not a valid output variable code"
            )
        codes.append(code)
    return codes, index + 2 + count


def read_ini(path, valid_codes, run_dir=None):
    """Reads the run settings of the INI file at `path`. `run_dir` is where the program ran
    (default: the INI file's directory, as in the examples)."""
    path = Path(path)
    try:
        text = path.read_text(errors="replace")
    except OSError as e:
        raise ZanToolsError(f"cannot read the INI file {path}: {e.strerror}") from e
    lines = text.splitlines()
    if not lines:
        raise ZanToolsError(f"{path}: empty INI file")
    v = _Values(path, lines)

    t = v.find_keyword("TIME_DEFINE", 0)
    metyears = v.integer(t + 1, "number of weather years")
    simyears = v.integer(t + 2, "number of simulation years")
    simstartyear = v.integer(t + 3, "first simulation year")
    spinup = v.integer(t + 4, "spin-up flag") != 0

    # SITE: two seven-value lines (sand, silt), then elevation and latitude.
    s = v.find_keyword("SITE", t + 6)
    elevation = v.number(s + 3, "site elevation")
    latitude = v.number(s + 4, "site latitude")

    o = v.find_keyword("OUTPUT_CONTROL", s + 5)
    prefix = v.token(o + 1, "output prefix")
    flags = [v.integer(o + 3 + k, "output flag") != 0 for k in range(4)]
    daycodes, nxt = _codes(v, o + 8, "DAILY_OUTPUT", valid_codes)
    anncodes, _ = _codes(v, nxt, "ANNUAL_OUTPUT", valid_codes)

    return RunSettings(
        ini=path,
        run_dir=Path(run_dir) if run_dir is not None else path.parent,
        header=lines[0].strip(),
        metyears=metyears,
        simyears=simyears,
        simstartyear=simstartyear,
        spinup=spinup,
        elevation=elevation,
        latitude=latitude,
        prefix=prefix,
        dodaily=flags[0],
        domonavg=flags[1],
        doannavg=flags[2],
        doannual=flags[3],
        daycodes=daycodes,
        anncodes=anncodes,
    )
