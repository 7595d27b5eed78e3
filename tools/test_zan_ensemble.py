#!/usr/bin/env python3
"""Tests of zan_ensemble.py: the Latin hypercube property, reproducibility by seed, parameters
found by their EPC names, and the refusals of badly written parameters."""

import contextlib
import csv
import io
import os
import unittest

import zan_ensemble

HERE = os.path.dirname(os.path.abspath(__file__))
EPC = os.path.join(HERE, "..", "examples", "ch_lae", "beech.epc")


def table(*argv):
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        zan_ensemble.main(list(argv))
    return list(csv.reader(io.StringIO(out.getvalue())))


class Ensemble(unittest.TestCase):
    def test_every_stratum_of_every_parameter_is_used_once(self):
        n = 50
        rows = table("--ini", "a.ini", "--epc", EPC, "--members", str(n), "--seed", "7",
                     "--param", "avg_proj_sla=30:60", "--param", "52=0.003:0.007",
                     "--set", "ini:TIME_DEFINE:2=5", "--dir", "run")
        self.assertEqual(rows[0], ["id", "ini", "dir", "epc:48", "epc:52", "ini:TIME_DEFINE:2",
                                   "ini:OUTPUT_CONTROL:1"])
        self.assertEqual(len(rows), n + 1)
        self.assertEqual(rows[1][:3] + rows[1][5:], ["m01", "a.ini", "run", "5", "out/m01"])
        for col, (low, high) in ((3, (30, 60)), (4, (0.003, 0.007))):
            strata = sorted(int((float(r[col]) - low) / (high - low) * n) for r in rows[1:])
            self.assertEqual(strata, list(range(n)))

    def test_the_same_seed_gives_the_same_table_another_seed_another(self):
        args = ["--ini", "a.ini", "--members", "10", "--param", "46=0.5:0.7"]
        self.assertEqual(table(*args, "--seed", "3"), table(*args, "--seed", "3"))
        self.assertNotEqual(table(*args, "--seed", "3"), table(*args, "--seed", "4"))

    def test_names_come_from_the_comments_of_the_epc_lines(self):
        names = zan_ensemble.epc_line_names(EPC)
        self.assertEqual(names["SHCM_flag"], 8)
        self.assertEqual(names["avg_proj_sla"], 48)
        self.assertEqual(names["daily_mortality_turnover"], 20)

    def test_badly_written_parameters_are_refused(self):
        cases = [
            (["--param", "nosuch=1:2", "--epc", EPC], "no EPC line named 'nosuch'"),
            (["--param", "48=2:1"], "MIN must be below MAX"),
            (["--param", "48=1"], "is not NAME=MIN:MAX"),
            (["--param", "48=1:2", "--param", "avg_proj_sla=3:4", "--epc", EPC],
             "a line is given twice"),
            (["--param", "0=1:2"], "lines are counted from 1"),
        ]
        for extra, message in cases:
            with self.assertRaises(SystemExit) as e:
                table("--ini", "a.ini", "--members", "3", *extra)
            self.assertIn(message, str(e.exception))


if __name__ == "__main__":
    unittest.main()
