"""Fault tests: the whole program, headless, when its surroundings fail.

Usage: faults.py DRIVER MKDB SOURCE_DIR
A full disk, a read-only program folder, database files replaced while the program runs,
odd things in the cache folder (FIFOs, planted links, stale temporaries), several instances
on changing databases, a crafted database whose walk takes very long, and results of
exactly and more than 210000 entries.
Every run must end normally, show the lists a sound run shows, and leave no cache file
that is not a whole answer.
"""
import json
import os
import re
import struct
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
TABLES_BY_NUMBER = 59397
EXIT = 131


def build_program(folder, sources):
    subprocess.run([MKDB, "build", folder] + sources, check=True, capture_output=True)
    shutil.copy(WELCOME, os.path.join(folder, "welcome.htm"))


def write_source(path, lines):
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def run(folder, script, preexec=None, timeout=240, prefix=()):
    """Runs a whole script; returns the exit status and the answers."""
    lines = [l.strip() for l in script.strip().splitlines() if l.strip()]
    proc = subprocess.run(list(prefix) + [DRIVER, folder], input="\n".join(lines) + "\n",
                          capture_output=True, text=True, timeout=timeout, preexec_fn=preexec)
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


def probe_commands():
    return [l.strip() for l in PROBE.strip().splitlines()]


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


def rows(lst):
    return [(r["row"], r["data"], r["text"]) for r in lst["rows"]]


def summary(answers):
    """The parts of PROBE's answers that must not depend on the surroundings."""
    start, lst, entries, _, roots, root_entries, _, page, log, close = answers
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

    def check_replacement(self, in_place):
        folder = self.copy_demo("replaced-in-place" if in_place else "replaced")
        session = Session(folder)
        commands = probe_commands()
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

    def test_english_files_replaced_alone_discard_the_english_answers(self):
        folder = self.copy_demo("english-replaced")
        script = "start\nlayout us\ndump list\ndump entries\nclose"
        run(folder, script)  # answers the English list from the demo's English files
        other = self.other_databases()
        for name in ("english.db", "ensearch.db"):
            shutil.copy(os.path.join(other, name), os.path.join(folder, name + ".new"))
            os.replace(os.path.join(folder, name + ".new"), os.path.join(folder, name))
        # The same as a folder that never saw the old English files.
        fresh = os.path.join(self.tmp, "english-fresh")
        shutil.rmtree(fresh, ignore_errors=True)
        shutil.copytree(self.demo, fresh)
        for name in ("english.db", "ensearch.db"):
            shutil.copy(os.path.join(other, name), os.path.join(fresh, name))
        self.assertEqual(run(folder, script), run(fresh + "/", script))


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


class SpecialFiles(Fault):
    """FIFOs where the program expects regular files: nothing may block on them."""

    def test_a_database_that_is_a_fifo_fails_like_a_missing_one(self):
        script = "start\ndump log"
        for name in ("hebrew.db", "russian.db", "rusearch.db"):
            with self.subTest(name):
                missing = self.copy_demo("missing-" + name)
                os.remove(os.path.join(missing, name))
                fifo = self.copy_demo("fifo-" + name)
                os.remove(os.path.join(fifo, name))
                os.mkfifo(os.path.join(fifo, name))
                code, answers = run(fifo, script, timeout=60)
                self.assertEqual((code, answers), run(missing, script))
                self.assertEqual(answers[0], {"ok": True, "exit": -1})

    def test_a_stamp_or_answer_that_is_a_fifo_is_a_miss(self):
        for name in ("databases.stamp", "0000000000.cache"):
            with self.subTest(name):
                folder = self.copy_demo("fifo-" + name)
                run(folder, "start\nclose")
                path = os.path.join(folder, CACHE, name)
                os.remove(path)
                os.mkfifo(path)
                code, answers = run(folder, PROBE, timeout=60)
                self.assertEqual(code, 0)
                self.assertSound(answers)
                self.assertOnlyWholeAnswers(folder)


class PlantedLinks(Fault):
    """Links planted in the cache folder: nothing outside it is written or shown."""

    def victim(self, content):
        path = os.path.join(self.tmp, "victim")
        with open(path, "wb") as f:
            f.write(content)
        return path

    def test_a_link_at_the_temporary_name_is_not_written_through(self):
        folder = self.copy_demo("planted-temporary")
        run(folder, "start\nclose")
        cache = os.path.join(folder, CACHE)
        answer = os.path.join(cache, "0000000000.cache")
        os.remove(answer)
        content = b"someone else's file"
        victim = self.victim(content)
        session = Session(folder)
        os.symlink(victim, os.path.join(cache, f"0000000000.cache.{session.proc.pid}.tmp"))
        answers = [session(c) for c in probe_commands()]
        self.assertEqual(session.finish(), 0)
        self.assertSound(answers)
        with open(victim, "rb") as f:
            self.assertEqual(f.read(), content)
        self.assertFalse(os.path.islink(answer))
        self.assertEqual(os.path.getsize(answer), 4 * Fault.reference["count"])

    def test_an_answer_linked_to_another_file_is_a_miss(self):
        folder = self.copy_demo("linked-answer")
        run(folder, PROBE)
        cache = os.path.join(folder, CACHE)
        # Another list's whole answer: read through the link it would show as this list.
        with open(os.path.join(cache, "0100000000.cache"), "rb") as f:
            content = f.read()
        victim = self.victim(content)
        os.remove(os.path.join(cache, "0000000000.cache"))
        os.symlink(victim, os.path.join(cache, "0000000000.cache"))
        code, answers = run(folder, PROBE)
        self.assertEqual(code, 0)
        self.assertSound(answers)
        with open(victim, "rb") as f:
            self.assertEqual(f.read(), content)
        self.assertOnlyWholeAnswers(folder)


class Instances(Fault):
    """Several instances of the program while the databases are replaced."""

    def test_an_instance_on_replaced_databases_leaves_no_answer_for_the_new_ones(self):
        folder = self.copy_demo("three-instances")
        first = Session(folder)  # runs on the old databases throughout
        self.assertEqual(first("start"), {"ok": True})
        self.replace_all(folder, in_place=False)
        code, _ = run(folder, "start\nclose")  # the second purges and stamps the new ones
        self.assertEqual(code, 0)
        first("command 145")
        self.assertEqual(rows(first("dump list")), Fault.reference["rootRows"])
        self.assertEqual(first.finish(), 0)
        # The third shows what a program folder of only the new databases shows.
        fresh = os.path.join(self.tmp, "fresh-other")
        shutil.rmtree(fresh, ignore_errors=True)
        shutil.copytree(self.other_databases(), fresh)
        script = "start\ncommand 145\ndump list\ndump entries\nclose"
        self.assertEqual(run(folder, script), run(fresh + "/", script))


class CacheNames(Fault):
    def test_stale_temporaries_of_ours_go_at_start_up_and_nothing_else(self):
        folder = self.copy_demo("temporaries")
        run(folder, "start\nclose")
        cache = os.path.join(folder, CACHE)
        ours = ["0000000000.cache.4242.tmp", "0100000000.cache.Zq81Xa.tmp",
                "08FFFFFFFF0B.cache.Ab12cD.tmp", "databases.stamp.k3Lm9Q.tmp"]
        theirs = ["notes.tmp", "0000000000.cache.bak", "0000000000.cache..tmp",
                  "report.cache.12.tmp", "0000000000.cache.4242.tmp.keep", "databases.stamp.bak"]
        for name in ours + theirs:
            with open(os.path.join(cache, name), "wb") as f:
                f.write(b"\x10\x00\x00\x00" * 100)
        code, answers = run(folder, PROBE)
        self.assertEqual(code, 0)
        self.assertSound(answers)
        files = cache_files(folder)
        for name in ours:
            self.assertNotIn(name, files)
        for name in theirs:
            self.assertIn(name, files)

    def test_an_answer_for_the_largest_table_number_goes_with_its_databases(self):
        folder = self.copy_demo("largest-table")
        code, _ = run(folder, """
            start
            picker cancel
            command 152
            link #command_4294967295:1
            command 146
            close""")
        self.assertEqual(code, 0)
        self.assertIn("08FFFFFFFF0B.cache", cache_files(folder))
        self.replace_all(folder, in_place=False)
        code, _ = run(folder, "start\nclose")
        self.assertEqual(code, 0)
        self.assertEqual(set(cache_files(folder)), {"databases.stamp", "0000000000.cache"})


class DurableWrites(Fault):
    def test_every_file_reaches_the_disk_before_its_name_and_the_name_after(self):
        strace = shutil.which("strace")
        if strace is None:
            self.skipTest("no strace")
        folder = self.copy_demo("durable")
        trace = os.path.join(self.tmp, "durable.trace")
        code, _ = run(folder, "start\ncommand 145\nclose", prefix=[
            strace, "-f", "-qq", "-o", trace, "-e", "trace=fsync,fdatasync,rename,renameat,renameat2"])
        if code != 0 or not os.path.exists(trace):
            self.skipTest("strace cannot trace here")
        calls = {}  # thread -> its calls in order
        with open(trace) as f:
            for line in f:
                m = re.match(r"(\d+)\s+(\w+)\(", line)
                if m:
                    calls.setdefault(m.group(1), []).append(m.group(2))
        renames = 0
        for sequence in calls.values():
            for i, call in enumerate(sequence):
                if call.startswith("rename"):
                    renames += 1
                    self.assertIn(sequence[i - 1] if i > 0 else None, ("fsync", "fdatasync"))
                    self.assertIn(sequence[i + 1] if i + 1 < len(sequence) else None, ("fsync",))
        self.assertGreaterEqual(renames, 3)  # the stamp and two answers


def craft_slow_walk(folder, tmp):
    """A database whose table walk reads all 210000 records of one verb for each of its 7000
    table entries: they alternate between the verb's first two records, of two tables."""
    verbs, forms = 4, TABLE_SIZE // 4
    source = os.path.join(tmp, "slow.tsv")
    # Model forms only: the verb's records never enter a list, so no walk ends early.
    write_source(source, [f"V\t{v}\t{100 + f}\t{10001 + f % 2}\tא\tא"
                          for v in range(1, verbs + 1) for f in range(forms)] +
                 [f"V\t{v}\t0\t10003\tב\tב" for v in range(verbs + 1, 7001)])
    build_program(folder, [source])
    path = os.path.join(folder, "hebrew.db")
    with open(path, "rb") as f:
        data = bytearray(f.read())
    pool_size, n, verb_size, form_size, table_size, alpha_size = struct.unpack_from("<6I", data)
    table_at = 24 + verb_size + form_size
    pool_at = table_at + table_size + alpha_size
    key = bytes(((i + 1) * 0x5B) & 0xFF for i in range(256))
    pool = bytearray(b ^ key[i % 256] for i, b in enumerate(data[pool_at:pool_at + pool_size]))
    # The four verbs become one: in the pool and in the verb index.
    position, lengths = 0, []
    while position < pool_size:
        length, = struct.unpack_from("<H", pool, position)
        if struct.unpack_from("<I", pool, position + 6)[0] <= verbs:
            struct.pack_into("<I", pool, position + 6, 1)
        lengths.append(length)
        position += length
    for k in range(n):
        if struct.unpack_from("<I", data, 24 + 8 * k)[0] <= verbs:
            struct.pack_into("<I", data, 24 + 8 * k, 1)
    for i in range(table_size // 8):
        struct.pack_into("<II", data, table_at + 8 * i, 10001 + i % 2, 0 if i % 2 == 0 else lengths[0])
    data[pool_at:pool_at + pool_size] = bytes(b ^ key[i % 256] for i, b in enumerate(pool))
    with open(path, "wb") as f:
        f.write(data)


class LongWalk(Fault):
    """A walk that would run for very long: closing stops it, and keeps nothing of it."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.slow = os.path.join(cls.tmp, "slow")
        craft_slow_walk(cls.slow, cls.tmp)

    def test_close_and_exit_abandon_the_walk_and_keep_no_answer(self):
        for ending in ("close", f"command {EXIT}"):
            with self.subTest(ending):
                shutil.rmtree(os.path.join(self.slow, CACHE), ignore_errors=True)
                code, answers = run(self.slow + "/", f"""
                    start
                    & command {TABLES_BY_NUMBER}
                    dump entries
                    {ending}""", timeout=120)
                self.assertEqual(code, 0)
                # The table is being written: the dump says so rather than read it.
                self.assertFalse(answers[2]["ok"])
                self.assertIn("search is running", answers[2]["error"])
                self.assertEqual(set(cache_files(self.slow)),
                                 {"databases.stamp", "0000000000.cache"})


if __name__ == "__main__":
    unittest.main(verbosity=2)
