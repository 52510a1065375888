#!/usr/bin/env python3
"""Sanity check of the verb list: columns, roots, binyan shapes, Russian senses."""
import glob, os, re, sys

HEB = set("אבגדהוזחטיכלמנסעפצקרשת")
FINAL = set("ךםןףץ")
PAST_PREFIX = {2: ("נ",), 5: ("ה",), 6: ("הו",), 7: ("הת", "הש", "הס", "הצ", "הז", "היט", "הט", "הד", "היד")}
FUT_PREFIX = {1: "י", 2: "יי", 3: "י", 4: "י", 5: "י", 6: "יו", 7: "י"}
INF_PREFIX = {1: "ל", 2: "לה", 3: "ל", 5: "לה", 7: "לה"}
RU_SENSE = re.compile(r"^[а-яё-]+(?:ть|ться|ти|тись|чь|чься)(?:\s+(?:[а-яё-]+|\([^()]*\)))*$")

def heb_word(w):
    return (w and all(c in HEB or c in FINAL for c in w) and not any(c in FINAL for c in w[:-1])
            and w[-1] not in "כמנפצ")

def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    errors = 0
    seen = {}
    counts = {}
    for path in sorted(glob.glob(os.path.join(folder, "*.tsv"))):
        for n, line in enumerate(open(path, encoding="utf-8"), 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            f = line.split("\t")
            def err(msg):
                nonlocal errors
                errors += 1
                print(f"{os.path.basename(path)}:{n}: {msg}: {line}")
            if len(f) not in (7, 8):
                err(f"{len(f)} columns"); continue
            b, root, past, fut, inf, ru, en = f[:7]
            note = f[7] if len(f) == 8 else ""
            if b not in "1234567" or len(b) != 1:
                err("binyan"); continue
            b = int(b)
            counts[b] = counts.get(b, 0) + 1
            if not (3 <= len(root) <= 4 and all(c in HEB for c in root)):
                err("root")
            for w in (past, fut) + ((inf,) if inf != "-" else ()):
                if not heb_word(w):
                    err(f"hebrew word {w}")
            if b in PAST_PREFIX and not past.startswith(PAST_PREFIX[b]):
                err("past shape")
            if not fut.startswith(FUT_PREFIX[b]):
                if not (b == 2 and fut.startswith("י") and "irregular" in note):
                    err("future shape")
            if b in (4, 6):
                if inf != "-":
                    err("passive infinitive")
            elif not inf.startswith(INF_PREFIX[b]) and "irregular" not in note and inf != "-":
                err("infinitive shape")
            if b == 4 and ("ו" not in past[:3] or "ו" not in fut[1:4]):
                err("pual vowel")
            key = (b, root)
            if key in seen and "homonym" not in note:
                err(f"duplicate of line {seen[key]}")
            seen[key] = n
            if not ru:
                err("russian empty")
            for s in ru.split("; "):
                if not RU_SENSE.match(s):
                    err(f"russian sense '{s}'")
            for s in en.split("; "):
                if not s.startswith("to ") and not s.startswith("(to ") and s != "can":
                    err(f"english sense '{s}'")
    total = sum(counts.values())
    print("per binyan:", dict(sorted(counts.items())), "total", total)
    return 1 if errors else 0

if __name__ == "__main__":
    sys.exit(main())
