#!/usr/bin/env python3
"""Checks of the generated dictionary.

  check_dictionary.py SOURCE_DIR WORK_DIR [--hspell /usr/bin/hspell] [--report]

Runs the generator strictly over the real verb list, then checks
  - every form's pointing: no hataf before a shva or hataf, one vowel per letter, no
    dagesh in א ה ח ע ר (a final ה's mappiq aside), final letter shapes exactly at the end,
    a final shva only on ך and on the ת of the past 2fs after a sounded letter;
  - every form: its pointed text without points equals its full spelling without the
    vowel letters that the full spelling adds;
  - every form against hspell's morphological analysis (one hspell run over all full
    spellings): the analysis with the verb's lemma (full past 3ms) and the cell's tags,
    unless the allow-list names the form;
  - the source: one model and one root record per verb, one model per table, every
    Russian row names a verb that exists, search texts in alphabetical order.
Exit status 0 when everything holds."""
import argparse
import collections
import os
import re
import subprocess
import sys
import unicodedata

# The analysis each cell must have: hspell's tags inside the parentheses.
CELL_TAGS = {
    0: ["פ,מקור"],
    1: ["פ,1,יחיד,עבר"], 2: ["פ,ז,2,יחיד,עבר"], 3: ["פ,נ,2,יחיד,עבר"], 53: ["פ,נ,2,יחיד,עבר"],
    4: ["פ,ז,3,יחיד,עבר"], 5: ["פ,נ,3,יחיד,עבר"], 6: ["פ,1,רבים,עבר"],
    8: ["פ,ז,2,רבים,עבר"], 58: ["פ,נ,2,רבים,עבר"], 9: ["פ,ז,3,רבים,עבר", "פ,נ,3,רבים,עבר"],
    11: ["פ,1,יחיד,עתיד"], 12: ["פ,ז,2,יחיד,עתיד"], 13: ["פ,נ,2,יחיד,עתיד"],
    14: ["פ,ז,3,יחיד,עתיד"], 15: ["פ,נ,3,יחיד,עתיד"], 16: ["פ,1,רבים,עתיד"],
    17: ["פ,ז,2,רבים,עתיד"], 19: ["פ,ז,3,רבים,עתיד"],
    # The cell אתן/הן: today the masculine plural serves for it too.
    20: ["פ,נ,2,רבים,עתיד", "פ,נ,3,רבים,עתיד", "פ,ז,2,רבים,עתיד", "פ,ז,3,רבים,עתיד"],
    70: ["פ,נ,2,רבים,עתיד", "פ,נ,3,רבים,עתיד"],
    21: ["פ,ז,יחיד,הווה"], 22: ["פ,נ,יחיד,הווה"], 23: ["פ,ז,רבים,הווה"], 24: ["פ,נ,רבים,הווה"],
    31: ["פ,ז,2,יחיד,ציווי"], 32: ["פ,נ,2,יחיד,ציווי"], 33: ["פ,ז,2,רבים,ציווי"],
    34: ["פ,נ,2,רבים,ציווי", "פ,ז,2,רבים,ציווי"],
    84: ["פ,נ,2,רבים,ציווי"],
}
POINTS = {chr(c) for c in range(0x05B0, 0x05C8)}
# Verbs that hspell names by another spelling than their full past 3ms.
LEMMAS = {"יכול": "יכל"}


def strip_points(text):
    return "".join(c for c in text if c not in POINTS)


def is_subsequence(short, long):
    """short is long with some ו/י taken out."""
    i = 0
    for c in long:
        if i < len(short) and c == short[i]:
            i += 1
        elif c not in "וי":
            return False
    return i == len(short)


SHVA, HATAFS, DAGESH = "\u05b0", set("\u05b1\u05b2\u05b3"), "\u05bc"
VOWEL_POINTS = {chr(c) for c in range(0x05B0, 0x05BC)} | {"\u05c7"}
FINALS, NON_FINALS = "ךםןףץ", "כמנפצ"
PAST_2FS = (3, 53)


def letters(word):
    """[(letter, set of its points)] of one pointed word."""
    out = []
    for c in unicodedata.normalize("NFD", word):
        if "\u05d0" <= c <= "\u05ea":
            out.append((c, set()))
        elif out:
            out[-1][1].add(c)
    return out


def pointing_faults(pointed, form):
    """Why a pointed form is malformed, whatever the verb: reasons, none when it is sound."""
    faults = []
    for word in pointed.split(" "):
        units = letters(word)
        for k, (c, marks) in enumerate(units):
            last = k == len(units) - 1
            if len(marks & VOWEL_POINTS) > 1:
                faults.append(f"two vowels on {c}")
            if marks & HATAFS and not last and units[k + 1][1] & (HATAFS | {SHVA}):
                faults.append(f"a hataf on {c} before a shva or hataf")
            if DAGESH in marks and c in "אהחער" and not (c == "ה" and last):
                faults.append(f"dagesh in {c}")
            if c in FINALS and not last:
                faults.append(f"final {c} inside the word")
            if c in NON_FINALS and last:
                faults.append(f"{c} ending the word")
            if last and SHVA in marks and c != "ך" and not (
                    c == "ת" and form in PAST_2FS and k and units[k - 1][1] & VOWEL_POINTS):
                faults.append(f"a final shva on {c}")
    return faults


def read_forms(path):
    forms = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            vid, binyan, table, form, lemma, pointed, plene, where = line.rstrip("\n").split("\t")
            forms.append(dict(verb=int(vid), binyan=int(binyan), table=int(table), form=int(form),
                              lemma=lemma, pointed=pointed, plene=plene, where=where))
    return forms


def read_allow(path):
    allow = {}
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) < 4 or not fields[3].strip():
                raise SystemExit(f"{path}:{lineno}: an allowed form needs lemma, form, spelling and a reason")
            allow[(fields[0], int(fields[1]), fields[2])] = fields[3]
    return allow


def hspell_analyses(hspell, words):
    """word -> set of 'lemma(tags)' and, for prefixed readings, 'prefix+lemma(tags)'."""
    text = "\n".join(words) + "\n"
    run = subprocess.run([hspell, "-l"], input=text.encode("cp1255"), stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, check=False)
    out = run.stdout.decode("cp1255", errors="replace")
    result = collections.defaultdict(set)
    word, prefix = None, ""
    for line in out.splitlines():
        m = re.match(r"^(מילה חוקית|צירוף חוקי): (\S+)$", line)
        if m:
            whole = m.group(2)
            if "+" in whole:
                prefix, rest = whole.split("+", 1)
                word = prefix + rest
            else:
                prefix, word = "", whole
            continue
        m = re.match(r"^\t(\S+)\((.*)\)$", line)
        if m and word is not None:
            result[word].add((prefix, m.group(1), m.group(2)))
            continue
        if not line.startswith("\t"):
            word = None
    return result


def agrees(entry, analyses):
    wanted = CELL_TAGS.get(entry["form"])
    if wanted is None:
        return True
    if 21 <= entry["form"] <= 24:
        # hspell leaves the gender (or the number too) out of some participles (יכל, חי).
        number = "יחיד" if entry["form"] <= 22 else "רבים"
        wanted = wanted + [f"פ,{number},הווה", "פ,הווה"]
    for prefix, lemma, tags in analyses.get(entry["plene"], ()):
        if lemma != LEMMAS.get(entry["lemma"], entry["lemma"]) or tags not in wanted:
            continue
        if entry["form"] == 0 and prefix != "ל":
            continue
        if entry["form"] != 0 and prefix:
            continue
        return True
    return False


def check_transcription(vid, form, fields, problems):
    """Every form carries its transcription: Latin|Cyrillic in code page 1251, one
    capital (the stressed vowel) in each, or none in both for a word of one syllable."""
    text = fields[7] if len(fields) > 7 else ""
    parts = text.split("|")
    try:
        text.encode("cp1251")
    except UnicodeEncodeError:
        parts = []
    if len(parts) != 2 or not all(parts):
        problems.append(f"verb {vid} form {form}: transcription {text!r} is not Latin|Cyrillic")
        return
    latin, cyrillic = parts
    stressed = [sum(c.isupper() for c in p) for p in parts]
    if (stressed[0] != stressed[1] or stressed[0] > len(latin.split())
            or not latin.isascii() or any("a" <= c.lower() <= "z" and c != "h" for c in cyrillic)):
        problems.append(f"verb {vid} form {form}: transcription {text!r} is malformed")


def check_source(path, problems):
    verbs = collections.defaultdict(lambda: collections.Counter())
    table_models = collections.defaultdict(set)
    verb_tables = collections.defaultdict(set)
    group_rows = []
    search = []
    english_rows = []
    english_search = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "V":
                vid, form, table = int(fields[1]), int(fields[2]), int(fields[3])
                verbs[vid][form] += 1
                verb_tables[vid].add(table)
                if form == 98:
                    table_models[table].add(fields[5])
                elif form < 98:
                    check_transcription(vid, form, fields, problems)
            elif fields[0] == "G":
                group_rows.append(int(fields[2]))
            elif fields[0] == "S":
                search.append(fields[4])
            elif fields[0] == "EG":
                english_rows.append(int(fields[2]))
            elif fields[0] == "ES":
                english_search.append(fields[4])
    for vid, forms in verbs.items():
        if forms[98] != 1 or forms[99] != 1:
            problems.append(f"verb {vid}: {forms[98]} model and {forms[99]} root records")
        if len(verb_tables[vid]) != 1:
            problems.append(f"verb {vid}: records in several tables {sorted(verb_tables[vid])}")
    for table, models in table_models.items():
        if len(models) != 1:
            problems.append(f"table {table}: several models {sorted(models)}")
    for language, rows in (("Russian", group_rows), ("English", english_rows)):
        for vid in rows:
            if vid and vid not in verbs:
                problems.append(f"a {language} row names verb {vid}, which does not exist")
    keys = [s.lower().replace("ё", "е") for s in search]
    if keys != sorted(keys):
        problems.append("the Russian search texts are not in alphabetical order")
    keys = [s.lower() for s in english_search]
    if keys != sorted(keys):
        problems.append("the English search texts are not in alphabetical order")
    if not english_search:
        problems.append("no English search texts")
    return len(verbs), len(table_models), len(search)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("source_dir")
    ap.add_argument("work_dir")
    ap.add_argument("--hspell", default="/usr/bin/hspell")
    args = ap.parse_args()
    os.makedirs(args.work_dir, exist_ok=True)
    out = os.path.join(args.work_dir, "dictionary.tsv")
    forms_path = os.path.join(args.work_dir, "forms.tsv")
    gen = [sys.executable, os.path.join(args.source_dir, "tools/conjugate/conjugate.py"),
           "--tables", os.path.join(args.source_dir, "data/tables"),
           "--verbs", os.path.join(args.source_dir, "data/verbs"),
           "--verbs", os.path.join(args.source_dir, "data/tables/sample-verbs.tsv"),
           "--out", out, "--models", os.path.join(args.work_dir, "table-models.tsv"),
           "--forms", forms_path, "--strict"]
    problems = []
    run = subprocess.run(gen, stderr=subprocess.PIPE, text=True, check=False)
    sys.stderr.write(run.stderr)
    if run.returncode != 0:
        problems.append("the generator failed (messages above)")
        if not os.path.exists(forms_path):
            print("\n".join(problems))
            return 1

    forms = read_forms(forms_path)
    for e in forms:
        bare = strip_points(e["pointed"])
        if not is_subsequence(bare, e["plene"]):
            problems.append(f"{e['where']}: form {e['form']} pointed {e['pointed']} does not fit "
                            f"the full spelling {e['plene']}")

        for why in pointing_faults(e["pointed"], e["form"]):
            problems.append(f"{e['where']}: {e['lemma']} form {e['form']} {e['pointed']}: {why}")

    allow = read_allow(os.path.join(args.source_dir, "tests/dictionary/hspell-allow.tsv"))
    checked = [e for e in forms if e["form"] in CELL_TAGS]
    if os.path.exists(args.hspell):
        analyses = hspell_analyses(args.hspell, sorted({e["plene"] for e in checked}))
        agreed = allowed = 0
        used_allow = set()
        for e in checked:
            key = (e["lemma"], e["form"], e["plene"])
            if agrees(e, analyses):
                agreed += 1
            elif key in allow:
                allowed += 1
                used_allow.add(key)
            else:
                got = sorted(f"{p}+{l}({t})" if p else f"{l}({t})"
                             for p, l, t in analyses.get(e["plene"], ()))
                problems.append(f"{e['where']}: form {e['form']} {e['plene']} ({e['pointed']}): "
                                f"hspell has {', '.join(got) or 'no analysis'}")
        for key in sorted(set(allow) - used_allow):
            problems.append(f"hspell-allow.tsv: {key} is no longer needed or not generated")
        share = 100.0 * allowed / max(1, len(checked))
        print(f"hspell: {len(checked)} forms, {agreed} agree, {allowed} allow-listed ({share:.2f}%)")
        if share > 1.0:
            problems.append(f"the allow-list covers {share:.2f}% of the forms, more than 1%")
    else:
        problems.append(f"{args.hspell} not found (scripts/deps.sh installs hspell)")

    nverbs, ntables, nsearch = check_source(out, problems)
    print(f"source: {nverbs} verbs, {ntables} tables, {len(forms)} forms, {nsearch} Russian search texts")
    for p in problems:
        print(p)
    print(f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
