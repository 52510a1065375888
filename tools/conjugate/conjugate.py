#!/usr/bin/env python3
"""Expands the conjugation tables over the verb list into the dictionary builder's source.

  conjugate.py --tables data/tables --verbs data/verbs [--verbs more.tsv ...]
               --out dictionary.tsv --models table-models.tsv [--forms forms.tsv] [--strict]

Writes V (hebrew.db), G (russian.db), S (rusearch.db), EG (english.db) and ES (ensearch.db)
lines (docs/source-format.md),
the table models for the table picker, and optionally every generated form with its
plene spelling for the checks. Verbs that no table serves are reported on stderr and left
out; with --strict they fail the run."""
import argparse
import glob
import os
import sys
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import english  # noqa: E402
import hebrew  # noqa: E402
import russian  # noqa: E402
import tables as tablemod  # noqa: E402
import transcribe  # noqa: E402

MODEL_FORM, ROOT_FORM, FIRST_TRANSLATION = 98, 99, 100
INFINITIVE, PAST_3MS, PAST_3FS, PAST_3P, FUTURE_3MS = 0, 4, 5, 9, 14
PAST_2MP, PAST_2FP = 8, 58  # the feminine is an additional form of the past אתם/ן cell
PAST_2FS, PAST_2FS_SPOKEN = 3, 53
# Russian past forms and the Hebrew form each of them stands for.
RUSSIAN_PAST_FORMS = ((2, PAST_3MS), (3, PAST_3FS), (4, PAST_3P))
# Russian 1s and 3s: the present of an imperfective stands for the Hebrew present, the
# simple future of a perfective (and буду, будет) for the Hebrew future.
PRESENT_MS, FUTURE_1S = 21, 11
RUSSIAN_PRESENT_KEYS = (5, 6)


class VerbRow:
    def __init__(self, where, fields):
        self.where = where
        fields = fields + [""] * (8 - len(fields))
        self.binyan = int(fields[0])
        self.root = fields[1].strip()
        self.past = fields[2].strip()
        self.future = fields[3].strip()
        self.infinitive = fields[4].strip()
        self.russian = fields[5].strip()
        self.english = fields[6].strip()
        self.pointed = {}
        self.table = None
        self.flags = set()     # note items without a value: stative, irregular, ...
        self.forms_root = None  # the letters the templates are filled with, when not the root
        self.note = ""
        self.add_note(fields[7].strip())

    def add_note(self, note):
        self.note = "; ".join(x for x in (self.note, note) if x)
        for part in note.split(";"):
            part = part.strip()
            for key, form in (("past=", PAST_3MS), ("fut=", FUTURE_3MS), ("inf=", INFINITIVE)):
                if part.startswith(key) and part[len(key):].split():
                    # The pointed word; a remark may follow it in parentheses.
                    self.pointed[form] = part[len(key):].split()[0]
            if part.startswith("table="):
                self.table = int(part[len("table="):])
            elif part and "=" not in part:
                self.flags.add(part)


def read_verbs(paths):
    rows = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for lineno, line in enumerate(f, 1):
                line = line.rstrip("\n")
                if not line.strip() or line.lstrip().startswith("#"):
                    continue
                where = f"{path}:{lineno}"
                fields = line.split("\t")
                if len(fields) < 7:
                    raise tablemod.DataError(f"{where}: a verb line needs at least 7 fields")
                try:
                    rows.append(VerbRow(where, fields))
                except ValueError as e:
                    raise tablemod.DataError(f"{where}: {e}")
    return rows


def read_keyed(path, width):
    """Lines of `width` TAB-separated fields from a small data file (missing file: none)."""
    out = []
    if not os.path.exists(path):
        return out
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) < width:
                raise tablemod.DataError(f"{path}:{lineno}: needs {width} fields")
            out.append((f"{path}:{lineno}", fields))
    return out


def same_pointing(a, b):
    return unicodedata.normalize("NFD", a) == unicodedata.normalize("NFD", b)


class Verb:
    def __init__(self, vid, row, table, forms):
        self.id = vid
        self.row = row
        self.table = table
        self.forms = forms  # form -> (pointed, plene)

    @property
    def headword(self):
        """The word that stands for the verb in translation rows: infinitive, else past 3ms."""
        return self.forms.get(INFINITIVE, self.forms[PAST_3MS])[0]


class Generator:
    def __init__(self, table_dir):
        self.tables = tablemod.load(table_dir)
        self.by_number = {t.number: t for t in self.tables}
        # Sin letters: per root, or per verb where a root has a שׁ and a שׂ homonym.
        self.sin = {}
        for where, f in read_keyed(os.path.join(table_dir, "sin.tsv"), 2):
            try:
                if len(f) >= 4:
                    self.sin[(int(f[0]), f[1], f[2])] = {int(x) for x in f[3].split(",")}
                else:
                    self.sin[f[0]] = {int(x) for x in f[1].split(",")}
            except ValueError as e:
                raise tablemod.DataError(f"{where}: {e}")
        # Irregular forms and per-verb settings: binyan, root, past 3ms, then a form number
        # and its template ("-" drops the form), or `table` N, `note` text (added to the
        # verb's note), `root` letters (filled into the templates instead of the root).
        self.overrides = {}
        self.settings = {}
        for where, f in read_keyed(os.path.join(table_dir, "overrides.tsv"), 5):
            key = (int(f[0]), f[1], f[2])
            if f[3] in ("table", "note", "root"):
                self.settings.setdefault(key, {})[f[3]] = f[4]
                continue
            try:
                form = int(f[3])
                if f[4] != "-":
                    hebrew.parse(f[4])
            except (ValueError, hebrew.TemplateError) as e:
                raise tablemod.DataError(f"{where}: {e}")
            self.overrides.setdefault(key, {})[form] = None if f[4] == "-" else f[4]
        self.used_overrides = set()
        self.problems = []

    def conjugate(self, table, row):
        sin = self.sin.get((row.binyan, row.root, row.past), self.sin.get(row.root, ()))
        letters = row.forms_root or row.root
        # A four-letter root said with its third letter soft (tilfen, pisfes), against the
        # hard sound after a closed syllable.
        soft = (3,) if "fricative" in row.flags else ()
        forms = {}
        for form, template in table.forms.items():
            forms[form] = hebrew.render(template, letters, sin, table.binyan, soft)
        for form, template in self.overrides.get((row.binyan, row.root, row.past), {}).items():
            if template is None:
                forms.pop(form, None)
            else:
                forms[form] = hebrew.render(template, letters, sin, table.binyan, soft)
        overridden = self.overrides.get((row.binyan, row.root, row.past), {})
        if PAST_2MP in forms and PAST_2FP not in overridden:
            # אתן beside אתם in the past cell: the same form with the feminine ending.
            p, w = forms[PAST_2MP]
            if p.endswith("ם") and w.endswith("ם"):
                forms[PAST_2FP] = (p[:-1] + "ן", w[:-1] + "ן")
        if PAST_2FS in forms and PAST_2FS_SPOKEN not in overridden:
            # Classical שָׁמַעַתְּ stays the form; the spoken שָׁמַעְתְּ beside it. Only a last root
            # ח/ע takes the helping patah: נָחַתְּ (the root ת merged) has no other form.
            p, w = forms[PAST_2FS]
            tail = unicodedata.normalize("NFC", hebrew.PATAH + "ת" + hebrew.DAGESH + hebrew.SHVA)
            if p.endswith(tail) and p[-5] in "חע" and letters[-1] in "חע":
                forms[PAST_2FS_SPOKEN] = (p[:-4] + hebrew.SHVA + p[-3:], w)
        return forms

    def matches(self, forms, row, pointing=True):
        want = {PAST_3MS: row.past, FUTURE_3MS: row.future,
                INFINITIVE: None if row.infinitive == "-" else row.infinitive}
        for form, plene in want.items():
            have = forms.get(form)
            if plene is None:
                if have is not None:
                    return False
            elif have is None or have[1] != plene:
                return False
        for form, text in row.pointed.items() if pointing else ():
            if form not in forms or not same_pointing(forms[form][0], text):
                return False
        return True

    def choose(self, row):
        key = (row.binyan, row.root, row.past)
        settings = self.settings.get(key, {})
        if settings or key in self.overrides:
            self.used_overrides.add(key)
        if "note" in settings:
            row.add_note(settings["note"])
        if "root" in settings:
            row.forms_root = hebrew.unfinal(settings["root"])
        if "table" in settings:
            row.table = int(settings["table"])
        letters = row.forms_root or row.root
        if row.table is not None:
            candidates = [self.by_number[row.table]] if row.table in self.by_number else []
        else:
            # The most specific condition first: a table for a weak class before the general one.
            candidates = sorted((t for t in self.tables
                                 if t.binyan == row.binyan and t.condition(letters, row.flags)),
                                key=lambda t: t.condition.specificity)
        tried = []
        fallback = None
        # A stative verb takes a stative table even where another matches more closely.
        passes = [candidates]
        if "stative" in row.flags:
            passes.insert(0, [t for t in candidates if "stative" in t.condition.text.split()])
        for group in passes:
            for t in group:
                forms = self.conjugate(t, row)
                if self.matches(forms, row):
                    return t, forms
                if fallback is None and self.matches(forms, row, pointing=False):
                    fallback = t, forms
            if fallback is not None:
                break
        if fallback is not None:
            # The note's pointing wins over the table's for the forms it names.
            t, forms = fallback
            for form, text in row.pointed.items():
                if form in forms:
                    forms[form] = (unicodedata.normalize("NFC", text), forms[form][1])
            return t, forms
        for t in candidates:
            forms = self.conjugate(t, row)
            tried.append(f"{t.number}: {forms.get(PAST_3MS, ('', '-'))[1]} "
                         f"{forms.get(FUTURE_3MS, ('', '-'))[1]} {forms.get(INFINITIVE, ('', '-'))[1]}")
        self.problems.append(f"{row.where}: no table gives {row.past} {row.future} "
                             f"{row.infinitive} for root {row.root}"
                             + (f" (tried {'; '.join(tried)})" if tried else " (no table for this root)"))
        return None, None

    def run(self, rows):
        verbs = []
        seen = set()
        for row in rows:
            key = (row.binyan, row.root, row.past)
            if key in seen:
                self.problems.append(f"{row.where}: verb {row.past} of root {row.root} listed twice")
                continue
            seen.add(key)
            if len(row.root) not in (3, 4) or any(c not in hebrew.LETTERS for c in row.root):
                self.problems.append(f"{row.where}: root {row.root!r} is not 3 or 4 Hebrew letters")
                continue
            row.root = hebrew.unfinal(row.root)
            table, forms = self.choose(row)
            if table is None:
                continue
            verbs.append(Verb(len(verbs) + 1, row, table, forms))
        for key in sorted((set(self.overrides) | set(self.settings)) - self.used_overrides):
            self.problems.append(f"overrides.tsv: no verb {key[2]} of root {key[1]} in binyan {key[0]}")
        return verbs


def root_texts(root):
    """(root as the page shows it, root key that links the binyans): כ-ת-ב and כתב."""
    letters = list(root)
    letters[-1] = hebrew.FINAL.get(letters[-1], letters[-1])
    return "-".join(letters), "".join(letters)


def esc(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def write_sources(verbs, out, models_out, forms_out, problems):
    lines = ["# Generated by tools/conjugate from data/tables and the verb list; do not edit."]
    for v in verbs:
        t = v.table
        lines.append(f"# verb {v.id}: {v.row.root} {v.row.past}, table {t.number} ({v.row.where})")
        pointed = {form: p for form, (p, _) in v.forms.items()}
        for form in sorted(v.forms):
            p, w = v.forms[form]
            # The fourth text: the form's transcription (the Russian text stays empty).
            spoken = transcribe.record_text(p, form, pointed, v.row.root)
            lines.append(f"V\t{v.id}\t{form}\t{t.number}\t{esc(p)}\t{esc(w)}\t\t{esc(spoken)}")
        lines.append(f"V\t{v.id}\t{MODEL_FORM}\t{t.number}\t{esc(t.model)}\t{esc(t.model)}")
        shown, key = root_texts(v.row.root)
        lines.append(f"V\t{v.id}\t{ROOT_FORM}\t{t.number}\t{shown}\t{key}")
        for i, (_, sense) in enumerate(russian.split_senses(v.row.russian)):
            russian.check_markers(sense, v.row.where)
            lines.append(f"V\t{v.id}\t{FIRST_TRANSLATION + i}\t{t.number}\t{esc(v.headword)}\t-"
                         f"\t{esc(sense)}\t{esc(v.row.english)}")
    lines.extend(russian_lines(verbs, problems))
    lines.extend(english.source_lines(verbs, problems, esc))
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    used = sorted({v.table.number for v in verbs})
    with open(models_out, "w", encoding="utf-8") as f:
        f.write("# table number\tmodel text (one row per table that has verbs, ascending)\n")
        for n in used:
            for v in verbs:
                if v.table.number == n:
                    f.write(f"{n}\t{v.table.model}\n")
                    break
    if forms_out:
        with open(forms_out, "w", encoding="utf-8") as f:
            f.write("# verb\tbinyan\ttable\tform\tlemma\tpointed\tplene\twhere\n")
            for v in verbs:
                lemma = v.forms[PAST_3MS][1]
                for form in sorted(v.forms):
                    p, w = v.forms[form]
                    f.write(f"{v.id}\t{v.row.binyan}\t{v.table.number}\t{form}\t{lemma}\t{p}\t{w}"
                            f"\t{v.row.where}\n")


def russian_lines(verbs, problems):
    """Groups of Hebrew verbs per Russian infinitive, and the search entries in order."""
    groups = {}
    for v in verbs:
        for i, (key, sense) in enumerate(russian.split_senses(v.row.russian)):
            groups.setdefault(key, []).append((v, sense, i == 0))
    names = sorted(groups, key=russian.sort_key)
    known = russian.known_verbs(names)
    lines = []
    entries = []
    for g, name in enumerate(names, 1):
        russian.check_markers(name, f"Russian word {name!r}")
        lines.append(f"G\t{g}\t0\t0\t{esc(name)}\t")
        rows = groups[name]
        for v, sense, first in rows:
            lines.append(f"G\t{g}\t{v.id}\t{1 if first else 0}\t{esc(sense)}\t{esc(v.headword)}")
        entries.append((name, g * 1000 + 1, INFINITIVE, 0))
        flagged = sum(1 for _, _, first in rows if first)
        # A past form lists the verbs for which this word is the main sense, when there
        # are both kinds; otherwise all of them.
        narrow = 1 if 0 < flagged < len(rows) else 0
        try:
            past = russian.past_forms(name) if russian.is_infinitive(name.split(" ")[0]) else ()
        except russian.RussianError as e:
            problems.append(f"{e} (add it to the exceptions of tools/conjugate/russian.py)")
            past = ()
        if past:
            for (n, form), text in zip(RUSSIAN_PAST_FORMS, past):
                entries.append((text, g * 1000 + n, form, narrow))
        for text, key, form in present_entries(name, g, known, problems):
            entries.append((text, key, form, narrow))
    entries.sort(key=lambda e: (russian.sort_key(e[0]), e[1]))
    for text, key, form, narrow in entries:
        if len(text.encode("cp1251")) > 39:
            raise tablemod.DataError(f"Russian search text longer than 39 bytes: {text!r}")
        lines.append(f"S\t{key}\t{form}\t{narrow}\t{esc(text)}")
    return lines


def present_entries(name, g, known, problems):
    """Search entries for the 1s and 3s of a Russian verb; none for a phrase with быть (its
    present is not said) or a form longer than a search text holds."""
    first = name.split(" ")[0]
    if not russian.is_infinitive(first) or (first == "быть" and name != first):
        return []
    try:
        forms = russian.present_forms(name)
        future = name == "быть" or russian.is_perfective(name, known)
    except russian.RussianError as e:
        problems.append(f"{e} (add it to the exceptions of tools/conjugate/russian.py)")
        return []
    hebrew_forms = (FUTURE_1S, FUTURE_3MS) if future else (PRESENT_MS, PRESENT_MS)
    return [(text, g * 1000 + n, form)
            for n, form, text in zip(RUSSIAN_PRESENT_KEYS, hebrew_forms, forms)
            if text and len(text.encode("cp1251")) <= 39]


def verb_files(args):
    paths = []
    for item in args.verbs:
        if os.path.isdir(item):
            paths.extend(sorted(glob.glob(os.path.join(item, "*.tsv"))))
        else:
            paths.append(item)
    return paths


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--tables", required=True)
    ap.add_argument("--verbs", action="append", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--models", required=True)
    ap.add_argument("--forms")
    ap.add_argument("--strict", action="store_true")
    args = ap.parse_args(argv)
    try:
        gen = Generator(args.tables)
        rows = read_verbs(verb_files(args))
        verbs = gen.run(rows)
        write_sources(verbs, args.out, args.models, args.forms, gen.problems)
    except (tablemod.DataError, hebrew.TemplateError, russian.RussianError, english.EnglishError,
            UnicodeError) as e:
        print(f"conjugate: error: {e}", file=sys.stderr)
        return 1
    for p in gen.problems:
        print(f"conjugate: {'error' if args.strict else 'warning'}: {p}", file=sys.stderr)
    print(f"conjugate: {len(verbs)} verbs from {len(rows)} lines, "
          f"{sum(len(v.forms) for v in verbs)} forms, {len({v.table.number for v in verbs})} tables",
          file=sys.stderr)
    return 1 if (args.strict and gen.problems) else 0


if __name__ == "__main__":
    sys.exit(main())
