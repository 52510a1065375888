"""Fault tests: the whole program, headless, when its surroundings fail.

Usage: faults.py DRIVER MKDB SOURCE_DIR
A full disk, a read-only program folder, database files replaced while the program runs,
odd things in the cache folder, and results of exactly and more than 210000 entries.
Every run must end normally, show the lists a sound run shows, and leave no cache file
that is not a whole answer.
"""
import json
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

DRIVER, MKDB, SOURCE = sys.argv[1:4]
del sys.argv[1:4]
DEMO_SOURCE = os.path.join(SOURCE, "data", "demo.tsv")
WELCOME = os.path.join(SOURCE, "share", "welcome.htm")
CACHE = "query cache"
TABLE_SIZE = 210000
NOBODY = 65534


def build_program(folder, sources):
    subprocess.run([MKDB, "build", folder] + sources, check=True, capture_output=True)
    shutil.copy(WELCOME, os.path.join(folder, "welcome.htm"))


def write_source(path, lines):
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def run(folder, script, preexec=None):
    """Runs a whole script; returns the exit status and the answers."""
    lines = [l.strip() for l in script.strip().splitlines() if l.strip()]
    proc = subprocess.run([DRIVER, folder], input="\n".join(lines) + "\n", capture_output=True,
                          text=True, timeout=240, preexec_fn=preexec)
    answers = [json.loads(l) for l in proc.stdout.splitlines()]
    if len(answers) != len(lines):
        raise AssertionError(f"{len(answers)} answers to {len(lines)} commands "
                             f"(status {proc.returncode}): {proc.stderr[-2000:]}")
    return proc.returncode, answers


class Session:
    """One driver run, command by command, so that files can change between commands."""

    def __init__(self, folder):
        self.proc = subprocess.Popen([DRIVER, folder], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True)

    def __call__(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise AssertionError(f"no answer to {command!r}")
        return json.loads(line)

    def finish(self):
        self.proc.stdin.close()
        status = self.proc.wait(timeout=60)
        self.proc.stdout.close()
        return status


def cache_files(folder):
    """Name -> size of the files in the cache folder (directories left out)."""
    path = os.path.join(folder, CACHE)
    if not os.path.isdir(path):
        return {}
    return {n: os.path.getsize(os.path.join(path, n)) for n in os.listdir(path)
            if os.path.isfile(os.path.join(path, n))}


def limit_file_size(limit):
    """A child whose writes stop at `limit` bytes a file, as on a full disk."""
    def apply():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
    return apply


def as_nobody():
    os.setgroups([])
    os.setgid(NOBODY)
    os.setuid(NOBODY)


# What a sound run shows: the list after start-up and after the roots filter, and a page.
PROBE = """
    start
    dump list
    dump entries
    command 145
    dump list
    dump entries
    key list Down
    dump page
    dump log
    close
"""


def summary(answers):
    """The parts of PROBE's answers that must not depend on the surroundings."""
    start, lst, entries, _, roots, root_entries, _, page, log, close = answers
    rows = lambda l: [(r["row"], r["data"], r["text"]) for r in l["rows"]]
    return {
        "start": start, "close": close, "messageBoxes": log["messageBoxes"],
        "count": lst["count"], "rows": rows(lst), "entries": entries["entries"],
        "rootCount": roots["count"], "rootRows": rows(roots), "rootEntries": root_entries["entries"],
        "page": page["html"],
    }


class Fault(unittest.TestCase):
    reference = None

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="quilmora-faults-")
        os.chmod(cls.tmp, 0o755)
        cls.demo = os.path.join(cls.tmp, "demo")
        build_program(cls.demo, [DEMO_SOURCE])
        if Fault.reference is None:
            folder = cls.copy_demo(cls, "reference")
            code, answers = run(folder, PROBE)
            Fault.reference = summary(answers)
            assert code == 0 and Fault.reference["count"] * 4 > 512, Fault.reference["count"]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def copy_demo(self, name):
        folder = os.path.join(self.tmp, name)
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(self.demo, folder)
        return folder + "/"

    def assertSound(self, answers):
        self.assertEqual(summary(answers), Fault.reference)

    def assertOnlyWholeAnswers(self, folder):
        ref = Fault.reference
        whole = {"0000000000.cache": 4 * ref["count"], "0100000000.cache": 4 * ref["rootCount"]}
        for name, size in cache_files(folder).items():
            self.assertFalse(name.endswith(".tmp"), name)
            if name in whole:
                self.assertEqual(size, whole[name], name)


class FullDisk(Fault):
    def test_writes_cut_at_512_bytes_leave_no_part_of_an_answer(self):
        folder = self.copy_demo("limit")
        code, answers = run(folder, PROBE, preexec=limit_file_size(512))
        self.assertEqual(code, 0)
        self.assertSound(answers)
        files = cache_files(folder)
        # The all-forms answer does not fit and is not there at all; the roots answer fits.
        self.assertNotIn("0000000000.cache", files)
        self.assertEqual(files.get("0100000000.cache"), 4 * Fault.reference["rootCount"])
        self.assertOnlyWholeAnswers(folder)
        # Without the limit the missing answer is built again and kept.
        code, answers = run(folder, PROBE)
        self.assertSound(answers)
        self.assertEqual(cache_files(folder)["0000000000.cache"], 4 * Fault.reference["count"])

    def test_a_full_file_system(self):
        if os.geteuid() != 0:
            self.skipTest("mounting a small file system needs root")
        mount = os.path.join(self.tmp, "tiny")
        os.makedirs(mount, exist_ok=True)
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=256k", "tmpfs", mount],
                          capture_output=True).returncode != 0:
            self.skipTest("cannot mount a tmpfs here")
        try:
            folder = os.path.join(mount, "program")
            shutil.copytree(self.demo, folder)
            os.makedirs(os.path.join(folder, CACHE))
            # Fill the disk but one block: the stamp fits, the answers do not.
            st = os.statvfs(mount)
            with open(os.path.join(mount, "filler"), "wb") as f:
                f.write(b"\0" * ((st.f_bavail - 1) * st.f_bsize))
            code, answers = run(folder + "/", PROBE)
            self.assertEqual(code, 0)
            self.assertSound(answers)
            self.assertNotIn("0000000000.cache", cache_files(folder))
            self.assertOnlyWholeAnswers(folder)
        finally:
            subprocess.run(["umount", mount], check=True)


class ReadOnlyFolder(Fault):
    def run_read_only(self, folder):
        if os.geteuid() == 0:
            # Root writes anywhere: the program runs as nobody, for whom the folder is
            # read-only.
            try:
                return run(folder, PROBE, preexec=as_nobody)
            except PermissionError:
                self.skipTest("nobody cannot reach the driver from here")
        os.chmod(folder, 0o555)
        try:
            return run(folder, PROBE)
        finally:
            os.chmod(folder, 0o755)

    def test_no_cache_folder_can_be_made(self):
        folder = self.copy_demo("readonly")
        code, answers = self.run_read_only(folder)
        self.assertEqual(code, 0)
        self.assertSound(answers)
        self.assertFalse(os.path.exists(os.path.join(folder, CACHE)))

    def test_a_cache_folder_that_cannot_be_written(self):
        folder = self.copy_demo("readonly-cache")
        run(folder, "start\nclose")  # the stamp and the all-forms answer
        before = cache_files(folder)
        self.assertIn("0000000000.cache", before)
        os.chmod(os.path.join(folder, CACHE), 0o555)
        try:
            code, answers = self.run_read_only(folder)
        finally:
            os.chmod(os.path.join(folder, CACHE), 0o755)
        self.assertEqual(code, 0)
        self.assertSound(answers)
        self.assertEqual(cache_files(folder), before)


class DatabaseReplaced(Fault):
    """The program reads each database once: files changed under it change nothing."""

    def other_databases(self):
        other = os.path.join(self.tmp, "other")
        if not os.path.isdir(other):
            source = os.path.join(self.tmp, "other.tsv")
            write_source(source, [
                "V\t1\t0\t10001\tאבג\tאבג", "V\t1\t4\t10001\tדהו\tדהו", "V\t1\t99\t10001\tא-ב-ג\tאבג",
                "G\t3\t0\t0\tслово", "G\t3\t1\t1\tслово\tאבג", "S\t3001\t0\t0\tслово",
            ])
            build_program(other, [source])
        return other

    def replace_all(self, folder, in_place):
        other = self.other_databases()
        for name in ("hebrew.db", "russian.db", "rusearch.db"):
            with open(os.path.join(other, name), "rb") as f:
                data = f.read()
            target = os.path.join(folder, name)
            if in_place:
                # Same file, new bytes: an open handle sees them.
                with open(target, "r+b") as f:
                    f.truncate(0)
                    f.write(data)
            else:
                with open(target + ".new", "wb") as f:
                    f.write(data)
                os.replace(target + ".new", target)

    def check_replacement(self, in_place):
        folder = self.copy_demo("replaced-in-place" if in_place else "replaced")
        session = Session(folder)
        commands = [l.strip() for l in PROBE.strip().splitlines()]
        answers = [session(commands[0])]
        self.replace_all(folder, in_place)
        answers += [session(c) for c in commands[1:]]
        self.assertEqual(session.finish(), 0)
        self.assertSound(answers)
        # The next start reads the new files, and no answer cached for the old ones is shown.
        code, (start, lst, close) = run(folder, "start\ndump list\nclose")
        self.assertEqual((code, start), (0, {"ok": True}))
        self.assertEqual([r["text"] for r in lst["rows"]], ["אבג", "דהו"])

    def test_files_rewritten_in_place(self):
        self.check_replacement(in_place=True)

    def test_files_renamed_over(self):
        self.check_replacement(in_place=False)


class CacheFolderContents(Fault):
    def test_unrelated_files_and_directories_with_cache_names(self):
        folder = self.copy_demo("odd-cache")
        cache = os.path.join(folder, CACHE)
        for name in ("0000000000.cache", "0100000000.cache.1.tmp"):
            os.makedirs(os.path.join(cache, name))
        keep = {
            os.path.join(cache, "0000000000.cache", "keep.txt"): b"inside a directory",
            os.path.join(cache, "0100000000.cache.1.tmp", "keep.txt"): b"inside another",
            os.path.join(cache, "notes.txt"): b"the user's notes",
            os.path.join(cache, "0100000000.cache.bak"): b"a copy",
        }
        for path, content in keep.items():
            with open(path, "wb") as f:
                f.write(content)
        for _ in range(2):
            code, answers = run(folder, PROBE)
            self.assertEqual(code, 0)
            self.assertSound(answers)
            for path, content in keep.items():
                with open(path, "rb") as f:
                    self.assertEqual(f.read(), content, path)
            self.assertOnlyWholeAnswers(folder)

    def test_a_directory_where_a_trusted_answer_would_be(self):
        folder = self.copy_demo("dir-answer")
        run(folder, "start\nclose")
        answer = os.path.join(folder, CACHE, "0000000000.cache")
        os.remove(answer)
        os.makedirs(answer)
        code, answers = run(folder, PROBE)
        self.assertEqual(code, 0)
        self.assertSound(answers)
        self.assertTrue(os.path.isdir(answer))
        self.assertOnlyWholeAnswers(folder)

    def test_a_file_named_like_the_cache_folder(self):
        folder = self.copy_demo("file-folder")
        with open(os.path.join(folder, CACHE), "wb") as f:
            f.write(b"not a folder")
        code, answers = run(folder, PROBE)
        self.assertEqual(code, 0)
        self.assertSound(answers)
        with open(os.path.join(folder, CACHE), "rb") as f:
            self.assertEqual(f.read(), b"not a folder")

    def test_an_answer_larger_than_the_table(self):
        folder = self.copy_demo("oversized")
        run(folder, "start\nclose")
        with open(os.path.join(folder, CACHE, "0000000000.cache"), "wb") as f:
            f.write(b"\x10\x00\x00\x00" * (TABLE_SIZE + 5))
        code, answers = run(folder, PROBE)
        self.assertEqual(code, 0)
        self.assertSound(answers)
        self.assertOnlyWholeAnswers(folder)


class Capacity(Fault):
    """A walk stops at 210000 entries, however many records would match."""

    def check(self, records):
        folder = os.path.join(self.tmp, f"capacity-{records}")
        source = os.path.join(self.tmp, f"capacity-{records}.tsv")
        # 90 forms a verb, list words in alphabetical order of their numbers.
        write_source(source, [f"V\t{i // 90 + 1}\t{i % 90}\t10001\tא\tw{i:06d}"
                              for i in range(records)])
        build_program(folder, [source])
        for _ in range(2):  # built, then read back from the cache
            code, (start, lst, _, last, close) = run(folder + "/", """
                start
                dump list
                key list End
                dump list
                close""")
            self.assertEqual((code, start, close), (0, {"ok": True}, {"ok": True, "exit": 0}))
            self.assertEqual((lst["count"], lst["max"]), (TABLE_SIZE, TABLE_SIZE - 1))
            self.assertEqual(last["top"], TABLE_SIZE - last["page"])
            self.assertEqual(last["rows"][-1]["text"], f"w{TABLE_SIZE - 1:06d}")
            self.assertEqual(cache_files(folder)["0000000000.cache"], 4 * TABLE_SIZE)

    def test_exactly_210000_matching_records(self):
        self.check(TABLE_SIZE)

    def test_more_matching_records_than_the_table_holds(self):
        self.check(TABLE_SIZE + 1234)

    def test_more_russian_words_than_the_table_holds(self):
        folder = os.path.join(self.tmp, "capacity-russian")
        source = os.path.join(self.tmp, "capacity-russian.tsv")
        write_source(source, ["V\t1\t0\t10001\tא\tא"] +
                     [f"S\t{1000 + i}\t0\t0\tслово{i:06d}" for i in range(TABLE_SIZE + 7)])
        build_program(folder, [source])
        code, (start, _, lst, _, last, close) = run(folder + "/", """
            start
            layout ru
            dump list
            key list End
            dump list
            close""")
        self.assertEqual((code, start, close), (0, {"ok": True}, {"ok": True, "exit": 0}))
        self.assertEqual(lst["count"], TABLE_SIZE)
        self.assertEqual(last["rows"][-1]["text"], f"слово{TABLE_SIZE - 1:06d}")
        self.assertEqual(cache_files(folder)["0900000000.cache"], 4 * TABLE_SIZE)


if __name__ == "__main__":
    unittest.main(verbosity=2)
