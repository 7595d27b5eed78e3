"""Command line: zantools export | plot | compare."""

import argparse
import sys
from pathlib import Path

from . import ZanToolsError, __version__

PROG = "zantools"


def _add_run_arguments(p):
    p.add_argument("ini", type=Path, help="INI file of the run")
    p.add_argument(
        "--run-dir",
        type=Path,
        help="directory the program ran in (default: the INI file's directory)",
    )


def _count(n, word):
    return f"{n} {word}" if n == 1 else f"{n} {word}s"


def cmd_export(args):
    from .export import export_csv, export_netcdf
    from .reader import read_run

    if args.csv is None and args.netcdf is None:
        raise ZanToolsError("export: give --csv DIR, --netcdf FILE or both")
    if args.lon is not None and not -180.0 <= args.lon <= 360.0:
        raise ZanToolsError(f"--lon {args.lon:g}: a longitude lies from -180 to 360 degrees east")
    run = read_run(args.ini, args.run_dir)
    if not run.tables:
        print(f"{PROG}: {args.ini}: the run writes no binary file; nothing to export")
        return
    if args.csv is not None:
        for path, nrows, nvars in export_csv(run, args.csv):
            print(f"{PROG}: wrote {path} ({_count(nrows, 'row')}, {_count(nvars, 'variable')})")
    if args.netcdf is not None:
        version = export_netcdf(run, args.netcdf, lon=args.lon)
        sizes = ", ".join(f"{k} {len(t)}" for k, t in run.tables.items())
        print(f"{PROG}: wrote {args.netcdf} ({sizes} records; program {version or 'unknown'})")
        if args.lon is None:
            print(f"{PROG}: note: the INI file gives no longitude; --lon DEG stores one")


def cmd_plot(args):
    from .plot import plot_run
    from .reader import read_run

    run = read_run(args.ini, args.run_dir)
    shown = plot_run(run, args.output)
    print(f"{PROG}: wrote {args.output} ({', '.join(shown)})")


def cmd_compare(args):
    from .compare import compare_run
    from .reader import read_run

    run = read_run(args.ini, args.run_dir)
    compare_run(run, args.tower, args.output, min_qc=args.min_qc)


def build_parser():
    parser = argparse.ArgumentParser(
        prog=PROG,
        description="Tables, NetCDF, plots and flux-tower checks of pointzan runs.",
    )
    parser.add_argument("--version", action="version", version=f"%(prog)s {__version__}")
    sub = parser.add_subparsers(dest="command", required=True)

    p = sub.add_parser("export", help="binary output files to CSV and NetCDF")
    _add_run_arguments(p)
    p.add_argument("--csv", type=Path, metavar="DIR", help="one CSV file per binary file")
    p.add_argument("--netcdf", type=Path, metavar="FILE", help="one CF NetCDF file")
    p.add_argument("--lon", type=float, metavar="DEG", help="site longitude (degrees east)")
    p.set_defaults(func=cmd_export)

    p = sub.add_parser("plot", help="one-page overview of a run as PNG")
    _add_run_arguments(p)
    p.add_argument("-o", "--output", type=Path, required=True, metavar="PNG")
    p.set_defaults(func=cmd_plot)

    p = sub.add_parser("compare", help="daily outputs against a flux-tower CSV file")
    _add_run_arguments(p)
    p.add_argument("tower", type=Path, help="daily tower CSV file")
    p.add_argument(
        "-o",
        "--output",
        type=Path,
        required=True,
        metavar="REPORT",
        help="writes REPORT.png and REPORT.txt",
    )
    p.add_argument(
        "--min-qc",
        type=float,
        default=0.5,
        metavar="Q",
        help="least quality fraction (0-1) of a tower day that is compared (default 0.5)",
    )
    p.set_defaults(func=cmd_compare)
    return parser


def main(argv=None):
    args = build_parser().parse_args(argv)
    try:
        args.func(args)
    except ZanToolsError as e:
        print(f"{PROG}: error: {e}", file=sys.stderr)
        return 1
    return 0
