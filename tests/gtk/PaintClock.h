// When the desktop program's pixels change, for the figures of scripts/screenshots.sh: the
// moment the splash closes, every paint of the page area (WebKit's view drawing the frame
// its web process rendered), and, inside the page, every replacement of the body with the
// animation frame that followed it, which the page posts to the program as it happens. All
// times are wall-clock milliseconds, the same clock in the program and in its web process.
// Install it before the program starts.
#pragma once

#include <string>
#include <vector>

namespace quilmora::gtk::test {

struct PageChange {
    double changed = 0;  // the body was replaced (the page's mutation observer)
    double frame = 0;    // the next animation frame began
    double pixels = 0;   // the page area's next paint after that frame (0: none yet)
};

class PaintClock {
  public:
    static void Install();
    static double NowMs();
    // The first time a top-level window was hidden (the splash), or 0.
    static double SplashClosedMs();
    // When the start page first finished loading, or 0.
    static double StartPageLoadedMs();
    // The page area's first paint at or after `ms`, or 0.
    static double FirstPaintAfterMs(double ms);
    // The page changes since the page loaded, with the paint that showed each. Read on the
    // program's side: asking for them never reaches the page.
    static std::vector<PageChange> Changes();
};

}  // namespace quilmora::gtk::test
