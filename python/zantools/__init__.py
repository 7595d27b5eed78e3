"""Qarn Xelu toolkit: the binary outputs of a pointzan run as named tables, their export to
CSV and NetCDF, a one-page overview plot and a check against daily flux-tower data."""

__version__ = "0.1.0"


class ZanToolsError(Exception):
    """A problem with the user's input (INI file, output files, tower file) worth one clear
    message; the command line prints it and exits with status 1."""


from .reader import read_run  # noqa: E402  (the reader raises ZanToolsError)
__all__ = ["ZanToolsError", "__version__", "read_run"]
