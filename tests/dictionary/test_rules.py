#!/usr/bin/env python3
"""The generator's letter rules, full spelling, Russian past forms, English common forms
and table selection."""
import os
import sys
import tempfile
import unittest

SOURCE = os.environ.get("QUILMORA_SOURCE_DIR",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tools", "conjugate"))

import conjugate  # noqa: E402
import english  # noqa: E402
import hebrew  # noqa: E402
import russian  # noqa: E402


class LetterRules(unittest.TestCase):
    def test_forms_of_known_verbs(self):
        cases = [  # template, root, binyan, pointed, plene
            ("1*A2a3-ת*iי", "כתב", 1, "כָּתַבְתִּי", "כתבתי"),
            ("לi1-2*o3", "שמע", 1, "לִשְׁמֹעַ", "לשמוע"),        # stolen patah, holam -> vav
            ("1*A2:3Aה", "שאל", 1, "שָׁאֲלָה", "שאלה"),          # vocal shva on a guttural
            ("1*i2.E3", "ברכ", 3, "בֵּרֵךְ", "בירך"),             # no doubling: tsere, yod kept
            ("1*i2.E3", "דבר", 3, "דִּבֵּר", "דיבר"),             # hiriq before doubling -> yod
            ("יi1.A2E3", "אספ", 2, "יֵאָסֵף", "ייאסף"),
            ("1i2.Aה", "צוה", 3, "צִוָּה", "ציווה"),              # consonant vav doubled
            ("הiת-1*a2.E3", "ישב", 7, "הִתְיַשֵּׁב", "התיישב"),  # consonant yod doubled
            ("יi1-2*o3", "יצר", 1, "יִיצֹר", "ייצור"),            # yod after hiriq is quiet
            ("1*וo2E3", "כתב", 1, "כּוֹתֵב", "כותב"),
            ("1*:2o3", "כתב", 1, "כְּתֹב", "כתוב"),
            ("1*A2a3-נו.", "שכנ", 1, "שָׁכַנּוּ", "שכנו"),         # last nun merges into -נו
            ("1*A2a3-ת*iי", "כרת", 1, "כָּרַתִּי", "כרתי"),        # last ת merges into -תי
            ("1*i2.:3Aה", "סימ", 3, "סִיְּמָה", "סיימה"),         # doubled yod is a consonant
            ("1*u2.a3", "ציר", 4, "צֻיַּר", "צויר"),              # beside a vowel letter: single
            ("י:1u2.a3", "יבא", 4, "יְיֻבַּא", "ייובא"),
            ("1*i2.ו.", "זהה", 3, "זִהוּ", "זיהו"),               # hiriq before a refused doubling
            ("אe1.A2E3", "חשב", 2, "אֵחָשֵׁב", "איחשב"),          # segol grown to tsere keeps a yod
            ("1*A2Aה", "היה", 1, "הָיָה", "היה"),                # yod before the final he: single
            ("1*A2=-תAה", "היה", 1, "הָיְתָה", "הייתה"),          # = writes the yod double
            ("1a2.וoת", "חיה", 1, "חַיּוֹת", "חיות"),
            ("2:3iי", "ידע", 1, "דְּעִי", "דעי"),                 # a word starts hard
            ("נe1%2-3Aה", "עצר", 2, "נֶעֶצְרָה", "נעצרה"),        # no hataf before a shva
            ("נe1%2:3Aה", "אחז", 2, "נֶאֶחְזָה", "נאחזה"),        # nor before a hataf
            ("נe1%2-3Aה", "חתמ", 2, "נֶחְתְּמָה", "נחתמה"),        # nif'al ח closes the syllable
            ("הA1&2-3Aה", "עסק", 6, "הָעָסְקָה", "העסקה"),
            ("1*A2A3ת-", "קרא", 1, "קָרָאת", "קראת"),               # no final shva after a silent letter
        ]
        for template, root, binyan, want_pointed, want_plene in cases:
            with self.subTest(template=template, root=root):
                p, w = hebrew.render(template, root, (), binyan)
                self.assertEqual(p, hebrew.unicodedata.normalize("NFC", want_pointed))
                self.assertEqual(w, want_plene)

    def test_sin_dot_and_lene_only_where_the_letter_takes_it(self):
        p, _ = hebrew.render("1*A2a3", "שמח", (1,), 1)
        self.assertIn(hebrew.SIN_DOT, p)
        p, _ = hebrew.render("1*A2a3", "למד", (), 1)
        self.assertNotIn(hebrew.DAGESH, p)

    def test_bad_template_is_refused(self):
        for bad in ("*1", "1aa", "1x"):
            with self.subTest(bad=bad), self.assertRaises(hebrew.TemplateError):
                hebrew.parse(bad)


class PointingChecks(unittest.TestCase):
    def test_each_malformed_shape_is_named(self):
        sys.path.insert(0, os.path.join(SOURCE, "tests", "dictionary"))
        import check_dictionary as check
        cases = [  # pointed, form, a word of the reason (None: sound)
            ("נֶעֱצְרָה", 5, "hataf"), ("נֶאֱחֲזָה", 5, "hataf"), ("כָּתְבָה", 5, None),
            ("כַָּתב", 4, "two vowels"), ("הִרְּאָה", 4, "dagesh in ר"), ("גָּבַהּ", 4, None),
            ("כָּתַבְתֶּםםּ", 8, "inside"), ("כָּתַבְתֶּמ", 8, "ending"),
            ("בָּאתְ", 3, "final shva"), ("כָּתַבְתְּ", 3, None), ("כָּתַבְתְּ", 1, "final shva"),
            ("שָׁמַעַתְּ", 3, None), ("לֵךְ", 31, None),
        ]
        for pointed, form, word in cases:
            with self.subTest(pointed=pointed):
                faults = check.pointing_faults(hebrew.unicodedata.normalize("NFC", pointed), form)
                if word is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertTrue(any(word in f for f in faults), faults)


class SinDots(unittest.TestCase):
    def test_per_root_and_per_verb(self):
        gen = conjugate.Generator(os.path.join(SOURCE, "data", "tables"))
        cases = [  # binyan, root, past, the dot its ש takes
            (1, "עשה", "עשה", hebrew.SIN_DOT),
            (1, "שבע", "שבע", hebrew.SIN_DOT),    # the pa'al of שׂבע (to be sated)
            (2, "שבע", "נשבע", hebrew.SHIN_DOT),  # the nif'al of שׁבע (to swear)
            (1, "שמר", "שמר", hebrew.SHIN_DOT),
        ]
        for binyan, root, past, dot in cases:
            with self.subTest(past=past):
                row = conjugate.VerbRow("t", [str(binyan), root, past, "", "", "x", "x"])
                table = [t for t in gen.tables if t.binyan == binyan][0]
                pointed = gen.conjugate(table, row)[4][0]
                other = hebrew.SHIN_DOT if dot == hebrew.SIN_DOT else hebrew.SIN_DOT
                self.assertIn(dot, pointed)
                self.assertNotIn(other, pointed)


class RussianPast(unittest.TestCase):
    def test_past_forms(self):
        cases = {
            "писать": ("писал", "писала", "писали"),
            "учиться": ("учился", "училась", "учились"),
            "идти": ("шёл", "шла", "шли"),
            "выйти": ("вышел", "вышла", "вышли"),
            "помочь": ("помог", "помогла", "помогли"),
            "класть": ("клал", "клала", "клали"),
            "нести": ("нёс", "несла", "несли"),
            "умереть": ("умер", "умерла", "умерли"),
            "исчезнуть": ("исчез", "исчезла", "исчезли"),
            # -нуть verbs that drop the suffix beside those that keep it
            "возникнуть": ("возник", "возникла", "возникли"),
            "вторгнуться": ("вторгся", "вторглась", "вторглись"),
            "зависнуть": ("завис", "зависла", "зависли"),
            "крикнуть": ("крикнул", "крикнула", "крикнули"),
            "вздохнуть": ("вздохнул", "вздохнула", "вздохнули"),
            "разжечь": ("разжёг", "разожгла", "разожгли"),
            "зажечь": ("зажёг", "зажгла", "зажгли"),
            "обжечься": ("обжёгся", "обожглась", "обожглись"),
            "грызть": ("грыз", "грызла", "грызли"),
            "скрести": ("скрёб", "скребла", "скребли"),
            "пренебречь": ("пренебрёг", "пренебрегла", "пренебрегли"),
            "принимать участие": ("принимал участие", "принимала участие", "принимали участие"),
            "быть прощённым": ("был прощённым", "была прощённой", "были прощёнными"),
            "быть великим": ("был великим", "была великой", "были великими"),
            "быть на связи": ("был на связи", "была на связи", "были на связи"),
        }
        for inf, want in cases.items():
            with self.subTest(inf=inf):
                self.assertEqual(russian.past_forms(inf), want)

    def test_present_and_simple_future(self):
        known = russian.known_verbs(["писать", "читать", "делать", "учить", "звать", "проводить"])
        cases = [  # infinitive, 1s, 3s, perfective
            ("писать", "пишу", "пишет", False), ("написать", "напишу", "напишет", True),
            ("говорить", "говорю", "говорит", False), ("идти", "иду", "идёт", False),
            ("прийти", "приду", "придёт", True), ("выйти", "выйду", "выйдет", True),
            ("читать", "читаю", "читает", False), ("прочитать", "прочитаю", "прочитает", True),
            ("получать", "получаю", "получает", False), ("получить", "получу", "получит", True),
            ("любить", "люблю", "любит", False), ("ходить", "хожу", "ходит", False),
            ("проводить", "провожу", "проводит", False), ("посетить", "посещу", "посетит", True),
            ("платить", "плачу", "платит", False), ("рисовать", "рисую", "рисует", False),
            ("учиться", "учусь", "учится", False), ("бояться", "боюсь", "боится", False),
            ("давать", "даю", "даёт", False), ("дать", "дам", "даст", True),
            ("понять", "пойму", "поймёт", True), ("ставить", "ставлю", "ставит", False),
            ("вернуться", "вернусь", "вернётся", True), ("исчезнуть", "исчезну", "исчезнет", True),
            ("сеять", "сею", "сеет", False), ("мочь", "могу", "может", False),
            ("спать", "сплю", "спит", False), ("видеть", "вижу", "видит", False),
            # a second-conjugation -еть, a -жать that is not жать, an unstressed -нуть
            ("кишеть", "кишу", "кишит", False), ("обожать", "обожаю", "обожает", False),
            ("рухнуть", "рухну", "рухнет", True), ("светить", "свечу", "светит", False),
            ("увидеть", "увижу", "увидит", True), ("совмещать", "совмещаю", "совмещает", False),
            ("принимать участие", "принимаю участие", "принимает участие", False),
        ]
        for inf, one, three, perfective in cases:
            with self.subTest(inf=inf):
                self.assertEqual(russian.present_forms(inf), (one, three))
                self.assertEqual(russian.is_perfective(inf, known), perfective)

    def test_yo_sorts_with_ye(self):
        words = ["ехать", "ёрзать", "есть", "жить"]
        self.assertEqual(sorted(words, key=russian.sort_key), ["ёрзать", "есть", "ехать", "жить"])

    def test_senses(self):
        self.assertEqual(russian.split_senses("писать; считать (полагать)"),
                         [("писать", "писать"), ("считать", "считать (полагать)")])


class EnglishForms(unittest.TestCase):
    def test_common_forms(self):
        cases = {  # phrase: the texts after the base, in order
            "write": ["writes", "wrote", "written", "writing"],
            "walk": ["walks", "walked", "walking"],            # past = participle: once
            "put": ["puts", "putting"],                          # past = base: once
            "make up": ["makes up", "made up", "making up"],     # the first word inflected
            "lie": ["lies", "lied", "lying"],                    # to tell a lie
            "lie down": ["lies down", "lay down", "lain down", "lying down"],
            "be written": ["is written", "was written", "been written", "being written"],
            "have": ["has", "had", "having"],
            "go": ["goes", "went", "gone", "going"],
            "stop": ["stops", "stopped", "stopping"],            # one syllable doubles
            "quit": ["quits", "quitting"],                       # qu is one consonant
            "prefer": ["prefers", "preferred", "preferring"],    # stressed last syllable
            "visit": ["visits", "visited", "visiting"],          # unstressed: no doubling
            "travel": ["travels", "traveled", "traveling"],
            "beat": ["beats", "beaten", "beating"],              # two vowel letters
            "fix": ["fixes", "fixed", "fixing"],
            "try": ["tries", "tried", "trying"],
            "stay": ["stays", "stayed", "staying"],
            "die": ["dies", "died", "dying"],
            "agree": ["agrees", "agreed", "agreeing"],
            "hope": ["hopes", "hoped", "hoping"],
            "panic": ["panics", "panicked", "panicking"],
            "quiz": ["quizzes", "quizzed", "quizzing"],
            "echo": ["echoes", "echoed", "echoing"],
            "dive": ["dives", "dove", "dived", "diving"],        # two pasts in use
            "rebuild": ["rebuilds", "rebuilt", "rebuilding"],    # prefix of an irregular verb
            "upset": ["upsets", "upsetting"],
            "relay": ["relays", "relayed", "relaying"],          # not re + lay
            "overstep": ["oversteps", "overstepped", "overstepping"],
            "revel": ["revels", "reveled", "reveling"],          # looks like re + vel
            "wither": ["withers", "withered", "withering"],      # looks like with + er
            "foretell": ["foretells", "foretold", "foretelling"],
            "booby-trap": ["booby-traps", "booby-trapped", "booby-trapping"],
            "spoon-feed": ["spoon-feeds", "spoon-fed", "spoon-feeding"],
        }
        for phrase, want in cases.items():
            with self.subTest(phrase=phrase):
                forms = english.common_forms(phrase)
                self.assertEqual(forms[0], (phrase, english.INFINITIVE))
                self.assertEqual([t for t, _ in forms[1:]], want)

    def test_each_form_points_at_the_hebrew_form_it_translates(self):
        self.assertEqual(dict(english.common_forms("write")),
                         {"write": 0, "writes": 21, "wrote": 4, "written": 4, "writing": 21})

    def test_senses(self):
        self.assertEqual(english.split_senses("to write; to compose (music);  to be (a) poet"),
                         [("write", "to write"), ("compose", "to compose (music)"),
                          ("be poet", "to be (a) poet")])

    def test_groups_and_search_entries(self):
        class V:
            def __init__(self, vid, headword, gloss):
                self.id, self.headword = vid, headword
                self.row = type("Row", (), {"english": gloss, "where": f"v.tsv:{vid}"})

        verbs = [V(1, "כתב", "to write; to compose"), V(2, "חיבר", "to join; to write"),
                 V(3, "יכול", "can")]
        problems = []
        lines = [line.split("\t") for line in english.source_lines(verbs, problems, str)]
        groups = [(int(f[1]), int(f[2]), int(f[3]), f[4]) for f in lines if f[0] == "EG"]
        self.assertEqual(groups, [(1, 0, 0, "can"), (1, 3, 1, "can"),
                                  (2, 0, 0, "compose"), (2, 1, 0, "to compose"),
                                  (3, 0, 0, "join"), (3, 2, 1, "to join"),
                                  (4, 0, 0, "write"), (4, 1, 1, "to write"), (4, 2, 0, "to write")])
        entries = [(f[4], int(f[1]), int(f[2]), int(f[3])) for f in lines if f[0] == "ES"]
        self.assertEqual([e[0] for e in entries], sorted(e[0] for e in entries))
        by_text = {e[0]: e[1:] for e in entries}
        self.assertEqual(by_text["can"], (1001, 0, 0))     # no forms for what is not "to ..."
        self.assertNotIn("cans", by_text)
        self.assertEqual(by_text["write"], (4001, 0, 0))   # the base lists every verb
        self.assertEqual(by_text["wrote"], (4003, 4, 1))   # a form lists the main senses only
        self.assertEqual(by_text["joins"], (3002, 21, 0))  # ... when the group has both kinds
        self.assertEqual(problems, [])

    def test_text_outside_ascii_is_refused(self):
        class V:
            id, headword = 1, "כתב"
            row = type("Row", (), {"english": "to café", "where": "v.tsv:7"})
        with self.assertRaisesRegex(english.EnglishError, "v.tsv:7"):
            english.source_lines([V()], [], str)


class Selection(unittest.TestCase):
    def run_generator(self, verb_line):
        with tempfile.TemporaryDirectory() as d:
            verbs = os.path.join(d, "v.tsv")
            with open(verbs, "w", encoding="utf-8") as f:
                f.write(verb_line + "\n")
            gen = conjugate.Generator(os.path.join(SOURCE, "data", "tables"))
            verbs = gen.run(conjugate.read_verbs([verbs]))
            return gen, verbs

    def test_future_vowel_picks_the_table(self):
        _, a = self.run_generator("1\tלמד\tלמד\tילמד\tללמוד\tучиться\tto learn")
        _, o = self.run_generator("1\tכתב\tכתב\tיכתוב\tלכתוב\tписать\tto write")
        self.assertNotEqual(a[0].table.number, o[0].table.number)
        self.assertEqual(a[0].forms[14][1], "ילמד")

    def test_mismatch_names_the_line(self):
        gen, verbs = self.run_generator("1\tכתב\tכתב\tיכתיב\tלכתוב\tписать\tto write")
        self.assertEqual(verbs, [])
        self.assertTrue(any("v.tsv:1" in p for p in gen.problems), gen.problems)

    def test_narrower_condition_first(self):
        # אהב: the alef-first table (1=א) before the guttural-first one (1=אהחע).
        _, verbs = self.run_generator("1\tאהב\tאהב\tיאהב\tלאהוב\tлюбить\tto love")
        self.assertEqual(verbs[0].forms[11][1], "אוהב")
        # Its future-o sibling: לֶאֱסֹף, but the imperative with hiriq as אִכְלִי, עִמְדִי.
        _, verbs = self.run_generator("1\tאספ\tאסף\tיאסוף\tלאסוף\tсобирать\tto collect")
        self.assertEqual(verbs[0].forms[0][0], hebrew.unicodedata.normalize("NFC", "לֶאֱסֹף"))
        self.assertEqual(verbs[0].forms[32][0], hebrew.unicodedata.normalize("NFC", "אִסְפִי"))

    def test_stative_verb_takes_the_adjective_present(self):
        _, verbs = self.run_generator(
            "1\tישנ\tישן\tיישן\tלישון\tспать\tto sleep\tstative; past=יָשֵׁן")
        self.assertEqual(verbs[0].forms[22][1], "ישנה")
        self.assertNotIn(31, verbs[0].forms)

    def test_override_fills_other_letters_but_keeps_the_root(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "v.tsv")
            with open(path, "w", encoding="utf-8") as f:
                f.write("7\tידה\tהתוודה\tיתוודה\tלהתוודות\tпризнаваться\tto confess\n")
            gen = conjugate.Generator(os.path.join(SOURCE, "data", "tables"))
            verbs = gen.run(conjugate.read_verbs([path]))
            out = os.path.join(d, "out.tsv")
            conjugate.write_sources(verbs, out, os.path.join(d, "m.tsv"), None, gen.problems)
            root = [line.split("\t") for line in open(out, encoding="utf-8")
                    if line.startswith("V\t1\t99\t")][0]
        self.assertEqual(verbs[0].forms[14][1], "יתוודה")
        self.assertEqual(root[5].strip(), "ידה")

    def test_pointed_note_is_its_first_word(self):
        _, verbs = self.run_generator(
            "2\tנגש\tניגש\tייגש\tלגשת\tподходить\tto approach\tinf=לָגֶשֶׁת (from pa'al)")
        self.assertEqual(verbs[0].forms[0][0], hebrew.unicodedata.normalize("NFC", "לָגֶשֶׁת"))

    def test_feminine_past_plural_and_russian_finite_forms(self):
        _, verbs = self.run_generator("1\tכתב\tכתב\tיכתוב\tלכתוב\tписать; написать\tto write")
        self.assertEqual(verbs[0].forms[58], (hebrew.unicodedata.normalize("NFC", "כְּתַבְתֶּן"), "כתבתן"))
        problems = []
        search = {f[4]: (int(f[1]) % 1000, int(f[2])) for f in
                  (line.split("\t") for line in conjugate.russian_lines(verbs, problems))
                  if f[0] == "S"}
        self.assertEqual(problems, [])
        # text -> (entry number within the word's group, Hebrew form it shows)
        self.assertEqual(search["пишу"], (5, 21))
        self.assertEqual(search["пишет"], (6, 21))
        self.assertEqual(search["напишу"], (5, 11))
        self.assertEqual(search["напишет"], (6, 14))
        self.assertEqual(search["написал"], (2, 4))
        _, verbs = self.run_generator("1\tשמע\tשמע\tישמע\tלשמוע\tслышать\tto hear")
        self.assertEqual(verbs[0].forms[3][0], hebrew.unicodedata.normalize("NFC", "שָׁמַעַתְּ"))
        self.assertEqual(verbs[0].forms[53][0], hebrew.unicodedata.normalize("NFC", "שָׁמַעְתְּ"))
        # A root ending in ת after a ח/ע merges with the ending: one form, no spoken variant.
        _, verbs = self.run_generator("1\tנחת\tנחת\tינחת\tלנחות\tприземляться\tto land")
        self.assertEqual(verbs[0].forms[3][0], hebrew.unicodedata.normalize("NFC", "נָחַתְּ"))
        self.assertNotIn(53, verbs[0].forms)

    def test_passive_binyan_has_no_infinitive_or_imperative(self):
        _, verbs = self.run_generator("4\tדבר\tדובר\tידובר\t-\tобсуждаться\tto be discussed")
        self.assertTrue(verbs)
        self.assertFalse({0, 31, 32, 33, 34} & set(verbs[0].forms))


if __name__ == "__main__":
    unittest.main()
