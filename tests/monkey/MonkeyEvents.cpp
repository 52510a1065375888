/*
 * Supplies the random ingredients of the monkey's events (texts, links, numbers, yes-or-no
 * choices) and turns an event into one line for a log. Randomness comes from the generator the
 * caller passes in, by way of Uniform and Chance, so the order of the calls decides what a given
 * seed produces. RandomText mixes the dictionary words of a program folder with made-up and junk
 * text. RandomLink invents links, well-formed or not, while PageLinks collects those that a page
 * really holds.
 */
#include "tests/monkey/MonkeyEvents.h"

#include <array>
#include <climits>

#include "text/CodePage.h"
#include "ui/Message.h"

namespace quilmora::monkey {
namespace {

using text::AppendUtf8;

const char* TargetName(Target t) {
    switch (t) {
        case Target::List:
            return "list";
        case Target::Search:
            return "search";
        case Target::Browser:
            return "browser";
    }
    return "?";
}

std::string KeyName(int key) {
    static const std::pair<int, const char*> kNames[] = {
        {ui::Key::Up, "Up"},         {ui::Key::Down, "Down"},     {ui::Key::Left, "Left"},
        {ui::Key::Right, "Right"},   {ui::Key::PageUp, "PageUp"}, {ui::Key::PageDown, "PageDown"},
        {ui::Key::Home, "Home"},     {ui::Key::End, "End"},       {ui::Key::Enter, "Enter"},
        {ui::Key::Escape, "Escape"},
    };
    for (const auto& [code, name] : kNames) {
        if (code == key) {
            return name;
        }
    }
    // A key without a name is shown by its number, so the line still tells which key was sent.
    return std::to_string(key);
}

std::string ScrollName(int code) {
    // Indexed by scroll code, so the names must stand in the order of the SB_ values from
    // SB_LINEUP to SB_ENDSCROLL. The range check below keeps other codes out of the table; they
    // are printed as "code" and the number.
    static const char* kNames[] = {"LINEUP",     "LINEDOWN", "PAGEUP", "PAGEDOWN", "THUMBPOSITION",
                                   "THUMBTRACK", "TOP",      "BOTTOM", "ENDSCROLL"};
    if (code >= ui::SB_LINEUP && code <= ui::SB_ENDSCROLL) {
        return kNames[code - ui::SB_LINEUP];
    }
    return "code" + std::to_string(code);
}

// Printable in one line: control bytes escaped.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xD7 is negative and would pass for a control
        // byte. As unsigned it compares above 0x20 and is copied unchanged. Quotes and backslashes
        // are escaped too, so the end of the text stays clear.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || c == '"' || c == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", b);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The first `n` characters of a UTF-8 text.
std::string Prefix(const std::string& utf8, size_t n) {
    // Steps over one lead byte and then its continuation bytes (10xxxxxx), so the cut does not
    // fall inside a character. A Hebrew point counts as a character of its own: a letter with one
    // point uses up two of n. A shorter text comes back whole.
    size_t at = 0;
    for (size_t k = 0; k < n && at < utf8.size(); ++k) {
        ++at;
        while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) {
            ++at;
        }
    }
    return utf8.substr(0, at);
}

// Hebrew points and marks (U+0591..U+05C7) removed.
std::string WithoutPoints(const std::string& utf8) {
    std::string out;
    for (size_t at = 0; at < utf8.size(); ++at) {
        const auto b0 = static_cast<unsigned char>(utf8[at]);
        // The range spans two lead bytes: U+0591..U+05BF are D6 91..BF, and U+05C0..U+05C7 are D7
        // 80..87. The letters start at D7 90 and so are kept. Each match skips two bytes, one here
        // and one in the loop header.
        if (b0 == 0xD6 && at + 1 < utf8.size() &&
            static_cast<unsigned char>(utf8[at + 1]) >= 0x91) {
            ++at;
            continue;
        }
        if (b0 == 0xD7 && at + 1 < utf8.size() &&
            static_cast<unsigned char>(utf8[at + 1]) <= 0x87) {
            ++at;
            continue;
        }
        out += utf8[at];
    }
    return out;
}

// Both ends of the letter range are included, and count is the number of letters. With points,
// about half the letters are followed by a mark from U+05B0..U+05C2, so the text can have up to
// twice as many characters.
std::string Letters(Rng& rng, char32_t first, char32_t last, int count, bool points) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        AppendUtf8(out,
                   first + static_cast<char32_t>(Uniform(rng, 0, static_cast<int>(last - first))));
        if (points && Chance(rng, 0.5)) {
            AppendUtf8(out, 0x05B0 + static_cast<char32_t>(Uniform(rng, 0, 0x12)));
        }
    }
    return out;
}

}  // namespace

// Both ends can come up, and lo must not exceed hi. For an index, the caller therefore passes size
// - 1 and has to rule out an empty container first.
int Uniform(Rng& rng, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// The draw lies in 0..1 and the comparison is strict, so p = 0 gives false every time.
bool Chance(Rng& rng, double p) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng) < p;
}

std::string Event::Describe() const {
    // The leading "& " marks an event after which the program is not left to settle before the
    // next one.
    std::string d = settle ? "" : "& ";
    switch (kind) {
        case EventKind::Command:
            return d + "command " + std::to_string(a);
        case EventKind::SysCommand:
            return d + "syscommand " + std::to_string(a);
        case EventKind::Key:
            return d + "key " + TargetName(target) + " " + KeyName(a);
        case EventKind::Char:
            return d + "char " + TargetName(target) + " U+" + std::to_string(a);
        case EventKind::Wheel:
            return d + "wheel " + TargetName(target) + " " + std::to_string(a);
        case EventKind::Scroll:
            return d + "scroll list " + ScrollName(a) + " " + std::to_string(b);
        case EventKind::Drag: {
            d += "drag list THUMBTRACK";
            // The positions are listed in the order of the drag. A nonzero a adds the scroll
            // message that ends it, so steps 5 and 9 with the thumb-position code in a and 9 in b
            // read "THUMBTRACK 5 9, THUMBPOSITION 9". Zero stands for a drag without such an
            // ending.
            for (int pos : steps) {
                d += " " + std::to_string(pos);
            }
            if (a != 0) {
                d += ", " + ScrollName(a) + " " + std::to_string(b);
            }
            return d;
        }
        case EventKind::Click:
            return d + "click list " + std::to_string(a);
        case EventKind::ClickAt:
            return d + "click list at y " + std::to_string(a);
        case EventKind::RightClick:
            return d + "right-click " + TargetName(target);
        case EventKind::Type:
            return d + "type " + Quoted(text);
        case EventKind::Focus:
            return d + "focus " + TargetName(target);
        // A value that is neither the Hebrew nor the Russian one is shown as "us".
        case EventKind::Layout:
            return d + "layout " + (a == 0x040D040D ? "he" : a == 0x04190419 ? "ru" : "us");
        case EventKind::Link:
            return d + "link " + Quoted(text);
        case EventKind::Time:
            return d + "time " + std::to_string(a);
        case EventKind::Clipboard:
            return d + "clipboard " + Quoted(text);
        case EventKind::Close:
            return d + "close";
        case EventKind::CloseBusy:
            // Leaves out the prefix built above and writes its own "&", whatever settle says,
            // since the close follows the command at once.
            return "& command " + std::to_string(a) + ", then close";
        case EventKind::Exit:
            return d + "command 131 (exit)";
    }
    return "?";
}

bool Event::EndsProgram() const {
    // Judged by kind alone: a Command event that carries 131 is not counted, so leaving by that
    // command has to be an Exit event.
    return kind == EventKind::Close || kind == EventKind::CloseBusy || kind == EventKind::Exit;
}

std::string RandomText(Rng& rng, const std::vector<std::string>& hebrewWords,
                       const std::vector<std::string>& russianWords) {
    const auto pick = [&](const std::vector<std::string>& words) {
        // An empty list gives an empty text. Without this test the upper bound would be -1, below
        // the lower one, which Uniform does not allow.
        return words.empty() ? std::string()
                             : words[static_cast<size_t>(
                                   Uniform(rng, 0, static_cast<int>(words.size()) - 1))];
    };
    // Twelve equally likely outcomes: whole Hebrew words have two of them, and 11 falls to the
    // default, a Hebrew word directly followed by a Russian one.
    switch (Uniform(rng, 0, 11)) {
        case 0:
        case 1:
            return pick(hebrewWords);
        case 2:
            return WithoutPoints(pick(hebrewWords));
        case 3:
            // One to four characters, which can match the start of several entries; the cut may
            // part a letter from its point.
            return Prefix(pick(hebrewWords), static_cast<size_t>(Uniform(rng, 1, 4)));
        case 4:
            return pick(russianWords);
        case 5:
            return Prefix(pick(russianWords), static_cast<size_t>(Uniform(rng, 1, 4)));
        case 6:
            return Letters(rng, 0x05D0, 0x05EA, Uniform(rng, 1, 8), Chance(rng, 0.5));
        case 7:
            // U+0410..U+044F covers both cases of the Russian alphabet except yo, which lies
            // outside this run.
            return Letters(rng, 0x0410, 0x044F, Uniform(rng, 1, 8), false);
        case 8:
            return {};
        case 9: {
            // Junk: ASCII, other scripts, a text longer than the 512-byte key.
            static const std::array<const char*, 7> kJunk = {
                "abc", "12345", "\xF0\x9F\x98\x80", "ё", "日本", " ", "\t\x01\x7F"};
            std::string junk;
            // Joins one to four pieces, so different scripts and control characters can meet in
            // one text.
            for (int i = Uniform(rng, 1, 4); i > 0; --i) {
                junk += kJunk[static_cast<size_t>(Uniform(rng, 0, kJunk.size() - 1))];
            }
            return junk;
        }
        case 10:
            // At one byte a letter, 300 to 700 letters fall on both sides of 512 bytes. In UTF-8
            // they take at least 600, and points add more.
            return Letters(rng, 0x05D0, 0x05EA, Uniform(rng, 300, 700), Chance(rng, 0.5));
        default:
            return pick(hebrewWords) + pick(russianWords);
    }
}

std::string RandomLink(Rng& rng, const std::string& programDir) {
    // Broken, incomplete and borderline forms: missing numbers, signs, spaces, stray backslashes,
    // and values at and just past the 32-bit limit (4294967295 and 4294967296). The array size
    // must match the list: an entry removed without lowering 34 leaves a null pointer at the end,
    // from which no string can be made.
    static const std::array<const char*, 34> kLinks = {
        "#command_",
        "#command_:",
        "#command_abc:def",
        "#command_-10101:-1",
        "#command_0:0",
        "#command_99999999999999999999:1",
        "#command_10101",
        "#command_10101:",
        "#command_4294967295:4294967295",
        "#command_4294967296:1",
        "#command_1:2\\x",
        "#command_ 10101: 1",
        "#xcommand_yy_10101:1",
        "#command_9:1",
        "#reloadtab_",
        "#reloadtab_1",
        "#reloadtab_1:",
        "#reloadtab_1:2",
        "#reloadtab_-1:-1:-1",
        "#reloadtab_4294967295:65535:2147483647",
        "#reloadtab_1:70000:99999999999",
        "#reloadtab_x:y:z",
        "#reloadtab_1:1:1\\",
        "#commandreloadtab_1:1:1",
        "#reloadtabcommand_10101:1",
        "#",
        "",
        "about:blank",
        "http://example.org/index.htm#command_10101:1",
        "file:///nonexistent/other.htm",
        "file:///nonexistent/reloadtab_1:1:1",
        "#top",
        "javascript:void(0)",
        "#command_%31%30%31%30%31:1",
    };
    // The default takes 3, 4 and 5, so half of the links come from the fixed list.
    switch (Uniform(rng, 0, 5)) {
        // Both numbers can miss: the generated dictionary has verbs 1 to 8400 and table remainders
        // 0 to 86, while this draws 0 to 9000 and 0 to 120.
        case 0:
            // A binyan link of a real-looking table and verb: some of them match a root.
            return "#command_" + std::to_string(10000 * Uniform(rng, 1, 7) + Uniform(rng, 0, 120)) +
                   ":" + std::to_string(Uniform(rng, 0, 9000));
        case 1:
            // The second and third numbers may be negative, so out-of-range requests occur along
            // with ordinary ones.
            return "#reloadtab_" + std::to_string(Uniform(rng, 0, 9000)) + ":" +
                   std::to_string(Uniform(rng, -2, 12)) + ":" +
                   std::to_string(Uniform(rng, -5, 900));
        case 2:
            // Another document of the program folder, present or not.
            return "file://" + programDir + (Chance(rng, 0.5) ? "welcome.htm#top" : "index.htm");
        default:
            return kLinks[static_cast<size_t>(Uniform(rng, 0, kLinks.size() - 1))];
    }
}

std::vector<std::string> PageLinks(const std::string& html) {
    std::vector<std::string> links;
    // One pass for each prefix, so the #command_ links come first and the others after them, not
    // in page order. Links that occur twice are listed twice.
    for (const char* prefix : {"#command_", "reloadtab_"}) {
        const std::string p = prefix;
        for (size_t at = html.find(p); at != std::string::npos; at = html.find(p, at + 1)) {
            size_t end = at + p.size();
            // Takes digits and colons and stops at anything else, such as the closing quote or the
            // end of the page. A prefix with no number after it still gives a link.
            while (end < html.size() &&
                   (std::isdigit(static_cast<unsigned char>(html[end])) != 0 || html[end] == ':')) {
                ++end;
            }
            std::string link = html.substr(at, end - at);
            // The second prefix is searched without its "#", so that it is found with or without
            // one. Both "reloadtab_12:3:40" and "#reloadtab_12:3:40" end up as the latter.
            if (link[0] != '#') {
                link = "#" + link;
            }
            links.push_back(std::move(link));
        }
    }
    return links;
}

}  // namespace quilmora::monkey
