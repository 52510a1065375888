"""Conjugation tables: one paradigm per table number, read from data/tables/*.tsv.

Lines (TAB-separated, '#' starts a comment line):
  T  number  base  condition  model  description
  F  form    template
  R  from    to
A T line opens a table; F lines give its forms. `base` is another table number whose
forms this table starts from (or "-"); an F line with template "-" drops an inherited
form; an R line rewrites every inherited template, replacing `from` by `to` (a weak
class that differs from its base in one place of every form). `condition` says which roots the table serves (see Condition)."""
import glob
import os

import hebrew

BINYAN_FORMS = tuple([0, 1, 2, 3, 4, 5, 6, 8, 9, 11, 12, 13, 14, 15, 16, 17, 19, 20,
                      21, 22, 23, 24, 31, 32, 33, 34])


class DataError(Exception):
    pass


class Condition:
    """Space-separated tests on the root letters, all of which must hold:
    `1=אהחע` letter 1 is one of these, `3!=אה` letter 3 is none of these,
    `2==3` letters 2 and 3 are the same, `len=4` the root has 4 letters, `*` any root,
    `stative` the verb's note calls it stative (its present is the adjective)."""

    def __init__(self, text):
        self.text = text
        self.tests = []
        # How many letters the tests let through, summed: of two conditions with as many
        # tests the narrower one is the more specific (1=א before 1=אהחע).
        self.breadth = 0
        for part in text.split():
            if part == "*":
                continue
            if part == "stative":
                self.tests.append(lambda r, notes: "stative" in notes)
                self.breadth += 1
            elif part.startswith("len="):
                n = int(part[4:])
                self.tests.append(lambda r, notes, n=n: len(r) == n)
                self.breadth += 22
            elif "==" in part:
                a, b = (int(x) for x in part.split("=="))
                self.tests.append(lambda r, notes, a=a, b=b: len(r) >= max(a, b) and r[a - 1] == r[b - 1])
                self.breadth += 1
            elif "!=" in part:
                a, letters = part.split("!=")
                self.tests.append(lambda r, notes, a=int(a), s=letters: len(r) >= a and r[a - 1] not in s)
                self.breadth += 22 - len(letters)
            elif "=" in part:
                a, letters = part.split("=")
                self.tests.append(lambda r, notes, a=int(a), s=letters: len(r) >= a and r[a - 1] in s)
                self.breadth += len(letters)
            else:
                raise DataError(f"unknown condition {part!r}")

    @property
    def specificity(self):
        """Sort key: more tests first, then the narrower."""
        return (-len(self.tests), self.breadth)

    def __call__(self, root, notes=frozenset()):
        return all(t(root, notes) for t in self.tests)


class Table:
    def __init__(self, number, base, condition, model, description, where):
        self.number = number
        self.base = base
        self.condition = condition
        self.model = model
        self.description = description
        self.where = where
        self.own = {}      # form -> template or None (dropped)
        self.rewrites = []  # (from, to) applied to inherited templates
        self.forms = {}    # resolved: form -> template

    @property
    def binyan(self):
        return self.number // 10000


def load(folder):
    tables = {}
    order = []
    # Paradigm files are named by binyan (1-paal.tsv); the folder's other files
    # (overrides, sin letters, sample verbs) are read by the generator itself.
    for path in sorted(glob.glob(os.path.join(folder, "[1-7]-*.tsv"))):
        current = None
        with open(path, encoding="utf-8") as f:
            for lineno, line in enumerate(f, 1):
                line = line.rstrip("\n")
                where = f"{path}:{lineno}"
                if not line.strip() or line.lstrip().startswith("#"):
                    continue
                fields = line.split("\t")
                if fields[0] == "T":
                    if len(fields) < 6:
                        raise DataError(f"{where}: a T line needs 6 fields")
                    number = int(fields[1])
                    if not 10000 <= number <= 79999:
                        raise DataError(f"{where}: table number {number} outside 10000-79999")
                    if number in tables:
                        raise DataError(f"{where}: table {number} given twice")
                    base = None if fields[2] == "-" else int(fields[2])
                    current = Table(number, base, Condition(fields[3]), fields[4], fields[5], where)
                    tables[number] = current
                    order.append(number)
                elif fields[0] == "F":
                    if current is None or len(fields) < 3:
                        raise DataError(f"{where}: an F line needs a table and 3 fields")
                    form = int(fields[1])
                    if form in current.own:
                        raise DataError(f"{where}: form {form} given twice")
                    template = fields[2]
                    if template != "-":
                        try:
                            hebrew.parse(template)
                        except hebrew.TemplateError as e:
                            raise DataError(f"{where}: {e}")
                    current.own[form] = None if template == "-" else template
                elif fields[0] == "R":
                    if current is None or len(fields) < 3:
                        raise DataError(f"{where}: an R line needs a table and 3 fields")
                    current.rewrites.append((fields[1], fields[2]))
                else:
                    raise DataError(f"{where}: unknown line kind {fields[0]!r}")
    for number in order:
        _resolve(tables, number, set())
        for form, template in tables[number].forms.items():
            try:
                hebrew.parse(template)
            except hebrew.TemplateError as e:
                raise DataError(f"{tables[number].where}: form {form}: {e}")
    return [tables[n] for n in order]


def _resolve(tables, number, seen):
    t = tables[number]
    if t.forms:
        return t.forms
    if number in seen:
        raise DataError(f"{t.where}: tables inherit from each other in a circle")
    seen.add(number)
    forms = {}
    if t.base is not None:
        if t.base not in tables:
            raise DataError(f"{t.where}: base table {t.base} does not exist")
        for form, template in _resolve(tables, t.base, seen).items():
            for a, b in t.rewrites:
                template = template.replace(a, b)
            forms[form] = template
    for form, template in t.own.items():
        if template is None:
            forms.pop(form, None)
        else:
            forms[form] = template
    t.forms = forms
    return forms
