#!/usr/bin/env python3
"""Transcription with stress of generated forms, against forms a teacher would write."""
import os
import sys
import unittest

SOURCE = os.environ.get("QUILMORA_SOURCE_DIR",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tools", "conjugate"))

import conjugate  # noqa: E402
import transcribe  # noqa: E402

# binyan, past 3ms (full spelling), form, Latin, Cyrillic
KNOWN = [
    # pa'al, strong: stress before -ti/-ta/-nu and -na, on the ending after a reduced stem
    (1, "כתב", 0, "likhtóv", "лихто́в"),
    (1, "כתב", 1, "katávti", "ката́вти"),
    (1, "כתב", 3, "katávt", "ката́вт"),
    (1, "כתב", 5, "katvá", "катва́"),
    (1, "כתב", 6, "katávnu", "ката́вну"),
    (1, "כתב", 8, "ktavtém", "ктавте́м"),          # silent shva at the start
    (1, "כתב", 13, "tikhteví", "тихтеви́"),        # shva heard after a silent one
    (1, "כתב", 19, "yikhtevú", "йихтеву́"),
    (1, "כתב", 22, "kotévet", "коте́вет"),          # segolate ending
    (1, "כתב", 23, "kotvím", "котви́м"),
    (1, "כתב", 31, "ktov", "ктов"),                 # one syllable: no mark
    (1, "כתב", 32, "kitví", "китви́"),
    (1, "כתב", 70, "tikhtóvna", "тихто́вна"),
    (1, "כתב", 84, "któvna", "кто́вна"),
    (1, "למד", 14, "yilmád", "йильма́д"),           # л before a consonant: ль
    (1, "למד", 31, "lemád", "лема́д"),              # shva heard under a first ל
    # gutturals
    (1, "שמע", 0, "lishmóa", "лишмо́а"),            # stolen patah, heard before its letter
    (1, "שמע", 3, "shamá'at", "шама́ат"),
    (1, "שמע", 5, "sham'á", "шамъа́"),              # glottal stop after a consonant
    (1, "שמע", 21, "shoméa", "шоме́а"),
    (1, "שמע", 22, "shomá'at", "шома́ат"),
    (1, "שאל", 5, "sha'alá", "шаала́"),
    (1, "שאל", 31, "she'ál", "шеа́ль"),             # shva heard before a guttural
    (1, "עמד", 14, "ya'amód", "яамо́д"),
    (1, "אכל", 0, "le'ekhól", "леэхо́ль"),
    (1, "אכל", 14, "yokhál", "йоха́ль"),
    # pe-nun, pe-yod
    (1, "נפל", 14, "yipól", "йипо́ль"),
    (1, "נתן", 0, "latét", "лате́т"),
    (1, "נתן", 1, "natáti", "ната́ти"),
    (1, "נתן", 13, "titní", "титни́"),
    (1, "ישב", 0, "lashévet", "лаше́вет"),
    (1, "ישב", 14, "yeshév", "еше́в"),
    (1, "ידע", 0, "ladá'at", "лада́ат"),
    (1, "ידע", 21, "yodéa", "йоде́а"),
    # hollow: the stem keeps its vowel and the stress, but not in the present
    (1, "קם", 1, "kámti", "ка́мти"),
    (1, "קם", 5, "káma", "ка́ма"),
    (1, "קם", 22, "kamá", "кама́"),
    (1, "קם", 19, "yakúmu", "яку́му"),
    (1, "קם", 32, "kúmi", "ку́ми"),
    (1, "קם", 70, "takómna", "тако́мна"),
    (1, "בא", 5, "bá'a", "ба́а"),
    (1, "בא", 22, "ba'á", "баа́"),
    # lamed-he: the ending takes the stress
    (1, "קנה", 1, "kaníti", "кани́ти"),
    (1, "קנה", 9, "kanú", "кану́"),
    (1, "קנה", 19, "yiknú", "йикну́"),
    (1, "קנה", 0, "liknót", "ликно́т"),
    (1, "עשה", 14, "ya'asé", "яасе́"),
    (1, "היה", 1, "hayíti", "hайи́ти"),
    (1, "היה", 5, "haytá", "hайта́"),
    (1, "היה", 12, "tihyé", "тиhъе́"),
    (1, "חי", 9, "khayú", "хаю́"),
    # lamed-alef, geminate, qamats katan
    (1, "קרא", 13, "tikre'í", "тикреи́"),
    (1, "קרא", 22, "korét", "коре́т"),
    (1, "סבב", 13, "tasóbi", "тасо́би"),
    (1, "סבב", 5, "savevá", "савева́"),              # shva heard before the same letter
    (1, "יכול", 8, "yekholtém", "ехольте́м"),
    # nif'al
    (2, "נכנס", 0, "lehikanés", "леhикане́с"),
    (2, "נכנס", 5, "nikhnesá", "нихнеса́"),
    (2, "נכנס", 22, "nikhnéset", "нихне́сет"),
    (2, "נראה", 4, "nir'á", "ниръа́"),
    (2, "נולד", 4, "nolád", "нола́д"),
    (2, "נחשב", 4, "nekhsháv", "нехша́в"),
    # pi'el, pu'al
    (3, "דיבר", 1, "dibárti", "диба́рти"),
    (3, "דיבר", 5, "dibrá", "дибра́"),             # no shva under the doubled letter today
    (3, "דיבר", 19, "yedabrú", "едабру́"),          # shva heard under a future prefix
    (3, "דיבר", 22, "medabéret", "медабе́рет"),
    (3, "ניסה", 0, "lenasót", "ленасо́т"),
    (3, "תרגם", 5, "tirgemá", "тиргема́"),
    (4, "סופר", 21, "mesupár", "месупа́р"),
    # hif'il: the stem's i keeps the stress before a vowel ending
    (5, "התחיל", 1, "hitkhálti", "hитха́льти"),
    (5, "התחיל", 5, "hitkhíla", "hитхи́ла"),
    (5, "התחיל", 22, "matkhilá", "матхила́"),
    (5, "התחיל", 32, "hatkhíli", "hатхи́ли"),
    (5, "הבין", 1, "hevánti", "hева́нти"),
    (5, "הוציא", 5, "hotsí'a", "hоци́а"),
    (5, "הראה", 9, "her'ú", "hеръу́"),
    # huf'al
    (6, "הוזמן", 5, "huzmená", "hузмена́"),
    (6, "הוחלט", 4, "hokholát", "hохола́т"),          # qamats katan before hataf qamats
    # hitpa'el
    (7, "התלבש", 0, "lehitlabésh", "леhитлабе́ш"),
    (7, "התלבש", 5, "hitlabshá", "hитлабша́"),
    (7, "התלבש", 22, "mitlabéshet", "митлабе́шет"),
    (7, "התיישב", 4, "hityashév", "hитъяше́в"),
    (7, "התפלל", 23, "mitpalelím", "митпалели́м"),
    (7, "השתמש", 4, "hishtamésh", "hиштаме́ш"),
]


def generated_verbs():
    gen = conjugate.Generator(os.path.join(SOURCE, "data", "tables"))
    rows = conjugate.read_verbs(sorted(
        os.path.join(SOURCE, "data", "verbs", f)
        for f in os.listdir(os.path.join(SOURCE, "data", "verbs")) if f.endswith(".tsv")))
    return {(v.row.binyan, v.row.past): v for v in gen.run(rows)}


class Transcription(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.verbs = generated_verbs()

    def test_known_forms(self):
        for binyan, past, form, latin, cyrillic in KNOWN:
            with self.subTest(past=past, form=form):
                v = self.verbs[(binyan, past)]
                pointed = {f: p for f, (p, _) in v.forms.items()}
                got = transcribe.transcribe(pointed[form], form, pointed, v.row.root)
                self.assertEqual(got, (latin, cyrillic), pointed[form])

    def test_stored_text_marks_stress_by_capitals(self):
        cases = [  # pointed, form, stored
            ("כָּתַבְתִּי", 1, "katAvti|катАвти"),
            ("כְּתֹב", 31, "ktov|ктов"),
            ("הָיָה", 4, "hayA|hаЯ"),          # a yod and its vowel in one letter
        ]
        for pointed, form, stored in cases:
            with self.subTest(pointed=pointed):
                text = transcribe.record_text(pointed, form)
                self.assertEqual(text, stored)
                text.encode("cp1251")


if __name__ == "__main__":
    unittest.main()
