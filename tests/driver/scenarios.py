"""Scenario tests: the whole program, headless, driven by quilmora-driver scripts.

Usage: scenarios.py DRIVER MKDB DEMO_PROGRAM_DIR
Each test copies the demo program folder, runs a script and checks the JSON answers.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

DRIVER, MKDB, DEMO = sys.argv[1:4]


def run(script, program_dir):
    lines = [l for l in script.strip().splitlines()]
    proc = subprocess.run([DRIVER, program_dir], input="\n".join(lines) + "\n",
                          capture_output=True, text=True, timeout=120)
    answers = [json.loads(l) for l in proc.stdout.splitlines()]
    return proc.returncode, answers


def demo_records():
    out = subprocess.run([MKDB, "dump", DEMO], capture_output=True, text=True, check=True).stdout
    records = [json.loads(l) for l in out.splitlines()]
    return [r for r in records if r["file"] == "hebrew.db"]


class Scenario(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="quilmora-scenario-")
        self.dir = os.path.join(self.tmp, "program")
        shutil.copytree(DEMO, self.dir, ignore=shutil.ignore_patterns("query cache"))

    def tearDown(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def drive(self, script):
        code, answers = run(script, self.dir)
        commands = [l for l in script.strip().splitlines() if l.strip() and not l.startswith("#")]
        self.assertEqual(len(answers), len(commands), answers)
        return code, answers


class StartUp(Scenario):
    def test_default_list_status_and_state(self):
        code, (start, status, lst, state, close) = self.drive("""
            start
            dump status
            dump list
            dump state
            close""")
        self.assertEqual(start, {"ok": True})
        self.assertEqual(status["text"], "[ALL FORMS] [ALPHABETICAL]")
        listable = [r for r in demo_records() if r["form"] < 98 and r["second"] not in ("", "-")]
        self.assertEqual(lst["count"], len(listable))
        self.assertEqual(lst["top"], 0)
        self.assertEqual(lst["selected"], 0)  # the first entry's page is shown
        self.assertEqual(len(lst["rows"]), min(lst["page"], lst["count"]))
        self.assertTrue(all(r["align"] == "right" and r["rtl"] for r in lst["rows"]))
        self.assertEqual(state["inputMode"], 0)
        self.assertEqual(state["uiLanguage"], 1)
        self.assertEqual(state["filterForm"], 11)
        self.assertEqual(state["keyboardLayout"], "0x040D040D")
        self.assertFalse(state["busy"])
        self.assertEqual(state["focus"], "search")
        self.assertEqual(close, {"ok": True, "exit": 0})
        self.assertEqual(code, 0)

    def test_the_default_query_is_cached(self):
        _, (_, cache, _) = self.drive("start\ndump cache\nclose")
        self.assertIn("0000000000.cache", [f["name"] for f in cache["files"]])

    def test_a_missing_database_ends_the_program(self):
        for name in ("hebrew.db", "russian.db", "rusearch.db"):
            with self.subTest(name=name):
                shutil.rmtree(self.dir)
                shutil.copytree(DEMO, self.dir)
                os.remove(os.path.join(self.dir, name))
                code, (start, log) = self.drive("start\ndump log")
                self.assertEqual(start, {"ok": True, "exit": -1})
                self.assertEqual(log["messageBoxes"],
                                 [{"text": "Unable to open one of program database files!",
                                   "caption": "Dravon"}])
                self.assertEqual(code, 255)


class Driving(Scenario):
    def test_unknown_commands_answer_an_error_and_go_on(self):
        _, answers = self.drive("start\nfrobnicate 3\nkey nowhere Up\ndump status\nclose")
        self.assertFalse(answers[1]["ok"])
        self.assertFalse(answers[2]["ok"])
        self.assertTrue(answers[3]["ok"])

    def test_down_keys_move_the_selection_then_the_entries(self):
        _, answers = self.drive("start\ndump list\n" + "key list Down\n" * 25 + "dump list\nclose")
        before, after = answers[1], answers[-2]
        page = before["page"]
        if before["count"] <= page:
            self.skipTest("demo list shorter than a page")
        self.assertEqual(after["selected"], page - 1)
        self.assertEqual(after["top"], 25 - (page - 1))

    def test_a_running_query_drops_commands_and_close_waits(self):
        _, answers = self.drive("""
            start
            & command 145
            dump state
            command 146
            dump status
            close""")
        self.assertTrue(answers[2]["busy"])
        self.assertEqual(answers[4]["text"], "[ROOT] [ALPHABETICAL]")
        self.assertEqual(answers[5], {"ok": True, "exit": 0})


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
