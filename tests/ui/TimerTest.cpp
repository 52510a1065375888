/*
 * Checks window timers against a simulated clock that the tests move with Advance, Settle and
 * Sleep. Each Ticks window logs the timer id with TickCount() at the moment of firing, so the
 * tests can compare both order and due time.
 */
#include "Fixture.h"
#include "ui/Services.h"

namespace quilmora::ui::testing {
namespace {

struct Ticks : Window {
    bool OnTimer(int id) override {
        log.push_back({id, TickCount()});
        // With once set, the timer is killed while firing; without it, the same timer keeps
        // repeating.
        if (once) {
            KillTimer(id);
        }
        return true;
    }
    bool once = true;
    std::vector<std::pair<int, std::uint64_t>> log;
};

using TimerTest = HeadlessTest;

TEST_F(TimerTest, TimersFireWhenTheClockReachesThemInDueOrder) {
    Ticks w;
    ASSERT_TRUE(w.Create(nullptr, 0, Rect{0, 0, 10, 10}, Style::Visible));
    w.SetTimer(3759, 5);
    w.SetTimer(3757, 100);
    w.SetTimer(43981, 5);  // same due time: the one set first fires first
    backend.Advance(4);
    EXPECT_TRUE(w.log.empty());
    backend.Advance(1);
    EXPECT_EQ(w.log, (std::vector<std::pair<int, std::uint64_t>>{{3759, 5}, {43981, 5}}));
    backend.Settle();
    ASSERT_EQ(w.log.size(), 3u);
    // Settle moves the clock on to the next due time, so the last timer logs 100 although Advance
    // stopped at 5.
    EXPECT_EQ(w.log[2], (std::pair<int, std::uint64_t>{3757, 100}));
}

TEST_F(TimerTest, SleepMovesTheClockWithoutFiringAndResettingRestarts) {
    Ticks w;
    ASSERT_TRUE(w.Create(nullptr, 0, Rect{0, 0, 10, 10}, Style::Visible));
    w.SetTimer(236, 50);
    Sleep(1500);
    EXPECT_TRUE(w.log.empty());
    backend.RunPending();
    EXPECT_TRUE(w.log.empty()) << "only the loop fires timers, and only when they are due";
    backend.Settle();
    ASSERT_EQ(w.log.size(), 1u) << "an overdue timer fires once";
    w.SetTimer(236, 50);
    backend.Advance(30);
    w.SetTimer(236, 50);  // restarts from now
    backend.Advance(30);
    // 60 ms have passed since the first SetTimer but only 30 since the restart, so the next firing
    // is still 20 ms away.
    EXPECT_EQ(w.log.size(), 1u);
    backend.Advance(20);
    EXPECT_EQ(w.log.size(), 2u);
}

TEST_F(TimerTest, APeriodicTimerRepeatsUntilKilledAndSettleGivesUpOnIt) {
    Ticks w;
    w.once = false;
    ASSERT_TRUE(w.Create(nullptr, 0, Rect{0, 0, 10, 10}, Style::Visible));
    w.SetTimer(1, 10);
    backend.Advance(35);
    // Due at 10, 20 and 30; the fourth would fall at 40, after the 35 reached here.
    EXPECT_EQ(w.log.size(), 3u);
    EXPECT_FALSE(backend.Settle(50)) << "a timer nobody stops never settles";
    w.KillTimer(1);
    EXPECT_TRUE(backend.Settle());
    w.SetTimer(2, 10);
    w.Destroy();
    EXPECT_TRUE(backend.Settle()) << "a destroyed window takes its timers along";
}

}  // namespace
}  // namespace quilmora::ui::testing
