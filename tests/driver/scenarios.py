"""Scenario tests: the whole program, headless, driven by quilmora-driver scripts.

Usage: scenarios.py DRIVER MKDB DEMO_PROGRAM_DIR
Each test copies the demo program folder, runs a script and checks the JSON answers.
"""
import json
import re
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

DRIVER, MKDB, DEMO = sys.argv[1:4]
SHARE_IMG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "share", "img")


def run(script, program_dir, env=None):
    lines = [l for l in script.strip().splitlines()]
    proc = subprocess.run([DRIVER, program_dir], input="\n".join(lines) + "\n",
                          capture_output=True, text=True, timeout=120, env=env)
    answers = [json.loads(l) for l in proc.stdout.splitlines()]
    run.stderr = proc.stderr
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

    def assertContains(self, needle, html):
        if needle not in html:
            self.fail(f"{needle!r} not in the page ({len(html)} bytes)")

    def drive(self, script, env=None):
        code, answers = run(script, self.dir, env)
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


# A small dictionary of its own: four verbs of one root in binyans 1, 3, 5 and 7, and a
# Russian word translated by all four.
FIXTURE = """
V\t1\t0\t10001\tלִכְתֹּב\tלכתוב
V\t1\t4\t10001\tכָּתַב\tכתב
V\t1\t21\t10001\tכּוֹתֵב\tכותב
V\t1\t22\t10001\tכּוֹתֶבֶת\tכותבת
V\t1\t98\t10001\t000\t000
V\t1\t99\t10001\tכ-ת-ב\tכתב
V\t1\t100\t10001\tכָּתַב\t-\tписать
V\t2\t0\t30001\tלְכַתֵּב\tלכתב
V\t2\t4\t30001\tכִּתֵּב\tכיתב
V\t2\t22\t30001\tמְכַתֶּבֶת\tמכתבת
V\t2\t98\t30001\t0י00\t0י00
V\t2\t99\t30001\tכ-ת-ב\tכתב
V\t3\t0\t50001\tלְהַכְתִּיב\tלהכתיב
V\t3\t4\t50001\tהִכְתִּיב\tהכתיב
V\t3\t98\t50001\tה00י0\tה00י0
V\t3\t99\t50001\tכ-ת-ב\tכתב
V\t4\t0\t70001\tלְהִתְכַּתֵּב\tלהתכתב
V\t4\t4\t70001\tהִתְכַּתֵּב\tהתכתב
V\t4\t98\t70001\tהת0000\tהת000
V\t4\t99\t70001\tכ-ת-ב\tכתב
G\t1\t0\t0\tписать
G\t1\t1\t1\tписать\tלִכְתֹּב
G\t1\t2\t1\tписать\tלְכַתֵּב
G\t1\t3\t1\tписать\tלְהַכְתִּיב
G\t1\t4\t1\tписать\tלְהִתְכַּתֵּב
S\t1001\t0\t0\tписать
"""


def refs(text):
    """A Hebrew or Russian text as the page writes it: decimal character references."""
    return "".join(c if ord(c) < 0x80 else f"&#{ord(c)};" for c in text)


class PageScenario(Scenario):
    def setUp(self):
        super().setUp()
        shutil.rmtree(self.dir)
        os.makedirs(self.dir)
        source = os.path.join(self.tmp, "fixture.tsv")
        with open(source, "w", encoding="utf-8") as f:
            f.write(FIXTURE.strip() + "\n")
        subprocess.run([MKDB, "build", self.dir, source], check=True, capture_output=True)
        shutil.copy(os.path.join(DEMO, "welcome.htm"), self.dir)

    def page(self, script):
        _, answers = self.drive(script + "\ndump page\nclose")
        return answers[-2]["html"]


class PageLinks(PageScenario):
    def test_binyan_link_shows_the_same_form_in_the_other_binyan(self):
        # כותבת (binyan 1, form 22) is the first entry; its panel links to binyan 3.
        _, answers = self.drive("""
            start
            type כותבת
            dump page
            link #command_30001:2
            dump page
            dump state
            close""")
        first, linked, state = answers[2]["html"], answers[4]["html"], answers[5]
        self.assertContains('<a href="#command_30001:2"><span class="gray">', first)
        self.assertTrue(answers[3]["cancelled"])
        self.assertContains(refs("מְכַתֶּבֶת"), linked)
        self.assertEqual(state["currentTable"], 30001)
        self.assertEqual(state["currentBinyan"], 3)
        self.assertTrue(re.search( r"bgcolor='#ffd988'[^>]*><span[^>]*>" + refs("מְכַתֶּבֶת"), linked), "form 22 cell not highlighted")

    def test_binyan_link_to_a_missing_root_does_nothing(self):
        _, answers = self.drive("start\ndump page\nlink #command_30001:1\ndump page\nclose")
        self.assertTrue(answers[2]["cancelled"])
        self.assertEqual(answers[1]["shown"], answers[3]["shown"])

    def test_links_during_a_search_are_cancelled_and_do_nothing(self):
        _, answers = self.drive("""
            start
            dump page
            & command 145
            link #command_30001:2
            settle
            dump state
            close""")
        self.assertTrue(answers[3]["cancelled"])
        self.assertEqual(answers[5]["currentTable"], 10001)

    def test_other_addresses_are_not_cancelled(self):
        _, answers = self.drive("start\nlink https://example.org/x.htm\nclose")
        self.assertFalse(answers[1]["cancelled"])

    def test_a_start_page_folder_named_command_triggers_nothing(self):
        nested = os.path.join(self.tmp, "command", "reloadtab_1:2")
        shutil.move(self.dir, nested)
        self.dir = nested
        _, answers = self.drive("start\ndump page\nlink other.htm\nclose")
        self.assertGreater(answers[1]["shown"], 0)
        self.assertFalse(answers[2]["cancelled"])


class RowLinks(PageScenario):
    def test_row_link_shows_the_rows_verb_recolours_and_restores_the_scroll(self):
        _, answers = self.drive("""
            start
            command 174
            dump page
            link #reloadtab_3:2:37
            dump page
            dump state
            time 10
            dump log
            close""")
        word, chosen, state, log = answers[2]["html"], answers[4]["html"], answers[5], answers[7]
        for n, shade in enumerate(["ffd988", "fdfcfd", "f7f7f9", "fdfcfd"]):
            self.assertContains(f'bgcolor=#{shade} id="tab_{n}"', word)
        for n, shade in enumerate(["f7f7f9", "fdfcfd", "ffd988", "fdfcfd"]):
            self.assertContains(f'bgcolor=#{shade} id="tab_{n}"', chosen)
        self.assertContains(refs("הִכְתִּיב"), chosen)
        self.assertTrue(state["savedRowLink"].endswith("#reloadtab_3:2:37"))
        self.assertEqual(state["savedScrollTop"], "37")
        self.assertIn("document.all['scrl_id'].scrollTop='37';", log["scripts"])

    def test_row_zero_forgets_the_saved_row_and_a_font_change_replays_it(self):
        _, answers = self.drive("""
            start
            command 174
            link #reloadtab_3:2:5
            command 138
            dump page
            link #reloadtab_1:0:0
            dump state
            close""")
        replayed, state = answers[4]["html"], answers[6]
        self.assertContains('bgcolor=#ffd988 id="tab_2"', replayed)  # replayed after the rebuild
        self.assertContains('class="tm small"', replayed)
        self.assertEqual(state["savedRowLink"], "")


class NoResults(PageScenario):
    def test_an_empty_list_shows_the_no_results_page_in_each_language(self):
        expected = {
            "142": "No items found by your request",
            "143": refs("По вашему запросу"),
            "144": "<span class=\"ar small\">No items found by your request</span>",
        }
        for command, text in expected.items():
            with self.subTest(language=command):
                # A binyan link sets the current binyan even when its verb is missing;
                # binyan 6 has no verbs, so its verb list is empty.
                page = self.page(f"start\ncommand {command}\nlink #command_60001:9\ncommand 164")
                self.assertContains(text, page)


class English(Scenario):
    """The English side: input mode, word pages, translations, every interface language."""

    def test_english_mode_by_the_latin_layout_and_by_the_menu(self):
        for how in ("focus search\nlayout us", "menu 1001"):
            with self.subTest(how=how):
                _, a = self.drive(f"start\n{how}\ndump state\ndump status\ndump list\n"
                                  "dump menu\nclose")
                state, status, lst, menu = a[-5:-1]
                self.assertEqual(state["inputMode"], 2)
                self.assertEqual(state["keyboardLayout"], "0x04090409")
                self.assertFalse(state["searchRtl"])
                self.assertEqual(status["text"], "[ALL FORMS]")
                texts = [r["text"] for r in lst["rows"]]
                self.assertEqual(texts[:3], ["address", "addressed", "addresses"])
                self.assertEqual(texts, sorted(texts, key=str.lower))
                self.assertTrue(all(r["align"] == "left" and not r["rtl"] for r in lst["rows"]))
                checked = {i["id"]: i["checked"] for i in menu["items"]}
                enabled = {i["id"]: i["enabled"] for i in menu["items"]}
                self.assertTrue(checked[1001])
                self.assertFalse(checked[134] or checked[174])
                self.assertFalse(enabled[145] or enabled[149] or enabled[172])
                self.assertTrue(enabled[146])

    def test_typing_locates_the_word_and_its_page_lists_the_hebrew_verbs(self):
        _, a = self.drive("""
            start
            menu 1001
            type write
            dump list
            dump page
            type wrote
            dump list
            dump page
            link #reloadtab_1:0:0
            close""")
        found, page = a[3], a[4]["html"]
        self.assertEqual(found["rows"][found["selected"]]["text"], "write")
        self.assertIn("<b><i>write</i></b>", page)           # the word heads the panel
        self.assertContains("#reloadtab_1:0", page)           # a row links to its verb
        self.assertContains(refs("לִכְתּוֹב"), page)
        self.assertContains("<b>to write</b>", page)
        self.assertContains(refs("כָּתַבְתִּי"), page)         # the verb's conjugation
        past, past_page = a[6], a[7]["html"]
        self.assertEqual(past["rows"][past["selected"]]["text"], "wrote")
        # "wrote" stands for the past: its page highlights the past 3ms cell.
        self.assertRegex(past_page, r"bgcolor='#ffd988'><span class=\"ar small\">"
                         + re.escape(refs("כָּתַב")) + "<")
        self.assertTrue(a[8]["cancelled"])

    def test_english_translations_on_the_verb_page_and_back(self):
        _, a = self.drive("""
            start
            type לכתוב
            dump page
            command 1003
            dump page
            dump state
            dump menu
            command 1002
            dump page
            dump state
            close""")
        russian, english, back = a[2]["html"], a[4]["html"], a[8]["html"]
        self.assertContains(refs("писать"), russian)
        self.assertNotIn(refs("писать"), english)
        for sense in ("to write", "to compose"):
            self.assertContains(f"<div align=left dir=ltr>{sense}</div>", english)
        self.assertEqual(a[5]["translationLanguage"], "en")
        checked = {i["id"]: i["checked"] for i in a[6]["items"]}
        self.assertTrue(checked[1003])
        self.assertFalse(checked[1002])
        self.assertEqual(back, russian)  # byte for byte the page it was
        self.assertEqual(a[9]["translationLanguage"], "ru")

    def test_every_interface_language_can_be_chosen_on_a_c_locale(self):
        env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        _, a = self.drive("""
            start
            dump state
            menu 143
            dump state
            menu 144
            dump state
            menu 142
            dump state
            close""", env)
        self.assertEqual([a[i]["uiLanguage"] for i in (1, 3, 5, 7)], [1, 2, 3, 1])
        self.assertTrue(all(a[i]["ok"] for i in (2, 4, 6)), a)

    def test_a_missing_english_file_turns_english_input_off_with_a_message(self):
        os.remove(os.path.join(self.dir, "ensearch.db"))
        _, a = self.drive("""
            start
            menu 1001
            dump state
            dump log
            focus search
            layout us
            dump state
            close""")
        self.assertEqual(a[0], {"ok": True})
        self.assertEqual(a[2]["inputMode"], 0)
        boxes = a[3]["messageBoxes"]
        self.assertEqual(len(boxes), 1)
        self.assertIn("English search is not available", boxes[0]["text"])
        self.assertIn("ensearch.db", run.stderr)
        self.assertEqual(a[6]["inputMode"], 1)  # the Latin layout is passed over, as before


class Settings(Scenario):
    """Settings that last, through QUILMORA_CONFIG_DIR only."""

    def env(self, config):
        env = dict(os.environ, HOME=os.path.join(self.tmp, "home"))
        env.pop("XDG_CONFIG_HOME", None)
        env.pop("QUILMORA_CONFIG_DIR", None)
        if config:
            env["QUILMORA_CONFIG_DIR"] = config
        return env

    def state_after_restart(self, env):
        _, a = self.drive("start\ndump state\ndump list\nclose", env)
        return a[1], a[2]

    def test_settings_survive_a_restart(self):
        config = os.path.join(self.tmp, "config")
        env = self.env(config)
        self.drive("""
            start
            command 143
            command 138
            command 175
            command 1003
            command 1004
            command 32773
            command 1001
            close""", env)
        with open(os.path.join(config, "settings.ini"), encoding="utf-8") as f:
            self.assertIn("[Settings]", f.read())
        state, lst = self.state_after_restart(env)
        self.assertEqual((state["uiLanguage"], state["inputMode"], state["fontClass"],
                          state["leftAligned"], state["big"], state["translationLanguage"],
                          state["transcription"]),
                         (2, 2, "tm", True, True, "en", True))
        self.assertEqual(state["listFont"]["height"], 26)  # the list follows the zoom
        self.assertEqual(lst["rows"][0]["text"], "address")

    def test_only_a_changed_setting_is_written(self):
        config = os.path.join(self.tmp, "config")
        path = os.path.join(config, "settings.ini")
        env = self.env(config)
        self.drive("start\ncommand 157\ncommand 137\nclose", env)  # nothing changes
        self.assertFalse(os.path.exists(path))
        self.drive("start\ncommand 1003\nclose", env)
        with open(path, encoding="utf-8") as f:
            self.assertEqual(f.read(), "[Settings]\ntranslationLanguage=en\n")

    def test_without_the_config_folder_nothing_is_read_or_written(self):
        config = os.path.join(self.tmp, "config")
        os.makedirs(config)
        with open(os.path.join(config, "settings.ini"), "w") as f:
            f.write("[Settings]\nuiLanguage=2\ninputMode=1\n")
        self.drive("start\ncommand 144\nclose", self.env(None))
        state, _ = self.state_after_restart(self.env(None))
        self.assertEqual((state["uiLanguage"], state["inputMode"]), (1, 0))
        self.assertFalse(os.path.exists(os.path.join(self.tmp, "home")))

    def test_a_garbage_settings_file_starts_with_the_start_values(self):
        config = os.path.join(self.tmp, "config")
        os.makedirs(config)
        for garbage, complaint in (
                (b"\x00\xff\xfe garbage \x01", True), (b"uiLanguage=2\n", True),
                (b"[Settings]\nuiLanguage=7\ninputMode=two\nzoom=maybe\npageFont=xx\n", False)):
            with self.subTest(garbage=garbage):
                with open(os.path.join(config, "settings.ini"), "wb") as f:
                    f.write(garbage)
                state, lst = self.state_after_restart(self.env(config))
                self.assertEqual("settings.ini" in run.stderr, complaint, run.stderr)
                self.assertEqual((state["uiLanguage"], state["inputMode"], state["fontClass"],
                                  state["big"], state["translationLanguage"]),
                                 (1, 0, "ar", False, "ru"))
                self.assertGreater(lst["count"], 0)


class OptionRebuilds(PageScenario):
    """A font or language command rebuilds the page that is on the screen, whole."""

    def test_the_rebuilt_page_is_the_one_on_the_screen(self):
        russian_row = "layout ru\ntype писать\nlink #reloadtab_50001:2:0\nlayout he"
        binyan_link = "type כותבת\nlink #command_30001:2"
        no_results = "link #command_60001:9\ncommand 164"  # binyan 6 has no verbs
        cases = [
            # (what came before, the command, the same page shown without that history)
            (russian_row + "\ntype כותבת", "command 138", "command 138\ntype כותבת"),
            (russian_row + "\ntype כותבת", "command 143", "command 143\ntype כותבת"),
            (binyan_link, "command 139", "command 139\n" + binyan_link),
            (binyan_link, "command 144", "command 144\n" + binyan_link),
            (no_results, "command 143", "command 143\n" + no_results),
        ]
        for before, command, fresh in cases:
            with self.subTest(before=before, command=command):
                rebuilt = self.page(f"start\n{before}\n{command}")
                self.assertEqual(rebuilt, self.page(f"start\n{fresh}"))

    def test_a_row_choice_is_forgotten_with_its_page(self):
        _, answers = self.drive("""
            start
            command 174
            link #reloadtab_3:2:5
            dump state
            command 134
            dump state
            close""")
        self.assertTrue(answers[3]["savedRowLink"].endswith("#reloadtab_3:2:5"))
        self.assertEqual(answers[5]["savedRowLink"], "")


class TypingAcrossSwitches(Scenario):
    """Keys typed before the program has caught up with a switch are searched, not lost."""

    def test_keys_typed_at_once_are_searched_in_the_new_mode(self):
        cases = [
            # (lines before the keys, the keys, input mode after, the entry found)
            ("& layout ru", "говорить", 1, "говорить"),
            ("layout ru\n& layout he", "כתבו", 0, "כתבו"),
            ("& command 145", "למד", 0, "למד"),  # typed while the root list is built
        ]
        for before, keys, mode, entry in cases:
            with self.subTest(before=before, keys=keys):
                _, answers = self.drive(f"start\n{before}\n& type {keys}\nsettle\n"
                                        "dump state\ndump list\nclose")
                state, lst = answers[-3], answers[-2]
                self.assertEqual(state["inputMode"], mode)
                self.assertEqual(state["searchText"], keys)
                self.assertTrue(state["searchMatched"])
                self.assertEqual(lst["rows"][lst["selected"]]["text"], entry)


class SearchMisses(Scenario):
    """A word that nothing begins with leaves the list where it was and says so."""

    def test_a_miss_keeps_the_list_and_clears_when_the_text_matches_again(self):
        cases = [
            # (lines before, a matching beginning, a miss)
            ("", "דבר", "דבררר"),
            ("", "כָּתַב", "כָּתַבְזז"),  # points are ignored as the locate ignores them
            ("layout ru", "пиш", "пишуу"),
        ]
        for before, hit, miss in cases:
            with self.subTest(hit=hit, miss=miss):
                _, a = self.drive(f"start\n{before}\ntype {hit}\ndump state\ndump list\n"
                                  f"dump page\ntype {miss}\ndump state\ndump list\ndump page\n"
                                  f"type {hit}\ndump state\nclose")
                hit_state, hit_list, hit_page, miss_state, miss_list, miss_page, again = (
                    a[-10], a[-9], a[-8], a[-6], a[-5], a[-4], a[-2])
                self.assertTrue(hit_state["searchMatched"])
                self.assertFalse(miss_state["searchMatched"])
                self.assertTrue(again["searchMatched"])
                for field in ("top", "selected"):
                    self.assertEqual(miss_list[field], hit_list[field])
                self.assertEqual(miss_page["html"], hit_page["html"])

    def test_an_empty_box_and_a_new_list_match(self):
        _, a = self.drive("start\ndump state\ntype דבררר\ntype \ndump state\nclose")
        self.assertTrue(a[1]["searchMatched"])
        self.assertTrue(a[4]["searchMatched"])


class ModelCell(PageScenario):
    def test_the_model_reads_right_to_left_with_visible_placeholders(self):
        page = self.page("start\ntype התכתב")
        cell = re.search(r"<td align=center dir=rtl>(.*?)</td>", page)
        self.assertIsNotNone(cell, "the model cell is not right-to-left")
        self.assertEqual(cell.group(1).count("&#9674;"), 3)  # הת000: three root letters
        self.assertNotIn("&#143;", page)


class InterfaceLanguage(PageScenario):
    """The status line and the section labels speak the interface language."""

    def test_status_line_captions_follow_the_interface(self):
        cases = [
            ("command 143", "[ВСЕ ФОРМЫ] [АЛФАВИТНЫЙ]"),
            ("command 145\ncommand 143", "[ПО КОРНЮ] [АЛФАВИТНЫЙ]"),
            ("command 143\ncommand 145\ncommand 142", "[ROOT] [ALPHABETICAL]"),
            ("command 144", "[כל הצורות] [אלפביתי]"),
            ("command 143\ncommand 174", "[ВСЕ ФОРМЫ]"),
        ]
        for script, status in cases:
            with self.subTest(script=script):
                _, a = self.drive(f"start\n{script}\ndump status\nclose")
                self.assertEqual(a[-2]["text"], status)

    def test_section_images_follow_the_interface(self):
        for command, suffix in (("command 142", "e"), ("command 143", "r"), ("command 144", "h")):
            with self.subTest(command=command):
                _, a = self.drive(f"start\n{command}\ndump page\ndump windows\nclose")
                page, windows = a[-3]["html"], a[-2]
                for image in ("vcf", "trn", "bin"):
                    name = f"{image}_{suffix}.png"
                    self.assertContains(f'src="img/{name}"', page)
                    self.assertTrue(os.path.exists(os.path.join(SHARE_IMG, name)), name)
                base = {"e": 0, "r": 100, "h": 200}[suffix]
                self.assertEqual(windows["bitmaps"], {"1014": 163 + base, "1015": 162 + base})


class FullSession(Scenario):
    """A learner's session on the demo dictionary, from start to close."""

    def test_a_session(self):
        _, a = self.drive("""
            start
            dump windows
            type כָּתַבְתִּי
            dump list
            dump page
            layout ru
            dump state
            dump status
            type писал
            dump list
            dump page
            link #reloadtab_1:0:0
            command 143
            dump menu
            command 32773
            dump windows
            dump state
            command 134
            picker ok 2
            command 152
            dump picker
            dump state
            dump list
            close""")
        windows, typed, page = a[1], a[3], a[4]
        row = typed["rows"][typed["selected"]]
        self.assertTrue(row["text"].startswith("כתבתי"), row["text"])  # points are ignored
        self.assertContains(refs("כָּתַבְתִּי"), page["html"])
        russian, status = a[6], a[7]
        self.assertEqual(russian["inputMode"], 1)
        self.assertEqual(russian["activeLayout"], "0x04190419")
        self.assertEqual(status["text"], "[ALL FORMS]")
        found, word_page = a[9], a[10]
        self.assertEqual(found["rows"][found["selected"]]["text"], "писал")
        self.assertTrue(all(r["align"] == "left" and not r["rtl"] for r in found["rows"]))
        self.assertContains(refs("писать"), word_page["html"])
        self.assertTrue(a[11]["cancelled"])
        menu = a[13]
        options = next(i for i in menu["items"] if i["path"] == "0")
        self.assertEqual(options["text"], "Настройки")
        self.assertTrue(next(i for i in menu["items"] if i["id"] == 143)["checked"])
        zoomed, zstate = a[15]["rects"], a[16]
        before = windows["rects"]
        self.assertEqual(zoomed["0"][2] - before["0"][2], 210)
        self.assertEqual(zoomed["0"][3] - before["0"][3], 93)
        self.assertEqual(zoomed["1011"][1] - before["1011"][1], 93)  # the status line moves
        self.assertEqual(zoomed["1011"][2] - zoomed["1011"][0], before["1011"][2] - before["1011"][0])
        self.assertTrue(zstate["big"])
        self.assertEqual(zstate["listFont"]["height"], 26)
        picker, pstate, plist = a[20], a[21], a[22]
        self.assertGreater(len(picker["rows"]), 2)
        chosen_table = int(picker["rows"][2].split("   ")[1])
        self.assertEqual(pstate["listKind"], 8)
        self.assertEqual(pstate["currentTable"], chosen_table)
        self.assertEqual(pstate["listCaption"], "ГЛАГ. ОДНОЙ ТАБЛ.")
        self.assertGreater(plist["count"], 0)
        self.assertFalse(pstate["leftAligned"])


class WindowAndDialogs(Scenario):
    """The frame, the menus' marks, the picker's double click and what the shell reports."""

    def test_only_options_carry_a_check_box_and_exclusive_choices_a_radio_mark(self):
        _, (_, menu, _) = self.drive("start\ndump menu\nclose")
        marks = {i["id"]: i["mark"] for i in menu["items"] if i["id"]}
        radio = [134, 174, 1001, 137, 138, 139, 140, 142, 143, 144, 1002, 1003,
                 146, 145, 141, 147, 148, 172, 149, 150, 59397, 152, 164]
        commands = (32773, 1009, 131, 156, 157, 132, 32771, 159, 1005, 1006, 1007, 1008)
        expected = {**{i: "radio" for i in radio}, 175: "check", 1004: "check",
                    **{i: "none" for i in commands}}
        self.assertEqual(marks, expected)

    def test_a_resized_frame_grows_the_page_and_the_list_as_zoom_does(self):
        _, a = self.drive("""
            start
            dump windows
            dump list
            resize 900 700
            dump windows
            dump list
            command 32773
            dump windows
            resize 100 100
            dump windows
            close""")
        before, rows_before = a[1]["rects"], a[2]
        after, rows_after = a[4]["rects"], a[5]
        dx = 900 - before["0"][2]
        dy = 700 - before["0"][3]
        self.assertEqual(after["0"], [before["0"][0], before["0"][1], 900, 700])

        def size(r):
            return [r[2] - r[0], r[3] - r[1]]
        for control, (grow_w, grow_h, move_x, move_y) in {
                "1001": (dx, dy, 0, 0),   # the page area
                "1004": (0, dy, dx, 0),   # the list
                "1002": (0, 0, dx, 0),    # the search box
                "1011": (0, 0, 0, dy),    # the status line
                "1010": (0, 0, dx, dy)}.items():
            with self.subTest(control=control):
                self.assertEqual(size(after[control]),
                                 [size(before[control])[0] + grow_w, size(before[control])[1] + grow_h])
                self.assertEqual(after[control][:2],
                                 [before[control][0] + move_x, before[control][1] + move_y])
        self.assertGreater(rows_after["page"], rows_before["page"])  # more rows fill the list
        self.assertEqual(rows_after["top"], rows_before["top"])
        self.assertEqual(rows_after["selected"], rows_before["selected"])
        zoomed, floor = a[7]["rects"]["0"], a[9]["rects"]["0"]
        self.assertEqual(size(zoomed), [900 + 210, 700 + 93])
        # No smaller than the template's frame, zoomed by one step.
        self.assertEqual(size(floor), [size(before["0"])[0] + 210, size(before["0"])[1] + 93])

    def test_a_smaller_frame_keeps_the_selected_entry_in_view(self):
        _, a = self.drive("start\nresize 802 700\n" + "key list Down\n" * 26 +
                          "dump list\nresize 802 545\ndump list\nclose")
        tall, short = a[-4], a[-2]
        chosen = tall["top"] + tall["selected"]
        self.assertLess(short["page"], tall["page"])
        self.assertEqual(short["top"] + short["selected"], chosen)
        self.assertEqual(short["rows"][short["selected"]]["data"], tall["rows"][tall["selected"]]["data"])

    def test_a_double_click_on_a_picker_row_chooses_it(self):
        _, a = self.drive("""
            start
            picker dblclick 2
            command 152
            dump picker
            dump state
            dump list
            close""")
        picker, state, found = a[3], a[4], a[5]
        self.assertEqual(state["listKind"], 8)
        self.assertEqual(state["currentTable"], int(picker["rows"][2].split("   ")[1]))
        self.assertGreater(found["count"], 0)
        self.assertFalse(state["tablePickerOpen"])

    def test_a_guide_or_update_page_nothing_can_open_is_reported(self):
        _, a = self.drive("""
            start
            command 157
            shell refuse
            command 157
            command 32771
            shell accept
            command 32771
            dump log
            close""")
        log = a[7]
        self.assertEqual(len(log["shell"]), 4)  # every request was made
        self.assertEqual([b["caption"] for b in log["messageBoxes"]], ["Dravon", "Dravon"])
        self.assertIn("user's guide (index.htm)", log["messageBoxes"][0]["text"])
        self.assertIn("update page", log["messageBoxes"][1]["text"])
        self.assertIn("/new.php", log["messageBoxes"][1]["text"])


class PageScroll(PageScenario):
    def test_a_new_entrys_page_starts_at_its_top_and_a_row_link_keeps_the_scroll(self):
        top = "window.scrollTo(0, 0);"
        _, a = self.drive("""
            start
            dump log
            type כתב
            dump log
            command 174
            dump log
            link #reloadtab_3:2:37
            dump log
            close""")
        counts = [a[i]["scripts"].count(top) for i in (1, 3, 5, 7)]
        self.assertGreater(counts[0], 0)                     # the first page
        self.assertGreater(counts[1], counts[0])             # a typed word's page
        self.assertGreater(counts[2], counts[1])             # the Russian word's page
        self.assertEqual(counts[3], counts[2])               # the row link: no reset
        self.assertEqual(a[7]["scripts"][-1], "document.all['scrl_id'].scrollTop='37';")


SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(SOURCE, "tools", "conjugate"))
import transcribe  # noqa: E402


def transcribed(source_text):
    """The dictionary source with every form's transcription in its fourth text, as the
    generator writes it."""
    lines = [l.split("\t") for l in source_text.splitlines()]
    forms, roots = {}, {}
    for f in lines:
        if f[0] == "V" and int(f[2]) < 98:
            forms.setdefault(f[1], {})[int(f[2])] = f[4]
        elif f[0] == "V" and int(f[2]) == 99:
            roots[f[1]] = f[5]
    out = []
    for f in lines:
        if f[0] == "V" and int(f[2]) < 98:
            f = (f + ["", "", ""])[:6] + ["", transcribe.record_text(f[4], int(f[2]), forms[f[1]],
                                                                      roots.get(f[1], ""))]
        out.append("\t".join(f))
    return "\n".join(out) + "\n"


def accents(html):
    """A page's text with its references decoded, to read the transcriptions."""
    named = {"aacute": "á", "eacute": "é", "iacute": "í", "oacute": "ó", "uacute": "ú"}
    html = re.sub(r"&(\w+);", lambda m: named.get(m.group(1), m.group(0)), html)
    return re.sub(r"&#(\d+);", lambda m: chr(int(m.group(1))), html)


class LearnerScenario(Scenario):
    """The demo dictionary as the generator makes it today, transcriptions included; the
    plain demo folder beside it for comparison."""

    def setUp(self):
        super().setUp()
        self.plain = self.dir
        self.dir = os.path.join(self.tmp, "transcribed")
        os.makedirs(self.dir)
        with open(os.path.join(SOURCE, "data", "demo.tsv"), encoding="utf-8") as f:
            text = transcribed(f.read())
        source = os.path.join(self.tmp, "demo-transcribed.tsv")
        with open(source, "w", encoding="utf-8") as f:
            f.write(text)
        subprocess.run([MKDB, "build", self.dir, source], check=True, capture_output=True)
        shutil.copy(os.path.join(DEMO, "welcome.htm"), self.dir)
        # The images the pages show, which a saved page carries inside.
        shutil.copytree(os.path.join(SOURCE, "share", "img"), os.path.join(self.dir, "img"))


class Transcription(LearnerScenario):
    def test_off_pages_are_as_before_and_on_each_form_has_its_line(self):
        script = """
            start
            type כתבתי
            dump page
            command 1004
            dump page
            dump menu
            command 143
            dump page
            command 144
            dump page
            command 142
            command 1004
            dump page
            close"""
        _, a = self.drive(script)
        self.dir, plain_dir = self.plain, self.dir
        _, before = self.drive("start\ntype כתבתי\ndump page\nclose")
        self.dir = plain_dir
        off, english, menu, russian, hebrew, off_again = (
            a[2]["html"], a[4]["html"], a[5], a[7]["html"], a[9]["html"], a[12]["html"])
        # Off, the page is the one a database without transcriptions gives, byte for byte.
        self.assertEqual(off, before[2]["html"])
        self.assertEqual(off_again, off)
        self.assertNotIn("color: #808080", off)
        item = next(i for i in menu["items"] if i["id"] == 1004)
        self.assertTrue(item["checked"])
        for html, words in ((english, ["katávti", "likhtóv", "kotévet", "ktavtém", "Past", "you (pl.)"]),
                            (russian, ["ката́вти", "лихто́в", "коте́вет", "Прошедшее", "вы"]),
                            (hebrew, ["katávti", "kotévet"])):
            text = accents(html)
            for word in words:
                self.assertIn(word, text)
        # Hebrew labels need no second word; the Russian page has no Latin line.
        self.assertNotIn("Past", accents(hebrew))
        self.assertNotIn("katávti", accents(russian))
        # The transcription stands under its own form: the past 1s cell, highlighted.
        self.assertRegex(accents(english),
                         r"bgcolor='#ffd988'><span[^>]*>כָּתַבְתִּי</span><br><span[^>]*>katávti</span>")

    def test_a_database_without_transcriptions_shows_none(self):
        self.dir = self.plain
        _, a = self.drive("start\ntype כתבתי\ncommand 1004\ndump page\nclose")
        self.assertNotIn("<br><span style=\"color: #808080", a[3]["html"].split("Past")[0])
        self.assertIn("Past", a[3]["html"])  # the labels still help


class History(LearnerScenario):
    def test_back_and_forward_over_searches_and_links(self):
        _, a = self.drive("""
            start
            type כתבתי
            dump page
            type למד
            dump page
            link #command_30101:3
            dump page
            key search Alt+Left
            dump page
            dump state
            mouse back
            dump page
            dump state
            key list Alt+Right
            dump page
            command 1006
            dump page
            command 1006
            dump state
            close""")
        written, learned, linked = a[2]["html"], a[4]["html"], a[6]["html"]
        self.assertNotEqual(learned, linked)
        self.assertEqual(a[8]["html"], learned)
        self.assertEqual(a[9]["searchText"], "למד")        # the list and the box follow
        self.assertEqual(a[11]["html"], written)
        self.assertEqual(a[12]["searchText"], "כתבתי")
        self.assertEqual(a[14]["html"], learned)
        self.assertEqual(a[16]["html"], linked)
        self.assertEqual(a[18]["historyPosition"], a[18]["historySize"] - 1)  # at the end

    def test_a_row_choice_is_a_page_and_a_rebuild_adds_none(self):
        _, a = self.drive("""
            start
            command 174
            type учить
            dump page
            link #reloadtab_7:1:0
            dump page
            dump state
            command 138
            command 1004
            dump state
            command 1005
            dump page
            command 1006
            dump page
            close""")
        word, chosen, state, rebuilt = a[3]["html"], a[5]["html"], a[6], a[9]
        self.assertNotEqual(word, chosen)
        self.assertEqual(rebuilt["historySize"], state["historySize"])  # font, transcription
        self.assertIn('bgcolor=#ffd988 id="tab_1"', a[13]["html"])     # forward: the row again
        self.assertNotIn('bgcolor=#ffd988 id="tab_1"', a[11]["html"])  # back: the word page

    def test_back_and_forward_are_greyed_with_nowhere_to_go(self):
        _, a = self.drive("""
            start
            menu 1005
            type כתבתי
            menu 1006
            menu 1005
            menu 1005
            menu 1006
            menu 1006
            close""")
        greyed = {"ok": False, "error": "greyed"}
        self.assertEqual([a[i] for i in (1, 3, 4, 5, 6, 7)],
                         [greyed, greyed, {"ok": True}, greyed, {"ok": True}, greyed])

    def test_a_new_page_after_going_back_drops_the_pages_ahead(self):
        _, a = self.drive("""
            start
            type כתבתי
            type למד
            type דיבר
            command 1005
            command 1005
            dump state
            type נכתב
            dump state
            command 1006
            dump page
            dump state
            close""")
        back, after, forward = a[6], a[8], a[11]
        self.assertEqual(back["historyPosition"], back["historySize"] - 3)
        self.assertEqual(after["historySize"], back["historySize"] - 1)
        self.assertEqual(forward["historyPosition"], after["historyPosition"])  # nothing ahead
        self.assertEqual(forward["searchText"], "נכתב")

    def test_a_word_typed_letter_by_letter_is_one_step_and_the_history_is_bounded(self):
        typing = "\n".join(f"type {w}" for w in ("כ", "כת", "כתב", "כתבת", "כתבתי"))
        alternating = "\n".join("type למד\ntype דיבר" for _ in range(60))
        _, a = self.drive(f"start\n{typing}\ndump state\n{alternating}\ndump state\nclose")
        typed, many = a[6], a[-2]
        self.assertEqual(typed["historySize"], 2)  # the first page, then the typed word
        self.assertEqual(many["historySize"], 100)


class PrintAndSave(LearnerScenario):
    def test_print_and_save_are_recorded_and_the_file_stands_alone(self):
        saved = os.path.join(self.tmp, "saved page.html")
        _, a = self.drive(f"""
            start
            type כתבתי
            dump page
            key search Ctrl+P
            savefile {saved}
            command 1008
            savefile cancel
            command 1008
            dump log
            close""")
        page, log = a[2]["html"], a[8]
        self.assertEqual(log["prints"], [page])
        self.assertEqual([d["answer"] for d in log["saveDialogs"]], [saved, ""])
        self.assertEqual(log["saveDialogs"][0]["name"], "כתבתי.html")
        with open(saved, encoding="ascii") as f:
            written = f.read()
        self.assertNotIn('src="img/', written)
        self.assertIn('src="data:image/png;base64,', written)
        self.assertEqual(re.sub(r'src="data:image/(png|gif);base64,[A-Za-z0-9+/=]*"', "IMG", written),
                         re.sub(r'src="img/[^"]*"', "IMG", page))
        self.assertEqual(os.listdir(self.tmp).count("saved page.html"), 1)  # no temporaries left

    def test_a_folder_that_cannot_be_written_is_reported(self):
        _, a = self.drive(f"""
            start
            savefile {os.path.join(self.tmp, "no such folder", "page.html")}
            command 1008
            dump log
            close""")
        self.assertEqual(len(a[3]["messageBoxes"]), 1)
        self.assertIn("could not be saved", a[3]["messageBoxes"][0]["text"])


class HebrewKeyboard(LearnerScenario):
    def test_the_keys_type_into_the_search_box_in_hebrew_mode(self):
        _, a = self.drive("""
            start
            keyboard כ
            command 1009
            dump state
            keyboard ל
            keyboard מ
            keyboard ד
            dump state
            dump list
            keyboard back
            keyboard space
            dump state
            command 174
            keyboard ש
            dump state
            close""")
        self.assertFalse(a[1]["ok"])  # not open yet
        self.assertTrue(a[3]["keyboardOpen"])
        typed, lst, edited, russian = a[7], a[8], a[11], a[14]
        self.assertEqual(typed["searchText"], "למד")
        selected = next(r for r in lst["rows"] if r["selected"])
        self.assertTrue(selected["text"].startswith("למד"))
        self.assertEqual(edited["searchText"], "למ ")
        self.assertEqual(russian["searchText"], "")  # Russian input: the keys type nothing


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
