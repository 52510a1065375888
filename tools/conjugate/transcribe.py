"""Transcription of pointed verb forms in modern Israeli pronunciation, stress marked.

A form is read from its pointed text alone (so a form given by a note or an override is
read like one from a table), knowing only its form number and the verb's other forms:

- letters: vowel letters (holam male, shuruq, a yod after i/e) fall silent; final ה, and
  א and ע without a vowel, are not heard; א and ע with a vowel inside a word are a glottal
  stop; בכפ are hard with a dagesh, soft without; the stolen patah is heard before its
  letter (שׁוֹמֵעַ shoméa);
- shva, as spoken today: silent at the end and after a vowel (כָּתְבָה katvá, דִּבְּרוּ
  dibrú); heard (e) after a silent shva (תִּכְתְּבוּ tikhtevú), before the same letter
  (מִתְפַּלְּלִים mitpalelím), and at the start under ילמנר, before a guttural, or under the
  prefix of a future (תְּדַבֵּר tedabér); elsewhere at the start it is silent (כְּתֹב ktov);
- stress on the last syllable, except: before the endings -ti -ta -nu of the past and the
  -na of the literary feminine; on the stem before a vowel ending (-a -i -u) where the stem
  keeps its vowel in an open syllable (הִכְתִּיבָה hikhtíva, קָמוּ kámu; not כָּתְבָה, קָנוּ),
  except in the present, whose endings are always stressed; and on the first of the two
  vowels of a segolate ending (כּוֹתֶבֶת kotévet, לָדַעַת ladáat).

`transcribe` gives (Latin, Cyrillic) with the stress as an acute accent; `record_text`
gives the text stored with the form (docs/dictionary.md), the stressed vowel in capitals."""
import unicodedata

SHVA, HATAF_SEGOL, HATAF_PATAH, HATAF_QAMATS = "\u05b0", "\u05b1", "\u05b2", "\u05b3"
HIRIQ, TSERE, SEGOL, PATAH, QAMATS, HOLAM, QUBUTS = (
    "\u05b4", "\u05b5", "\u05b6", "\u05b7", "\u05b8", "\u05b9", "\u05bb")
QAMATS_KATAN = "\u05c7"
DAGESH, SHIN_DOT, SIN_DOT = "\u05bc", "\u05c1", "\u05c2"
ACUTE = "\u0301"

VOWEL_SOUND = {PATAH: "a", QAMATS: "a", HATAF_PATAH: "a", SEGOL: "e", TSERE: "e",
               HATAF_SEGOL: "e", HIRIQ: "i", HOLAM: "o", QUBUTS: "u", HATAF_QAMATS: "o",
               QAMATS_KATAN: "o"}
HATAFS = {HATAF_PATAH, HATAF_SEGOL, HATAF_QAMATS}
GUTTURALS = set("אהחע")
GLOTTALS = set("אע")
UNFINAL = {"ך": "כ", "ם": "מ", "ן": "נ", "ף": "פ", "ץ": "צ"}

# Consonants: (Latin, Cyrillic); בכפ are given soft, with the hard sound beside.
CONSONANTS = {
    "ב": ("v", "в"), "ג": ("g", "г"), "ד": ("d", "д"), "ה": ("h", "h"), "ו": ("v", "в"),
    "ז": ("z", "з"), "ח": ("kh", "х"), "ט": ("t", "т"), "י": ("y", "й"), "כ": ("kh", "х"),
    "ל": ("l", "л"), "מ": ("m", "м"), "נ": ("n", "н"), "ס": ("s", "с"), "פ": ("f", "ф"),
    "צ": ("ts", "ц"), "ק": ("k", "к"), "ר": ("r", "р"), "ת": ("t", "т"),
}
HARD = {"ב": ("b", "б"), "כ": ("k", "к"), "פ": ("p", "п")}
CYRILLIC_VOWEL = {"a": "а", "e": "е", "i": "и", "o": "о", "u": "у"}
# A yod and its vowel in one Cyrillic letter where Russian spelling has one.
CYRILLIC_YOD_VOWEL = {"a": "я", "e": "е", "u": "ю"}
CYRILLIC_VOWELS = set("аеиоуэяю")

PAST_BEFORE_ENDING = {1, 2, 6}        # -ti, -ta, -nu
LITERARY_FEMININE = {70, 84}          # -na
FUTURE = {11, 12, 13, 14, 15, 16, 17, 19, 20, 70}
ADDITIONAL = 50  # form n + 50 is said beside form n, and is stressed as it is
# A form with a vowel ending, and the form of the same stem without it.
STEM_OF = {5: 4, 9: 4, 13: 14, 17: 14, 19: 14, 20: 14, 32: 31, 33: 31, 34: 31}


class Unit:
    __slots__ = ("letter", "dagesh", "sin", "point", "silent", "sound", "kind", "furtive",
                 "glottal")

    def __init__(self, letter):
        self.letter = letter
        self.dagesh = False
        self.sin = False
        self.point = None     # the vowel point or shva written under the letter
        self.silent = False   # a letter that is not heard at all
        self.sound = None     # the vowel heard after the letter: a e i o u
        self.kind = None      # "full", "reduced" (hataf, vocal shva); None without a vowel
        self.furtive = False
        self.glottal = False  # an א or ע heard as a stop


def _parse(word):
    units = []
    for ch in unicodedata.normalize("NFD", word):
        if "\u05d0" <= ch <= "\u05ea":
            units.append(Unit(UNFINAL.get(ch, ch)))
        elif not units:
            continue
        elif ch == DAGESH:
            units[-1].dagesh = True
        elif ch == SIN_DOT:
            units[-1].sin = True
        elif ch == SHIN_DOT:
            pass
        elif ch in VOWEL_SOUND or ch == SHVA:
            units[-1].point = ch
    return units


def _vowel_letters(units):
    """Holam male, shuruq and a yod after i/e give their vowel to the letter before."""
    for k, u in enumerate(units):
        prev = units[k - 1] if k else None
        open_prev = prev is not None and prev.point is None and not prev.silent
        if u.letter == "ו" and u.point is None and u.dagesh:  # shuruq
            if open_prev:
                prev.point, u.silent = QUBUTS, True
            else:
                u.sound, u.kind = "u", "full"  # a syllable of its own, without a consonant
                u.letter = None
        elif u.letter == "ו" and u.point == HOLAM and not u.dagesh and (k == 0 or open_prev):
            if prev is not None:
                prev.point, u.silent = HOLAM, True
            else:
                u.sound, u.kind, u.letter = "o", "full", None
    for k, u in enumerate(units):
        prev = units[k - 1] if k else None
        if u.letter == "י" and u.point is None and not u.dagesh and prev is not None \
                and prev.point in (HIRIQ, TSERE, SEGOL):
            u.silent = True
        elif u.letter == "א" and u.point is None:
            u.silent = True
        elif u.letter == "ע" and u.point is None:
            u.silent = True
        elif u.letter == "ה" and u.point is None and not u.dagesh and k == len(units) - 1:
            u.silent = True


def _shva_heard(units, k, form, heard_before):
    u = units[k]
    nxt = next((v for v in units[k + 1:] if not v.silent and v.letter), None)
    if nxt is None:
        return False
    if nxt.letter == u.letter:
        return True
    if k == 0:
        return u.letter in "ילמנר" or nxt.letter in GUTTURALS or form in FUTURE
    return heard_before


def _vowels(units, form):
    """Sets the sound of every letter's vowel; the shva after a silent one is heard."""
    last_shva_silent = False
    for k, u in enumerate(units):
        if u.letter is None or u.silent:
            continue
        if u.point == SHVA:
            heard = _shva_heard(units, k, form, last_shva_silent)
            u.sound, u.kind = ("e", "reduced") if heard else (None, None)
            last_shva_silent = not heard
            continue
        last_shva_silent = False
        if u.point is None:
            continue
        u.sound = VOWEL_SOUND[u.point]
        u.kind = "reduced" if u.point in HATAFS else "full"
        if k == len(units) - 1 and u.point == PATAH and u.letter in "חעה":
            u.furtive, u.kind = True, None
    _qamats_katan(units)
    for u in units:
        if u.letter in GLOTTALS and u.kind is not None:
            u.glottal = True


def _qamats_katan(units):
    """A qamats read o: before a hataf qamats (הׇעֳמַד), and in a closed syllable after a
    vocal shva, closed by a letter that takes a dagesh (יְכׇלְתֶּם; not יְבָרְכוּ, whose
    qamats grew long before the ר)."""
    heard = [u for u in units if u.letter is not None and not u.silent]
    for i, u in enumerate(heard):
        if u.point != QAMATS:
            continue
        nxt = heard[i + 1] if i + 1 < len(heard) else None
        prev = heard[i - 1] if i else None
        if nxt is None:
            continue
        if nxt.point == HATAF_QAMATS:
            u.sound = "o"
        elif (nxt.point == SHVA and nxt.kind is None and nxt.letter not in GUTTURALS | {"ר"}
              and prev is not None and prev.point == SHVA and prev.kind == "reduced"):
            u.sound = "o"


def _nuclei(units):
    return [k for k, u in enumerate(units) if u.kind is not None]


def _carrier_of_last(units):
    n = _nuclei(units)
    return units[n[-1]].letter if n else None


def _stressed(units, form, forms, root):
    """The index of the unit whose vowel carries the stress (None in a word of one
    syllable, which needs no mark)."""
    n = _nuclei(units)
    if len(n) < 2:
        return None
    target = len(n) - 1
    if form in PAST_BEFORE_ENDING or form in LITERARY_FEMININE or _ends_in_na(units, form):
        target = len(n) - 2
    elif form in STEM_OF and not root.endswith("ה"):
        # A ל״ה stem loses its last vowel to the ending, which takes the stress (קָנוּ,
        # חָיוּ), though its syllables look like those of a hollow קָמוּ.
        base = forms.get(STEM_OF[form]) if forms else None
        pen = units[n[-2]]
        between = [u for u in units[n[-2] + 1:n[-1]] if u.letter and not u.silent]
        if (base is not None and pen.kind == "full" and len(between) == 0
                and pen.letter == _carrier_of_last(_analysed(base, STEM_OF[form]))):
            target = len(n) - 2
    elif _segolate(units, n):
        target = len(n) - 2
    while target < len(n) - 1 and units[n[target]].kind != "full":
        target += 1
    return n[target]


def _ends_in_na(units, form):
    """A future or imperative feminine plural in -נָה, in whichever cell it stands."""
    return (form in FUTURE | {31, 32, 33, 34} and len(units) > 2 and units[-1].letter == "ה"
            and units[-2].letter == "נ" and units[-2].point == QAMATS)


def _segolate(units, n):
    """-e?et / -a?at at the end, the past 2fs יָדַעַתְּ among them: the helping vowel
    before the ת is not stressed."""
    last = units[-1]
    if last.letter != "ת" or last.point not in (None, SHVA) or len(n) < 2:
        return False
    a, b = units[n[-2]], units[n[-1]]
    if last.point == SHVA and b.letter not in GUTTURALS:
        return False
    return (b is units[-2] and b.point in (SEGOL, PATAH) and a.point in (SEGOL, PATAH)
            and a.kind == "full")


def _analysed(word, form):
    units = _parse(word)
    _vowel_letters(units)
    _vowels(units, form)
    return units


def _latin_consonant(u):
    if u.glottal:
        return "'"
    if u.letter in HARD and u.dagesh:
        return HARD[u.letter][0]
    if u.letter == "ש":
        return "s" if u.sin else "sh"
    return CONSONANTS.get(u.letter, ("", ""))[0]


def _cyrillic_consonant(u):
    if u.letter in HARD and u.dagesh:
        return HARD[u.letter][1]
    if u.letter == "ש":
        return "с" if u.sin else "ш"
    return CONSONANTS.get(u.letter, ("", ""))[1]


def _word(word, form, forms, root):
    units = _analysed(word, form)
    stress = _stressed(units, form, forms, root)
    latin, cyr = [], []
    for k, u in enumerate(units):
        if u.silent:
            continue
        stressed = k == stress
        sound = u.sound
        if u.furtive:
            latin.append("a" + ("" if u.letter == "ע" else _latin_consonant(u)))
            cyr.append("а" + ("" if u.letter == "ע" else _cyrillic_consonant(u)))
            continue
        # Latin: the consonant, the vowel.
        if u.letter is not None and not (u.glottal and k == 0):
            latin.append(_latin_consonant(u))
        if sound:
            latin.append(_accent(sound) if stressed else sound)
        # Cyrillic: й and a vowel in one letter, э where е would read ye, ъ before a
        # vowel that follows a consonant without one of its own.
        after_vowel = not cyr or cyr[-1][-1:] in CYRILLIC_VOWELS or cyr[-1].endswith(ACUTE)
        if u.letter == "י" and sound in CYRILLIC_YOD_VOWEL:
            text = ("" if after_vowel else "ъ") + CYRILLIC_YOD_VOWEL[sound]
        elif u.glottal:
            text = ("" if after_vowel else "ъ") + ("э" if sound == "e" else CYRILLIC_VOWEL[sound])
        elif u.letter is None:
            text = CYRILLIC_VOWEL[sound]
        else:
            text = _cyrillic_consonant(u)
            if sound:
                text += CYRILLIC_VOWEL[sound]
        if stressed:
            text += ACUTE
        cyr.append(text)
    return "".join(latin), _soft_l("".join(cyr))


def _soft_l(text):
    """л before a consonant or at the end is written ль, as Russian renders Hebrew names."""
    text = text.replace("лъ", "ль")
    out = []
    for i, ch in enumerate(text):
        out.append(ch)
        nxt = text[i + 1] if i + 1 < len(text) else ""
        if ch == "л" and nxt not in CYRILLIC_VOWELS and nxt != "ь":
            out.append("ь")
    return "".join(out)


def _accent(vowel):
    return unicodedata.normalize("NFC", vowel + ACUTE)


def transcribe(pointed, form, forms=None, root=""):
    """(Latin, Cyrillic) of one pointed form; `forms` maps the verb's form numbers to
    their pointed texts (the stem forms the stress rule compares with), `root` is the
    verb's root (its ל״ה class moves the stress)."""
    if form >= ADDITIONAL and form not in LITERARY_FEMININE:
        form -= ADDITIONAL
    words = [_word(w, form, forms or {}, root) for w in pointed.split()]
    return " ".join(w[0] for w in words), " ".join(w[1] for w in words)


def record_text(pointed, form, forms=None, root=""):
    """The text stored with the form: Latin and Cyrillic separated by "|", each
    stressed vowel as its capital (katAvti|катАвти), so it fits code page 1251."""
    latin, cyrillic = transcribe(pointed, form, forms, root)
    return _capital_stress(latin) + "|" + _capital_stress(cyrillic)


def _capital_stress(text):
    out = []
    for ch in unicodedata.normalize("NFD", text):
        if ch == ACUTE and out:
            out[-1] = out[-1].upper()
        else:
            out.append(ch)
    return unicodedata.normalize("NFC", "".join(out))
