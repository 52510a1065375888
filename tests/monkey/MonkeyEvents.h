// The monkey's events: what a person (or a page) can do to the program, as data, so that
// each can be printed and a failing run replayed from its seed.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace quilmora::monkey {

enum class Target { List, Search, Browser };

enum class EventKind {
    Command,     // a: command id (sent even when greyed)
    SysCommand,  // a: system command
    Key,         // target, a: key code
    Char,        // target, a: code point
    Wheel,       // target, a: delta
    Scroll,      // a: scroll code, b: position
    Drag,        // steps: THUMBTRACK positions, then a: end code (0 none), b: its position
    Click,       // a: visible row
    ClickAt,     // a: y in client pixels (past the rows, or above them)
    RightClick,  // target
    Type,        // text (UTF-8)
    Focus,       // target
    Layout,      // a: layout
    Link,        // text: href or URL
    Time,        // a: milliseconds
    Clipboard,   // text
    Close,       // the close box
    CloseBusy,   // a: a command that starts the worker, left running; then the close box
    Exit,        // command 131
};

struct Event {
    EventKind kind = EventKind::Time;
    Target target = Target::List;
    int a = 0;
    int b = 0;
    std::vector<int> steps;
    std::string text;
    bool settle = true;  // false: nothing runs until a later event settles

    std::string Describe() const;
    // Whether the event ends the program (a fresh one is started after it).
    bool EndsProgram() const;
};

using Rng = std::mt19937_64;

// Uniform in [lo, hi].
int Uniform(Rng& rng, int lo, int hi);
bool Chance(Rng& rng, double p);

// Something to type: a word of the databases or a prefix of it, with or without points,
// random Hebrew or Russian letters, an empty text, or junk.
std::string RandomText(Rng& rng, const std::vector<std::string>& hebrewWords,
                       const std::vector<std::string>& russianWords);

// A page link nobody wrote: garbage, huge or negative numbers, missing parts, other
// documents. `programDir` names the program folder (for file URLs).
std::string RandomLink(Rng& rng, const std::string& programDir);

// The links a shown page offers: "#command_T:V" anchors and the row scripts'
// "#reloadtab_V:n" (without the scroll value, which the script adds).
std::vector<std::string> PageLinks(const std::string& html);

}  // namespace quilmora::monkey
