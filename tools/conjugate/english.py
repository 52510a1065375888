"""English side: senses of the verb list, the common forms of an English verb by rule with
a table of irregular verbs, alphabetical order, and the English word groups and search
entries (EG and ES lines, docs/source-format.md) built like the Russian ones."""
import re

import russian

# The Hebrew form each English form stands for on the verb page: the base form the
# infinitive, "writes"/"writing" the present masculine singular, "wrote"/"written" the past
# third person masculine singular.
INFINITIVE, PAST_3MS, PRESENT_MS = 0, 4, 21
SEARCH_TEXT_LIMIT = 39  # bytes; a search entry holds 40 with its terminator

# Irregular verbs: base, past, past participle; "/" separates forms in common use side by
# side (American usage first). A key of several words applies to that phrase only
# ("lie down" against "lie", to tell a lie).
IRREGULAR_TABLE = """
arise arose arisen; awake awoke awoken; bear bore borne; beat beat beaten;
become became become; befall befell befallen; beget begot begotten; begin began begun;
behold beheld beheld; bend bent bent; beset beset beset; bet bet bet; bid bid bid;
bind bound bound; bite bit bitten; bleed bled bled; blow blew blown; break broke broken;
breed bred bred; bring brought brought; broadcast broadcast broadcast; build built built;
burn burned/burnt burned/burnt; burst burst burst; buy bought bought; cast cast cast;
catch caught caught; choose chose chosen; cling clung clung; come came come; cost cost cost;
creep crept crept; cut cut cut; deal dealt dealt; dig dug dug; dive dove/dived dived;
do did done; draw drew drawn; dream dreamed/dreamt dreamed/dreamt; drink drank drunk;
drive drove driven; dwell dwelt/dwelled dwelt/dwelled; eat ate eaten; fall fell fallen;
feed fed fed; feel felt felt; fight fought fought; find found found; fit fit/fitted fit/fitted;
flee fled fled; fling flung flung; fly flew flown; forbid forbade forbidden;
forecast forecast forecast; forego forewent foregone; foresee foresaw foreseen;
forget forgot forgotten; forgive forgave forgiven; forsake forsook forsaken;
freeze froze frozen; get got gotten/got; give gave given; go went gone; grind ground ground;
grow grew grown; hang hung hung; have had had; hear heard heard; hew hewed hewn/hewed;
hide hid hidden; hit hit hit; hold held held; hurt hurt hurt; input input input;
keep kept kept; kneel knelt/kneeled knelt/kneeled; knit knit/knitted knit/knitted;
know knew known; lay laid laid; lead led led; leap leaped/leapt leaped/leapt;
learn learned/learnt learned/learnt; leave left left; lend lent lent; let let let;
lie lied lied; lie down lay lain; light lit/lighted lit/lighted; lose lost lost;
make made made; mean meant meant; meet met met; mistake mistook mistaken;
mow mowed mown/mowed; offset offset offset; pay paid paid; plead pleaded/pled pleaded/pled;
prove proved proven/proved; put put put; quit quit quit; read read read; rid rid rid;
ride rode ridden; ring rang rung; rise rose risen; run ran run; saw sawed sawn/sawed;
say said said; see saw seen; seek sought sought; sell sold sold; send sent sent; set set set;
sew sewed sewn/sewed; shake shook shaken; shear sheared shorn/sheared; shed shed shed;
shine shone shone; shoot shot shot; show showed shown; shrink shrank shrunk; shut shut shut;
sing sang sung; sink sank sunk; sit sat sat; slay slew slain; sleep slept slept;
slide slid slid; sling slung slung; slit slit slit; smell smelled/smelt smelled/smelt;
sneak sneaked/snuck sneaked/snuck; sow sowed sown/sowed; speak spoke spoken; speed sped sped;
spell spelled/spelt spelled/spelt; spend spent spent; spill spilled/spilt spilled/spilt;
spin spun spun; spit spit/spat spit/spat; split split split; spread spread spread;
spring sprang sprung; stand stood stood; steal stole stolen; stick stuck stuck;
sting stung stung; stink stank stunk; stride strode stridden; strike struck struck;
string strung strung; strive strove striven; swear swore sworn; sweat sweat/sweated
sweat/sweated; sweep swept swept; swell swelled swollen/swelled; swim swam swum;
swing swung swung; take took taken; teach taught taught; tear tore torn; tell told told;
think thought thought; thrive thrived/throve thrived; throw threw thrown; thrust thrust thrust;
tread trod trodden; upset upset upset; wake woke woken; wear wore worn; weave wove woven;
wed wed/wedded wed/wedded; weep wept wept; wet wet wet; win won won; wind wound wound;
wring wrung wrung; write wrote written
"""

# Verbs that keep their other forms apart from the table: present third person singular,
# past, past participle, -ing form.
SPECIAL = {
    "be": ("is", "was", "been", "being"),
    "have": ("has", "had", "had", "having"),
}

# Prefixes that leave an irregular verb irregular (rebuild, undo, overcome, withdraw,
# mislead), and words that only look like such a compound.
PREFIXES = ("with", "under", "over", "fore", "out", "mis", "re", "un", "up")
NOT_COMPOUNDS = {"relay", "reprove"}
# Verbs of more than one syllable stressed on the last, whose last consonant doubles
# (preferred, controlled), beside the one-syllable verbs the rule finds.
DOUBLING = set("""
abet abhor acquit admit airdrop allot annul befit beget begin beset commit compel concur confer control deter defer
dispel embed emit enthrall equip excel expel extol forbid forget format handicap impel
incur infer input kidnap occur offset omit outwit overlap patrol permit prefer program propel rebel rebut recap
recur refer refit regret remit repel sidestep submit transfer transmit unplug unzip
worship zigzag
""".split())

VOWELS = "aeiou"
# One syllable ending in one vowel and one consonant that doubles: stop, plan, quit, grab.
ONE_SYLLABLE_CVC = re.compile(r"^(qu|[^aeiou])*[aeiou][^aeiouwxy]$")


class EnglishError(ValueError):
    pass


def _irregular_table():
    table = {}
    for item in IRREGULAR_TABLE.replace("\n", " ").split(";"):
        words = item.split()
        if not words:
            continue
        base, past, participle = " ".join(words[:-2]), words[-2], words[-1]
        table[base] = (past.split("/"), participle.split("/"))
    return table


IRREGULAR = _irregular_table()


def split_senses(text):
    """'to write; to compose (music)' -> [('write', 'to write'), ('compose', 'to compose
    (music)')]: the word the English list files the sense under, and the sense as the
    translation shows it. A sense that does not start with 'to ' is filed as it stands."""
    senses = []
    for key, sense in russian.split_senses(text):
        if key.startswith("to "):
            key = key[3:].strip()
        if key:
            senses.append((key, sense))
    return senses


def is_verb_phrase(sense):
    return sense.startswith("to ")


def _one_syllable_cvc(word):
    # The u of "qu" is no vowel of its own (quit, quiz).
    letters = word.replace("qu", "q")
    return bool(ONE_SYLLABLE_CVC.match(word)) and sum(c in VOWELS for c in letters) == 1


def _doubles(word):
    if word in DOUBLING:
        return True
    for prefix in PREFIXES:
        rest = word[len(prefix):]
        if not word.startswith(prefix) or len(rest) < 2 or word in NOT_COMPOUNDS:
            continue
        if rest in IRREGULAR:
            return _doubles(rest)  # upsetting, outrunning
        # A prefix before a one-syllable verb keeps its stress (overstepped, unzipped);
        # re- is left to the list, since revel and reckon only look like such compounds, and
        # the verb after the prefix starts with a consonant (wither is no with + er).
        if prefix != "re" and rest[0] not in VOWELS and _one_syllable_cvc(rest):
            return True
    return _one_syllable_cvc(word)


def third_person(word):
    if word in SPECIAL:
        return SPECIAL[word][0]
    if word.endswith(("s", "z")) and _doubles(word):
        return word + word[-1] + "es"  # quizzes
    if word.endswith(("s", "x", "z", "sh", "ch")) or (word.endswith("o") and len(word) > 1
                                                        and word[-2] not in VOWELS):
        return word + "es"
    if word.endswith("y") and len(word) > 1 and word[-2] not in VOWELS:
        return word[:-1] + "ies"
    return word + "s"


def regular_past(word):
    if word.endswith("e"):
        return word + "d"
    if word.endswith("y") and len(word) > 1 and word[-2] not in VOWELS:
        return word[:-1] + "ied"
    if word.endswith("ic") and len(word) > 3:
        return word + "ked"  # panicked, mimicked
    if _doubles(word):
        return word + word[-1] + "ed"
    return word + "ed"


def ing_form(word):
    if word in SPECIAL:
        return SPECIAL[word][3]
    if word.endswith("ie"):
        return word[:-2] + "ying"
    if word.endswith("e") and not word.endswith(("ee", "oe", "ye")) and len(word) > 2:
        return word[:-1] + "ing"
    if word.endswith("ic") and len(word) > 3:
        return word + "king"
    if _doubles(word):
        return word + word[-1] + "ing"
    return word + "ing"


def _irregular(word):
    """(pasts, participles) of an irregular verb or of a prefixed one (rebuild), or None."""
    if word in IRREGULAR:
        return IRREGULAR[word]
    if word in NOT_COMPOUNDS:
        return None
    for prefix in PREFIXES:
        rest = word[len(prefix):]
        if word.startswith(prefix) and len(rest) > 1 and rest in IRREGULAR:
            pasts, participles = IRREGULAR[rest]
            return [prefix + p for p in pasts], [prefix + p for p in participles]
    return None


def verb_forms(word, irregular=None):
    """(third person singular, pasts, participles, -ing form) of one English verb; a
    hyphenated verb is inflected in its last part (booby-trapped, spoon-fed). irregular:
    (pasts, participles) when the caller knows them from a phrase of the table."""
    head, hyphen, tail = word.rpartition("-")
    if hyphen:
        s, pasts, participles, ing = verb_forms(tail, irregular)
        lead = head + "-"
        return lead + s, [lead + p for p in pasts], [lead + p for p in participles], lead + ing
    if word in SPECIAL:
        s, past, participle, ing = SPECIAL[word]
        return s, [past], [participle], ing
    irregular = irregular or _irregular(word)
    if irregular:
        pasts, participles = irregular
    else:
        pasts = participles = [regular_past(word)]
    return third_person(word), list(pasts), list(participles), ing_form(word)


def common_forms(phrase):
    """The forms a learner types for an English verb phrase, the first word inflected and
    the rest kept ('make up' -> 'makes up', 'made up', 'making up'), with the Hebrew form
    each one stands for: [(text, form)], the base first, no text twice."""
    words = phrase.split(" ")
    tail = "".join(" " + w for w in words[1:])
    # The longest phrase of the table the phrase starts with ("lie down" before "lie").
    irregular = None
    for n in range(len(words), 1, -1):
        irregular = IRREGULAR.get(" ".join(words[:n]))
        if irregular:
            break
    s, pasts, participles, ing = verb_forms(words[0], irregular)
    forms = [(phrase, INFINITIVE), (s + tail, PRESENT_MS)]
    forms += [(p + tail, PAST_3MS) for p in pasts + participles]
    forms.append((ing + tail, PRESENT_MS))
    return _distinct(forms)


def _distinct(forms):
    seen = set()
    out = []
    for text, form in forms:
        if text not in seen:
            seen.add(text)
            out.append((text, form))
    return out


def sort_key(text):
    """English alphabetical order, letter case aside."""
    return (text.lower(), text)


def check_text(text, where):
    # English texts reach pages and the list as they stand: plain ASCII only.
    if any(ord(c) > 0x7E or ord(c) < 0x20 for c in text):
        raise EnglishError(f"{where}: English text {text!r} holds a character outside ASCII")


def source_lines(verbs, problems, esc):
    """EG lines (one group per English verb phrase, groups in English alphabetical order,
    rows = the Hebrew verbs of that sense, row flag 1 where it is the verb's first sense)
    and ES lines (the phrase, key group x 1000 + 1, and its common forms, + 2 on), sorted.
    verbs: objects with id, headword and row.english / row.where."""
    groups = {}
    for v in verbs:
        check_text(v.row.english, v.row.where)
        for i, (key, sense) in enumerate(split_senses(v.row.english)):
            groups.setdefault(key, []).append((v, sense, i == 0))
    names = sorted(groups, key=sort_key)
    lines = []
    entries = []
    for g, name in enumerate(names, 1):
        lines.append(f"EG\t{g}\t0\t0\t{esc(name)}\t")
        rows = groups[name]
        for v, sense, first in rows:
            lines.append(f"EG\t{g}\t{v.id}\t{1 if first else 0}\t{esc(sense)}\t{esc(v.headword)}")
        flagged = sum(1 for _, _, first in rows if first)
        # As in the Russian list: a form other than the base lists the verbs for which
        # this word is the main sense, when there are both kinds.
        narrow = 1 if 0 < flagged < len(rows) else 0
        verb = all(is_verb_phrase(sense) for _, sense, _ in rows)
        forms = common_forms(name) if verb else [(name, INFINITIVE)]
        for n, (text, form) in enumerate(forms, 1):
            if len(text.encode("ascii")) > SEARCH_TEXT_LIMIT:
                problems.append(f"English search text longer than {SEARCH_TEXT_LIMIT} bytes "
                                f"left out: {text!r}")
                continue
            entries.append((text, g * 1000 + n, form, 0 if n == 1 else narrow))
    entries.sort(key=lambda e: (sort_key(e[0]), e[1]))
    for text, key, form, narrow in entries:
        lines.append(f"ES\t{key}\t{form}\t{narrow}\t{esc(text)}")
    return lines
