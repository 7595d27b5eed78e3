"""Figures of the toolkit: matplotlib without a display, and writing a figure as PNG."""

from . import ZanToolsError


def pyplot():
    """matplotlib's pyplot drawing off screen; imported on first use, so that reading and
    exporting runs never need matplotlib."""
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    return plt


def save_png(fig, path):
    """Writes `fig` to `path` and closes it, whether or not the writing succeeds."""
    try:
        fig.savefig(path, dpi=100)
    except OSError as e:
        raise ZanToolsError(f"cannot write {path}: {e.strerror}") from e
    finally:
        pyplot().close(fig)
