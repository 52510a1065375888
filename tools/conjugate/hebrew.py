"""Hebrew forms from templates: letter rules, pointed text and full (plene) spelling.

A template is an ASCII-marked string. Digits 1-4 are root-letter slots; Hebrew letters
stand for themselves. After a letter may follow, in any order:
  *  dagesh lene (kept only on b g d k p t)      .  dagesh forte (always)
  a patah  A qamats  e segol  E tsere  i hiriq  o holam  u qubuts  | qamats katan
  -  silent shva (stays a shva on a guttural)
  :  shva that turns into hataf patah on a guttural
  @ hataf patah  % hataf segol  & hataf qamats
  +  the full spelling writes a vowel letter for this vowel (vav for o u |, yod otherwise)
  !  the full spelling writes no vowel letter for this vowel
  =  a consonant ו/י that the full spelling writes double where the rules would not
     (הָיְתָה: הייתה); ~ one written single where the rules would double it
A space separates words.
"""
import unicodedata

GUTTURALS = set("אהחע")
BEGADKEFAT = set("בגדכפת")
FINAL = {"כ": "ך", "מ": "ם", "נ": "ן", "פ": "ף", "צ": "ץ"}
UNFINAL = {v: k for k, v in FINAL.items()}
LETTERS = set("אבגדהוזחטיכלמנסעפצקרשת") | set(FINAL.values())

SHVA, HATAF_SEGOL, HATAF_PATAH, HATAF_QAMATS = "\u05b0", "\u05b1", "\u05b2", "\u05b3"
HIRIQ, TSERE, SEGOL, PATAH, QAMATS, HOLAM, QUBUTS = (
    "\u05b4", "\u05b5", "\u05b6", "\u05b7", "\u05b8", "\u05b9", "\u05bb")
DAGESH, SHIN_DOT, SIN_DOT = "\u05bc", "\u05c1", "\u05c2"
POINTS = {chr(c) for c in range(0x05B0, 0x05C8)}

VOWELS = {"a": PATAH, "A": QAMATS, "e": SEGOL, "E": TSERE, "i": HIRIQ, "o": HOLAM,
          "u": QUBUTS, "|": QAMATS, "-": SHVA, ":": SHVA, "@": HATAF_PATAH,
          "%": HATAF_SEGOL, "&": HATAF_QAMATS}
SHVAS = {"-", ":"}


class TemplateError(ValueError):
    pass


class Unit:
    """One letter with its marks."""
    __slots__ = ("letter", "slot", "dagesh", "vowel", "plene", "sin", "virtual", "written")

    def __init__(self, letter, slot=None):
        self.letter = letter
        self.slot = slot
        self.dagesh = None  # None, "lene" or "forte"
        self.vowel = None   # a key of VOWELS
        self.plene = None   # None, "+" or "!"
        self.sin = False
        self.virtual = False  # meant to be doubled, but a guttural that refuses it
        self.written = None   # None, "=" (double) or "~" (single): a consonant ו/י


def parse(template):
    """Splits a template into words of units."""
    words, units = [], []
    for ch in template:
        if ch == " ":
            if units:
                words.append(units)
            units = []
        elif ch in "1234" or ch in LETTERS:
            units.append(Unit(UNFINAL.get(ch, ch), int(ch) if ch in "1234" else None))
        elif not units:
            raise TemplateError(f"mark {ch!r} before any letter in {template!r}")
        elif ch == "*":
            units[-1].dagesh = "lene"
        elif ch == ".":
            units[-1].dagesh = "forte"
        elif ch in VOWELS:
            if units[-1].vowel is not None:
                raise TemplateError(f"two vowels on one letter in {template!r}")
            units[-1].vowel = ch
        elif ch in "+!":
            units[-1].plene = ch
        elif ch in "=~":
            units[-1].written = ch
        else:
            raise TemplateError(f"unknown character {ch!r} in {template!r}")
    if units:
        words.append(units)
    return words


def fill(words, root, sin_letters, binyan, soft_slots=()):
    """Puts the root letters into the slots and applies the rules that depend on them;
    the root letters in `soft_slots` keep their fricative sound (טִלְפֵן, פִּסְפֵס)."""
    out = []
    for units in words:
        filled = []
        for u in units:
            v = Unit(root[u.slot - 1] if u.slot else u.letter, u.slot)
            if u.slot and u.slot > len(root):
                raise TemplateError(f"slot {u.slot} in a root of {len(root)} letters")
            v.dagesh, v.vowel, v.plene, v.written = u.dagesh, u.vowel, u.plene, u.written
            v.sin = v.letter == "ש" and u.slot is not None and u.slot in sin_letters
            if u.slot in soft_slots and v.dagesh == "lene":
                v.dagesh = None
            filled.append(v)
        filled = _assimilate(filled)
        _letter_rules(filled, binyan)
        out.append(filled)
    return out


def _assimilate(units):
    """A root's last נ or ת before an ending that starts with the same letter merges into
    it: the ending's letter is doubled instead (שָׁכַנּוּ, כָּרַתִּי)."""
    out = []
    for k, u in enumerate(units):
        nxt = units[k + 1] if k + 1 < len(units) else None
        if (u.slot and u.letter in "נת" and u.vowel == "-"
                and nxt is not None and nxt.slot is None and nxt.letter == u.letter):
            nxt.dagesh = "forte"
            continue
        out.append(u)
    return out


def _letter_rules(units, binyan):
    if units and units[0].letter in BEGADKEFAT and units[0].dagesh is None:
        units[0].dagesh = "lene"  # a word starts with a hard בגדכפת (דְּעִי)
    for k, u in enumerate(units):
        if u.dagesh == "lene" and u.letter not in BEGADKEFAT:
            u.dagesh = None
        if u.dagesh == "forte" and (u.letter in GUTTURALS or u.letter == "ר"):
            u.dagesh = None
            u.virtual = True
            # A guttural refuses doubling; before alef and resh (and every guttural of
            # nif'al) the vowel before it grows long instead.
            lengthen = u.letter in "אר" or binyan == 2
            prev = units[k - 1] if k else None
            if lengthen and prev is not None:
                if prev.vowel in ("i", "e"):
                    prev.vowel = "E"
                    prev.plene = prev.plene or "+"
                elif prev.vowel == "a":
                    prev.vowel = "A"
                elif prev.vowel == "u":
                    prev.vowel = "o"
        if u.letter == "י" and u.slot and u.vowel == "-" and k and units[k - 1].vowel in ("i", "e"):
            # A yod after hiriq is only its vowel letter; segol before it becomes hiriq
            # (אִירֶה, not אֶיְרֶה).
            units[k - 1].vowel = "i"
            u.vowel = None
        if u.vowel == ":" and u.letter in GUTTURALS:
            u.vowel = "@"
    _close_hatafs(units, binyan)
    _patah_before_guttural(units, binyan)
    last = units[-1]
    if last.letter in "חע" and last.vowel is None and len(units) > 1:
        prev = units[-2]
        long_before = prev.vowel in ("E", "o") or (
            prev.letter == "ו" and prev.vowel in (None, "o") and prev.dagesh in (None, "forte")) or (
            prev.letter == "י" and prev.vowel is None and len(units) > 2 and units[-3].vowel == "i")
        if long_before:
            last.vowel = "a"  # the stolen patah under a final guttural


HATAFS = {"@": "a", "%": "e", "&": "A"}


def _patah_before_guttural(units, binyan):
    """The root's last ח or ע wants patah before it where it closes a syllable
    (תַּגַּעְנָה, תְּנַצַּחְנָה), in the segolate feminine (מִתְגַּעְגַּעַת, נוֹדַעַת) and ending
    the hif'il imperative (הוֹכַח, הַצְלַח)."""
    slots = [u.slot for u in units if u.slot]
    if not slots:
        return
    last_slot = max(slots)
    n = len(units)
    for k in range(1, n):
        u, prev = units[k], units[k - 1]
        if u.slot != last_slot or u.letter not in "חע" or prev.vowel not in ("e", "E"):
            continue
        if prev.plene == "+" or prev.letter == "י" and prev.vowel is None:
            continue
        closing = u.vowel == "-" and k + 1 < n
        segolate = (prev.vowel == "e" and u.vowel == "e" and k + 2 == n
                    and units[k + 1].letter == "ת" and units[k + 1].vowel is None)
        imperative = binyan == 5 and k + 1 == n and u.vowel is None and units[0].letter == "ה"
        if closing or segolate or imperative:
            prev.vowel = "a"
            if segolate:
                u.vowel = "a"


def _close_hatafs(units, binyan):
    """A hataf cannot stand before a shva or another hataf: the syllable closes. The hataf
    becomes its full vowel (נֶעֶצְרָה, הָעָסְקָה, נֶאֶחְזָה, a following hataf turning silent);
    a ח of nif'al and huf'al closes with a silent shva instead (נֶחְשְׁבָה, הָחְלְטָה)."""
    for k in range(len(units) - 1):
        u, nxt = units[k], units[k + 1]
        if u.vowel not in HATAFS or nxt.vowel not in ("-", ":") and nxt.vowel not in HATAFS:
            continue
        if nxt.vowel in HATAFS:
            nxt.vowel = "-"
        if u.letter == "ח" and binyan in (2, 6):
            u.vowel = "-"
            if nxt.letter in BEGADKEFAT and nxt.dagesh is None:
                nxt.dagesh = "lene"  # after a closed syllable (נֶחְתְּמָה)
        else:
            u.vowel = HATAFS[u.vowel]
    # A ת that ends the word after a quiescent letter takes no shva (בָּאת, but כָּתַבְתְּ).
    last = units[-1]
    if (len(units) > 1 and last.letter == "ת" and last.vowel == "-"
            and units[-2].vowel is None and units[-2].dagesh is None and units[-2].letter != "ו"):
        last.vowel = None


def _final(letter, is_last):
    return FINAL.get(letter, letter) if is_last else letter


def pointed(words):
    texts = []
    for units in words:
        s = []
        for k, u in enumerate(units):
            s.append(_final(u.letter, k == len(units) - 1))
            if u.dagesh:
                s.append(DAGESH)
            if u.letter == "ש":
                s.append(SIN_DOT if u.sin else SHIN_DOT)
            if u.vowel:
                s.append(VOWELS[u.vowel])
            elif u.letter == "כ" and k == len(units) - 1:
                s.append(SHVA)  # a final kaf is written with its shva
        texts.append("".join(s))
    # One order of the marks on a letter, whoever wrote them (tables or notes).
    return unicodedata.normalize("NFC", " ".join(texts))


def _is_vowel_vav(u):
    return u.letter == "ו" and (u.vowel in (None, "o")) and u.dagesh in (None, "forte")


def plene(words):
    """The full spelling that Israelis type: vowel letters added, points dropped."""
    texts = []
    for units in words:
        s = []
        n = len(units)
        vowel_letter_before = False
        for k, u in enumerate(units):
            nxt = units[k + 1] if k + 1 < n else None
            letter = u.letter
            consonant_vav = (letter == "ו" and k > 0 and not _is_vowel_vav(u))
            # A yod is a consonant with a vowel, a vocal shva or doubled (סִיְּמָה).
            consonant_yod = (letter == "י" and k > 0 and (
                (u.vowel is not None and u.vowel != "-") or u.dagesh == "forte"))
            # Doubled unless a vowel letter stands beside it (צֻיַּר: צויר, קִוָּה: קיווה,
            # חַיּוֹת: חיות); an undoubled yod before the final ה stays single (הָיָה: היה).
            added = _vowel_letter(u, nxt)
            vowel_letter_after = bool(added) or nxt is not None and (
                nxt.letter == letter or (letter == "י" and _is_vowel_vav(nxt)) or (
                    letter == "י" and u.dagesh is None and nxt.letter == "ה"
                    and k + 2 == n and nxt.vowel is None))
            if u.written == "=":
                s.append(letter * 2)
            elif u.written == "~":
                s.append(letter)
            elif consonant_vav and not (s and s[-1] == "ו") and not vowel_letter_after:
                s.append("וו")
            elif (consonant_yod and not vowel_letter_before and not vowel_letter_after
                  and not (s and s[-1][-1] == "י")):
                s.append("יי")
            else:
                s.append(letter)
            if added:
                s.append(added)
            vowel_letter_before = bool(added) or _is_vowel_vav(u) or (
                letter == "י" and u.vowel is None and u.dagesh is None and k > 0)
        text = "".join(s)
        if text[-1] in FINAL:
            text = text[:-1] + FINAL[text[-1]]
        texts.append(text)
    return " ".join(texts)


def _vowel_letter(u, nxt):
    if u.plene == "!" or u.vowel is None or _is_vowel_vav(u):
        return ""
    if u.vowel in ("o", "u", "|"):
        return "" if (nxt and nxt.letter == "ו" and _is_vowel_vav(nxt)) else "ו"
    if u.plene == "+":
        return "" if (nxt and nxt.letter == "י") else "י"
    if u.vowel == "i":
        if nxt is None or nxt.letter == "י":
            return ""
        if nxt.dagesh == "forte" or nxt.virtual:
            return "י"
        if nxt.letter == "ו" and _is_vowel_vav(nxt):
            return ""
        if nxt.vowel is None or nxt.vowel in SHVAS:
            return ""
        return "י"
    return ""


def strip_points(text):
    return "".join(c for c in text if c not in POINTS)


def render(template, root, sin_letters=(), binyan=1, soft_slots=()):
    """(pointed, plene) of one template for one root."""
    words = fill(parse(template), root, sin_letters, binyan, soft_slots)
    return pointed(words), plene(words)


def final_forms(word):
    """A written word with the final letter form at its end."""
    if word and word[-1] in FINAL:
        return word[:-1] + FINAL[word[-1]]
    return word


def unfinal(word):
    return "".join(UNFINAL.get(c, c) for c in word)
