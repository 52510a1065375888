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
    "шибить": ("шиб", "шибла"), "никнуть": ("ник", "никла"), "липнуть": ("лип", "липла"),
    "тухнуть": ("тух", "тухла"), "пухнуть": ("пух", "пухла"), "блёкнуть": ("блёк", "блёкла"),
    "блекнуть": ("блёк", "блёкла"), "виснуть": ("вис", "висла"), "торгнуть": ("торг", "торгла"),
    "молкнуть": ("молк", "молкла"), "хрипнуть": ("хрип", "хрипла"), "слепнуть": ("слеп", "слепла"),
    "глохнуть": ("глох", "глохла"), "киснуть": ("кис", "кисла"), "вязнуть": ("вяз", "вязла"),
    "зябнуть": ("зяб", "зябла"), "крепнуть": ("креп", "крепла"), "мякнуть": ("мяк", "мякла"),
    "сякнуть": ("сяк", "сякла"), "грызть": ("грыз", "грызла"), "скрести": ("скрёб", "скребла"),
    "небречь": ("небрёг", "небрегла"),
}
# Prefixes that take a fleeting о before жг (разжечь -> разожгла, сжечь -> сожгла).
JECH_O_PREFIXES = ("раз", "под", "с", "об")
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


def _instrumental(word, plural):
    """The feminine or plural instrumental of a masculine one (прощённым, должным, хорошим)."""
    if word.endswith("ым"):
        return word[:-2] + ("ыми" if plural else "ой")
    if word.endswith("им"):
        return word[:-2] + ("ими" if plural else ("ой" if word[-3:-2] in "гкх" else "ей"))
    return word


def past_forms(infinitive):
    """(masculine, feminine, plural) past of a Russian infinitive; the first word of a
    phrase is inflected, the rest is kept ('принимать участие' -> 'принимал участие')."""
    first, _, rest = infinitive.partition(" ")
    tail = (" " + rest) if rest else ""
    reflexive = first.endswith(("ся", "сь")) and is_infinitive(first[:-2])
    if first in PAST_WORDS:
        m, f = PAST_WORDS[first]
        p = f[:-1] + "и" if not f.endswith("сь") else f[:-3] + "ись"
        if first == "быть" and rest:
            # The predicate agrees: была прощённой, были прощёнными.
            word, _, more = rest.partition(" ")
            more = (" " + more) if more else ""
            return m + tail, f + " " + _instrumental(word, False) + more, p + " " + _instrumental(word, True) + more
        return m + tail, f + tail, p + tail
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
            if ending == "жечь" and prefix in JECH_O_PREFIXES:
                f = "о" + f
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


# Present (imperfective) or simple future (perfective) 1s and 3s: endings whose forms no
# general rule gives, longest first; ending -> (1s, 3s) replacing it. A prefix keeps its
# place (написать: напишу); вы- takes the stress, so its ё is written е (выйдет).
PRESENT_ENDINGS = {
    # the first conjugation with a changed stem
    "писать": ("пишу", "пишет"), "казать": ("кажу", "кажет"), "вязать": ("вяжу", "вяжет"),
    "резать": ("режу", "режет"), "мазать": ("мажу", "мажет"), "лизать": ("лижу", "лижет"),
    "чесать": ("чешу", "чешет"), "плясать": ("пляшу", "пляшет"), "плакать": ("плачу", "плачет"),
    "искать": ("ищу", "ищет"), "прятать": ("прячу", "прячет"), "шептать": ("шепчу", "шепчет"),
    "топтать": ("топчу", "топчет"), "хохотать": ("хохочу", "хохочет"),
    "щекотать": ("щекочу", "щекочет"), "пахать": ("пашу", "пашет"), "махать": ("машу", "машет"),
    "сыпать": ("сыплю", "сыплет"), "дремать": ("дремлю", "дремлет"), "колебать": ("колеблю", "колеблет"),
    "слать": ("шлю", "шлёт"), "брать": ("беру", "берёт"), "драть": ("деру", "дерёт"),
    "звать": ("зову", "зовёт"), "рвать": ("рву", "рвёт"), "врать": ("вру", "врёт"),
    "орать": ("ору", "орёт"), "ржать": ("ржу", "ржёт"), "лгать": ("лгу", "лжёт"),
    "стонать": ("стону", "стонет"), "сосать": ("сосу", "сосёт"), "ткать": ("тку", "ткёт"),
    "ждать": ("жду", "ждёт"), "гнать": ("гоню", "гонит"), "спать": ("сплю", "спит"),
    "жать": ("жму", "жмёт"), "сжать": ("сожму", "сожмёт"), "мять": ("мну", "мнёт"),
    "начать": ("начну", "начнёт"), "чать": ("чну", "чнёт"),
    "дать": ("дам", "даст"), "давать": ("даю", "даёт"), "знавать": ("знаю", "знаёт"),
    "ставать": ("стаю", "стаёт"), "стать": ("стану", "станет"), "ехать": ("еду", "едет"),
    "смеяться": ("смеюсь", "смеётся"),
    "лелеять": ("лелею", "лелеет"), "чуять": ("чую", "чует"),
    "взять": ("возьму", "возьмёт"), "нять": ("ниму", "нимет"), "понять": ("пойму", "поймёт"),
    "занять": ("займу", "займёт"), "нанять": ("найму", "наймёт"), "снять": ("сниму", "снимет"),
    "принять": ("приму", "примет"), "воспринять": ("восприму", "воспримет"),
    "ковать": ("кую", "куёт"), "жевать": ("жую", "жуёт"), "плевать": ("плюю", "плюёт"),
    "клевать": ("клюю", "клюёт"), "воевать": ("воюю", "воюет"), "горевать": ("горюю", "горюет"),
    "бушеваться": ("бушуюсь", "бушуется"), "малевать": ("малюю", "малюет"),
    "ночевать": ("ночую", "ночует"), "танцевать": ("танцую", "танцует"),
    # the second conjugation in -ать, -ять and -еть
    "держать": ("держу", "держит"), "лежать": ("лежу", "лежит"), "бежать": ("бегу", "бежит"),
    "дрожать": ("дрожу", "дрожит"), "визжать": ("визжу", "визжит"), "жужжать": ("жужжу", "жужжит"),
    "дышать": ("дышу", "дышит"), "слышать": ("слышу", "слышит"), "кричать": ("кричу", "кричит"),
    "молчать": ("молчу", "молчит"), "стучать": ("стучу", "стучит"), "звучать": ("звучу", "звучит"),
    "ворчать": ("ворчу", "ворчит"), "мчать": ("мчу", "мчит"), "торчать": ("торчу", "торчит"),
    "стоять": ("стою", "стоит"), "бояться": ("боюсь", "боится"),
    "видеть": ("вижу", "видит"), "сидеть": ("сижу", "сидит"), "висеть": ("вишу", "висит"),
    "глядеть": ("гляжу", "глядит"), "обидеть": ("обижу", "обидит"), "смотреть": ("смотрю", "смотрит"),
    "лететь": ("лечу", "летит"), "вертеть": ("верчу", "вертит"), "терпеть": ("терплю", "терпит"),
    "кипеть": ("киплю", "кипит"), "храпеть": ("храплю", "храпит"), "скрипеть": ("скриплю", "скрипит"),
    "корпеть": ("корплю", "корпит"), "шуметь": ("шумлю", "шумит"), "греметь": ("гремлю", "гремит"),
    "гореть": ("горю", "горит"), "звенеть": ("звеню", "звенит"), "велеть": ("велю", "велит"),
    "свистеть": ("свищу", "свистит"), "блестеть": ("блещу", "блестит"), "пыхтеть": ("пыхчу", "пыхтит"),
    "зависеть": ("завишу", "зависит"), "петь": ("пою", "поёт"), "бедить": (None, "бедит"),
    "смять": ("сомну", "сомнёт"), "сжечь": ("сожгу", "сожжёт"), "трепать": ("треплю", "треплет"),
    "трепетать": ("трепещу", "трепещет"), "скакать": ("скачу", "скачет"),
    "жаждать": ("жажду", "жаждет"), "застрять": ("застряну", "застрянет"),
    "бормотать": ("бормочу", "бормочет"), "ваять": ("ваяю", "ваяет"),
    "урчать": ("урчу", "урчит"), "шуршать": ("шуршу", "шуршит"), "хрипеть": ("хриплю", "хрипит"),
    "тарахтеть": ("тарахчу", "тарахтит"), "смердеть": (None, "смердит"), "шелестеть": ("шелещу", "шелестит"),
    "уповать": ("уповаю", "уповает"), "слить": ("солью", "сольёт"), "сбить": ("собью", "собьёт"),
    "сшить": ("сошью", "сошьёт"), "обжечь": ("обожгу", "обожжёт"), "обтереть": ("оботру", "оботрёт"),
    "шевать": ("шую", "шует"), "кочевать": ("кочую", "кочует"),
    "засыпать": ("засыпаю", "засыпает"), "пренебречь": ("пренебрегу", "пренебрежёт"),
    "прясть": ("пряду", "прядёт"), "брюзжать": ("брюзжу", "брюзжит"),
    "влить": ("волью", "вольёт"), "вбить": ("вобью", "вобьёт"), "взбить": ("взобью", "взобьёт"),
    "вонять": ("воняю", "воняет"), "подпоясать": ("подпояшу", "подпояшет"),
    "взыскать": ("взыщу", "взыщет"), "грохотать": ("грохочу", "грохочет"),
    "гудеть": ("гужу", "гудит"), "дерзить": (None, "дерзит"), "затмить": (None, "затмит"),
    "противостоять": ("противостою", "противостоит"), "затесаться": ("затешусь", "затешется"), "обязать": ("обяжу", "обяжет"),
    "познавать": ("познаю", "познаёт"), "просыпать": ("просыпаю", "просыпает"), "опереть": ("обопру", "обопрёт"), "произойти": ("произойду", "произойдёт"), "ненавидеть": ("ненавижу", "ненавидит"),
    "вопить": ("воплю", "вопит"), "хотеть": ("хочу", "хочет"), "реветь": ("реву", "ревёт"),
    "деть": ("дену", "денет"), "тереть": ("тру", "трёт"), "мереть": ("мру", "мрёт"),
    "переть": ("пру", "прёт"), "стереть": ("сотру", "сотрёт"), "хотеться": (None, "хочется"),
    # -ить, -оть, -уть, -ыть
    "пить": ("пью", "пьёт"), "бить": ("бью", "бьёт"), "лить": ("лью", "льёт"), "шить": ("шью", "шьёт"),
    "вить": ("вью", "вьёт"), "жить": ("живу", "живёт"), "брить": ("брею", "бреет"),
    "гнить": ("гнию", "гниёт"), "чтить": ("чту", "чтит"), "ошибиться": ("ошибусь", "ошибётся"),
    "ушибиться": ("ушибусь", "ушибётся"), "быть": ("буду", "будет"),
    "колоть": ("колю", "колет"), "молоть": ("мелю", "мелет"), "пороть": ("порю", "порет"),
    "бороться": ("борюсь", "борется"), "полоть": ("полю", "полет"),
    "дуть": ("дую", "дует"), "обуть": ("обую", "обует"),
    "мыть": ("мою", "моет"), "крыть": ("крою", "кроет"), "ныть": ("ною", "ноет"),
    "рыть": ("рою", "роет"), "выть": ("вою", "воет"), "плыть": ("плыву", "плывёт"),
    "стыть": ("стыну", "стынет"),
    # -ти, -чь, -сть, -зть
    "идти": ("иду", "идёт"), "йти": ("йду", "йдёт"), "прийти": ("приду", "придёт"),
    "нести": ("несу", "несёт"), "везти": ("везу", "везёт"), "вести": ("веду", "ведёт"),
    "мести": ("мету", "метёт"), "расти": ("расту", "растёт"), "пасти": ("пасу", "пасёт"),
    "трясти": ("трясу", "трясёт"), "ползти": ("ползу", "ползёт"), "грести": ("гребу", "гребёт"),
    "цвести": ("цвету", "цветёт"), "плести": ("плету", "плетёт"), "брести": ("бреду", "бредёт"),
    "скрести": ("скребу", "скребёт"), "обрести": ("обрету", "обретёт"),
    "мочь": ("могу", "может"), "печь": ("пеку", "печёт"), "беречь": ("берегу", "бережёт"),
    "стеречь": ("стерегу", "стережёт"), "лечь": ("лягу", "ляжет"), "жечь": ("жгу", "жжёт"),
    "сечь": ("секу", "сечёт"), "стричь": ("стригу", "стрижёт"), "влечь": ("влеку", "влечёт"),
    "течь": ("теку", "течёт"), "толочь": ("толку", "толчёт"), "речь": ("реку", "речёт"),
    "волочь": ("волоку", "волочёт"), "стичь": ("стигну", "стигнет"),
    "есть": ("ем", "ест"), "сесть": ("сяду", "сядет"), "класть": ("кладу", "кладёт"),
    "красть": ("краду", "крадёт"), "пасть": ("паду", "падёт"), "лезть": ("лезу", "лезет"),
    "грызть": ("грызу", "грызёт"), "честь": ("чту", "чтёт"), "клясть": ("кляну", "клянёт"),
    "клясться": ("клянусь", "клянётся"), "надоесть": ("надоем", "надоест"),
}
# -ить verbs whose т turns into щ (not ч) in the 1s: the words' own endings.
SHCH_ENDINGS = ("работить", "змутить", "смутить", "воплотить", "святить", "сытить", "ратить", "сетить", "светить", "претить", "щитить", "ощутить", "хитить", "кротить")
TRATIT = ("тратить",)
# Verbs of -ать/-ять with a prefix that are imperfective, by ending (собирать, получать).
# Perfective verbs without a prefix; imperfective -нуть verbs (the others are semelfactive).
PERFECTIVE_WORDS = {
    "дать", "купить", "решить", "бросить", "кончить", "лишить", "пустить", "простить", "явиться",
    "сесть", "лечь", "стать", "деть", "взять", "хватить", "ступить", "глянуть", "кинуть",
    "сказать", "сделать", "съесть", "спеть", "смочь", "сбыться", "ранить", "родить", "жениться",
    "казнить", "велеть", "обещать", "пленить", "случиться", "очнуться", "основать", "сыграть", "сравнить",
    "смягчить", "сместить", "включить", "вручить", "вложить", "внедрить", "впечатлить",
    "встретить", "сопроводить", "срубить", "снабдить", "спустить", "сосчитать",
    "начать", "зачать", "обязать", "опоздать", "оправдать", "опознать", "обосновать",
    "обрадоваться", "овладеть", "обуть", "пообещать", "разбушеваться",
    "застрять", "попрощаться", "замолчать", "изумиться", "склонить", "скрепить", "сгустить", "сцепить",
    "сплотить", "смочить", "смутить", "снарядить", "обуздать", "опрыскать", "укутать",
    "закутать", "выровнять", "прозреть", "вдохновить", "вместить", "вонзить", "подорожать",
    "подпоясать", "взыскать", "засчитать", "заснять", "разыграть", "затмить", "затесаться",
    "задолжать", "дозреть",
}
IMPERFECTIVE_NUT = ("гибнуть", "сохнуть", "мокнуть", "гаснуть", "мёрзнуть", "мерзнуть", "пахнуть",
                    "вянуть", "тонуть", "тянуть", "липнуть", "блёкнуть", "пухнуть", "слепнуть", "глохнуть",
                    "киснуть", "чахнуть", "тухнуть", "вязнуть", "тонуться")
# Short stems that take о after a prefix ending in a consonant (разбить: разобью).
O_AFTER_PREFIX = ("бить", "лить", "пить", "вить", "шить", "жечь", "жать", "мять", "тереть")
NUT_UNSTRESSED = ("икнуть", "ыкнуть", "стигнуть", "ергнуть", "езнуть", "ёрзнуть", "ерзнуть",
                  "лопнуть", "дёрнуть", "крикнуть", "треснуть", "прыгнуть", "гаснуть", "дрогнуть", "виснуть", "тиснуть", "торгнуть", "ибнуть", "тихнуть",
                  "пыхнуть")
PREFIXES = ("пере", "недо", "пред", "воз", "вос", "соз", "раз", "рас", "при", "про", "пре", "под", "по",
            "съ", "объ", "разъ", "подъ", "отъ", "въ", "изъ", "изо", "ото", "подо", "разо", "надо", "взо",
            "над", "на", "за", "вы", "из", "ис", "от", "об", "обо", "со", "вз", "вс", "во", "до",
            "о", "у", "в", "с")


def _prefix(word):
    """The longest prefix that leaves a stem of at least 3 letters, or ''."""
    for p in sorted(PREFIXES, key=len, reverse=True):
        if word.startswith(p) and len(word) - len(p) >= 4:
            return p
    return ""


def present_forms(infinitive):
    """(1s, 3s) of the present, or of the simple future for a perfective verb: the first
    word is inflected, the rest kept ('принимать участие' -> 'принимаю участие')."""
    first, _, rest = infinitive.partition(" ")
    tail = (" " + rest) if rest else ""
    if first in PRESENT_ENDINGS:
        one, three = PRESENT_ENDINGS[first]
        return (one and one + tail), three + tail
    reflexive = first.endswith(("ся", "сь")) and is_infinitive(first[:-2])
    base = first[:-2] if reflexive else first
    if not is_infinitive(base):
        raise RussianError(f"not an infinitive: {infinitive!r}")
    one = three = None
    for ending in sorted(PRESENT_ENDINGS, key=len, reverse=True):
        word = first if ending.endswith(("ся", "сь")) else base
        # A short stem takes one prefix (вы+жать), not a chain (про+во+жать is провожать).
        if word.endswith(ending) and is_prefix(word[: -len(ending)], 1 if len(ending) <= 4 else 2):
            prefix = word[: -len(ending)]
            one, three = PRESENT_ENDINGS[ending]
            if prefix.startswith("вы") and not ending.endswith("авать"):
                one, three = one and one.replace("ё", "е"), three.replace("ё", "е")
            if ending in O_AFTER_PREFIX and prefix and prefix[-1] not in VOWELS and prefix[-1] != "ъ":
                prefix += "о"  # разобью, подожгу, разотру
            one, three = one and prefix + one, prefix + three
            if word is first:
                return (one and one + tail), three + tail
            break
    if one is None:
        one, three = _regular_present(base, infinitive)
    if reflexive:
        one = one and one + ("сь" if one[-1] in VOWELS else "ся")
        three = three + "ся"
    return (one and one + tail), three + tail


def _regular_present(base, infinitive):
    if base.endswith("овать") or base.endswith("евать") and base[-6:-5] in "жшчщц":
        stem = base[:-5]
        u = "у" if base.endswith("овать") or stem[-1:] in "жшчщц" else "ю"
        return stem + u + "ю", stem + u + "ет"
    if base.endswith(("аять", "еять", "уять")):
        return base[:-3] + "ю", base[:-3] + "ет"
    if base.endswith(("ать", "ять", "еть")):
        return base[:-2] + "ю", base[:-2] + "ет"
    if base.endswith("нуть"):
        # The ending is stressed after a consonant (вернёт, вздохнёт) but not in the verbs
        # of becoming (исчезнет, сохнет), nor after a vowel (кашлянет, вынет).
        soft = (base[-5] in VOWELS or base.endswith(IMPERFECTIVE_NUT) or base.endswith(NUT_UNSTRESSED)
                or base.startswith("вы"))
        return base[:-3] + "у", base[:-3] + ("ет" if soft else "ёт")
    if base.endswith("ить"):
        stem = base[:-3]
        three = stem + "ит"
        if stem[-1] in "аеиоуыэюя":
            return stem + "ю", three
        if stem.endswith("ст"):
            return stem[:-2] + "щу", three
        if stem.endswith("т") and base.endswith(SHCH_ENDINGS) and not base.endswith(TRATIT):
            return stem[:-1] + "щу", three
        for a, b in (("зд", "зж"), ("д", "ж"), ("т", "ч"), ("з", "ж"), ("с", "ш")):
            if stem.endswith(a):
                return stem[: -len(a)] + b + "у", three
        if stem[-1] in "бпвфм":
            return stem + "лю", three
        return stem + ("у" if stem[-1] in "жшчщ" else "ю"), three
    raise RussianError(f"no present rule for {infinitive!r}")


def is_prefix(text, most=2):
    """'' or a chain of at most two verbal prefixes (пере, по+на, ...)."""
    if not text:
        return True
    # A one-letter prefix (в, с, о, у) stands only next to the stem.
    return most > 0 and any(text.startswith(p) and (len(p) > 1 or len(text) == 1)
                            and is_prefix(text[len(p):], most - 1) for p in PREFIXES)


def split_prefix(word, known=frozenset()):
    """(prefix chain, stem): the shortest prefix whose stem is a known verb, else the longest
    that leaves a verb-like stem, one whose root holds a vowel (or a short verb: по+дать,
    вы+йти) and that does not start with a vowel after a consonant prefix (вести is no
    в+ести)."""
    found = []
    for n in range(1, len(word) - 2):
        head, stem = word[:n], word[n:]
        if not is_prefix(head):
            continue
        if (stem[0] in VOWELS and head[-1] not in VOWELS and head[-1] != "ъ" and stem[0] != "э"
                and stem not in known):
            continue
        if stem in known or stem in SHORT_STEMS or stem in PERFECTIVE_STEMS:
            return head, stem
        root = re.sub(r"(ать|ять|ить|еть|оть|уть|ыть|нуть|ти|чь|сть|зть)$", "", stem)
        # в and с before an unknown stem are more often the verb's own letters (ставить).
        if any(c in VOWELS for c in root) and head not in ("в", "с"):
            found.append((head, stem))
    return found[-1] if found else ("", word)


def is_perfective(infinitive, known=frozenset()):
    """Whether a Russian verb is perfective, by its shape: a prefix makes a simple verb
    perfective (писать: написать, делать: сделать), the suffixes -ывать/-ивать, -авать and
    a prefixed -ать/-ять that is not a prefixed simple verb make it imperfective
    (получать, выполнять), a motion verb of -ходить/-водить/-возить/-носить stays
    imperfective. `known` holds the verbs the list knows (without ся)."""
    first = infinitive.split(" ")[0]
    base = first[:-2] if first.endswith(("ся", "сь")) and is_infinitive(first[:-2]) else first
    if base in PERFECTIVE_WORDS or first in PERFECTIVE_WORDS:
        return True
    if base in IMPERFECTIVE_WORDS or first in IMPERFECTIVE_WORDS:
        return False
    if base.endswith(("ывать", "ивать", "авать")) or (
            base.endswith("евать") and present_forms(base)[0].endswith("еваю")):
        return False
    prefix, stem = split_prefix(base, known)
    if base.endswith("нуть"):
        return bool(prefix) or not base.endswith(IMPERFECTIVE_NUT)
    if not prefix:
        return False
    if stem.endswith(IMPERFECTIVE_STEMS) or stem == "менять" and prefix not in ("по", "об", "раз"):
        return False
    if base.endswith("овать") or base.endswith("евать"):
        return prefix in ("по", "на", "про", "за", "от", "с", "вос", "о", "у", "из", "вы", "раз",
                          "рас", "об", "вз", "вс") and stem in known
    if base.endswith(("ать", "ять")):
        if any(base.endswith(p) and is_prefix(base[: -len(p)], 1 if len(p) <= 4 else 2)
               for p in PERFECTIVE_STEMS):
            return True
        # A prefix on a simple verb (сделать), not on a derived imperfective (присоединять).
        return (stem in PERFECTIVE_STEMS or stem.endswith(LONG_PERFECTIVE_STEMS)
                or stem in known and not split_prefix(stem, known)[0])
    return True


def known_verbs(names):
    """The first words of the Russian senses without ся: the verbs a prefix may build on."""
    out = set()
    for name in names:
        first = name.split(" ")[0]
        out.add(first[:-2] if first.endswith(("ся", "сь")) and is_infinitive(first[:-2]) else first)
    return frozenset(out)


VOWELS = set("аеёиоуыэюя")
SHORT_STEMS = {"дать", "ждать", "брать", "звать", "рвать", "спать", "слать", "мять", "жать",
               "нять", "ять", "лгать", "ткать", "драть", "гнать", "стать", "шить", "бить",
               "пить", "лить", "вить", "жить", "мыть", "крыть", "рыть", "выть", "ныть", "дуть",
               "деть", "йти", "гнуть", "мкнуть", "сти", "честь", "есть", "сесть", "лечь", "жечь",
               "мочь", "печь", "влечь", "речь", "бежать", "брить", "стричь", "двинуть", "дохнуть",
               "стыть", "греть", "мереть", "тереть", "переть", "петь"}
PERFECTIVE_STEMS = {"нять", "жать", "мять", "стать", "дать", "слать", "брать", "звать",
                    "рвать", "ждать", "писать", "казать", "резать", "вязать", "знать", "гнать", "спать",
                    "делать", "ехать", "драть", "лгать", "ткать", "орать"}
LONG_PERFECTIVE_STEMS = tuple(x for x in PERFECTIVE_STEMS if len(x) >= 6)
# Prefixed verbs that stay imperfective: motion verbs and a few others, by stem.
IMPERFECTIVE_STEMS = ("ходить", "водить", "возить", "носить", "бродить", "лазить", "падать",
                      "бегать", "летать", "плавать", "ползать", "кидать", "видеть",
                      "висеть", "ладеть", "нимать", "бирать", "лагать", "минать", "держивать", "двигать",
                      "ступать", "вращать", "рождать", "нуждать", "являть",
                      "гонять", "купать", "решать", "прощать", "общать", "пускать", "мельчать")
IMPERFECTIVE_WORDS = {"гнуть", "вредить", "вопить", "заботиться", "заблуждаться", "запинаться",
                      "взрослеть", "вычитать", "наследовать", "считать", "почитаться", "сожалеть",
                      "содержать", "охотиться", "обследовать", "провожать", "противиться",
                      "причитать", "сцеплять", "обобщать", "вонять", "простираться", "противоречить",
                      "заметать", "дорожать", "засыпать", "просыпать", "исследовать", "использовать", "образовать",
                      "состоять", "зависеть", "предвидеть", "выглядеть", "принадлежать",
                      "вожделеть", "виднеться", "возиться", "присутствовать", "отсутствовать",
                      "участвовать", "соответствовать", "существовать", "предстоять"}
