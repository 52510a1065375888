"""Russian side: senses of the verb list, past forms by rule, alphabetical order."""
import re

# Endings whose past tense drops the infinitive suffix in its own way: ending -> (m, f).
# The plural is the feminine with и for the final а.
PAST_ENDINGS = {
    "идти": ("шёл", "шла"), "йти": ("шёл", "шла"),
    "нести": ("нёс", "несла"), "везти": ("вёз", "везла"), "вести": ("вёл", "вела"),
    "мести": ("мёл", "мела"), "расти": ("рос", "росла"), "пасти": ("пас", "пасла"),
    "трясти": ("тряс", "трясла"), "ползти": ("полз", "ползла"), "грести": ("грёб", "гребла"),
    "цвести": ("цвёл", "цвела"), "плести": ("плёл", "плела"), "брести": ("брёл", "брела"),
    "рести": ("рёл", "рела"), "лезть": ("лез", "лезла"), "честь": ("чёл", "чла"),
    "мочь": ("мог", "могла"), "печь": ("пёк", "пекла"), "беречь": ("берёг", "берегла"),
    "стеречь": ("стерёг", "стерегла"), "лечь": ("лёг", "легла"), "жечь": ("жёг", "жгла"),
    "сечь": ("сёк", "секла"), "стричь": ("стриг", "стригла"), "влечь": ("влёк", "влекла"),
    "течь": ("тёк", "текла"), "волочь": ("волок", "волокла"), "толочь": ("толок", "толкла"), "речь": ("рёк", "рекла"),
    "мереть": ("мер", "мерла"), "переть": ("пер", "перла"), "тереть": ("тёр", "тёрла"),
    "гибнуть": ("гиб", "гибла"), "выкнуть": ("вык", "выкла"), "стигнуть": ("стиг", "стигла"), "стичь": ("стиг", "стигла"),
    "чезнуть": ("чез", "чезла"), "мёрзнуть": ("мёрз", "мёрзла"), "мерзнуть": ("мёрз", "мёрзла"),
    "мокнуть": ("мок", "мокла"), "сохнуть": ("сох", "сохла"), "гаснуть": ("гас", "гасла"),
    "тихнуть": ("тих", "тихла"), "вергнуть": ("верг", "вергла"), "бегнуть": ("бег", "бегла"),
    "шибить": ("шиб", "шибла"),
}
# Whole verbs whose past no ending rule gives.
PAST_WORDS = {
    "быть": ("был", "была"), "ошибиться": ("ошибся", "ошиблась"),
    "ушибиться": ("ушибся", "ушиблась"),
}

INFINITIVE = re.compile(r"(ть|ти|чь)(ся|сь)?$")


class RussianError(ValueError):
    pass


def split_senses(text):
    """'писать; считать (полагать)' -> [('писать', 'писать'), ('считать', 'считать (полагать)')]:
    (the word the Russian list files it under, the sense as the translation shows it)."""
    senses = []
    for part in text.split(";"):
        sense = part.strip()
        if not sense:
            continue
        key = re.sub(r"\s*\([^()]*\)", "", sense).strip()
        key = re.sub(r"\s+", " ", key)
        senses.append((key, sense))
    return senses


def is_infinitive(word):
    return bool(INFINITIVE.search(word))


def past_forms(infinitive):
    """(masculine, feminine, plural) past of a Russian infinitive; the first word of a
    phrase is inflected, the rest is kept ('принимать участие' -> 'принимал участие')."""
    first, _, rest = infinitive.partition(" ")
    tail = (" " + rest) if rest else ""
    reflexive = first.endswith(("ся", "сь")) and is_infinitive(first[:-2])
    if first in PAST_WORDS:
        m, f = PAST_WORDS[first]
        return m + tail, f + tail, f[:-1] + "и" + tail if not f.endswith("сь") else f[:-3] + "ись" + tail
    base = first[:-2] if reflexive else first
    if not is_infinitive(base):
        raise RussianError(f"not an infinitive: {infinitive!r}")
    m = f = None
    for ending in sorted(PAST_ENDINGS, key=len, reverse=True):
        if base.endswith(ending):
            prefix = base[: -len(ending)]
            m, f = PAST_ENDINGS[ending]
            if ending in ("идти", "йти") and prefix == "вы":
                m = "шел"
            if prefix.startswith("вы"):
                m, f = m.replace("ё", "е"), f.replace("ё", "е")
            m, f = prefix + m, prefix + f
            break
    if m is None:
        if base.endswith("ть"):
            stem = base[:-3] if base.endswith("сть") else base[:-2]
            m, f = stem + "л", stem + "ла"
        elif base.endswith("ти"):
            stem = base[:-2]
            m, f = stem + "л", stem + "ла"
        else:
            raise RussianError(f"no past rule for {infinitive!r}")
    p = f[:-1] + "и"
    if reflexive:
        m, f, p = m + "ся", f + "сь", p + "сь"
    return m + tail, f + tail, p + tail


def sort_key(text):
    """Russian alphabetical order: ё sorts with е, letter case aside."""
    low = text.lower().replace("ё", "е")
    return (low, text)


def check_markers(text, where):
    # In pages the capital letters Р and О are the markup's colour switches.
    if "Р" in text or "О" in text:
        raise RussianError(f"{where}: capital Р or О in Russian text {text!r}")
