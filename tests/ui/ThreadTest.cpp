/*
 * Checks how worker threads and the UI thread share windows under the headless backend. Workers
 * started by StartWorker touch the dialog's list, while the test body, on the UI thread, serves
 * their sends through ServeUntil or Settle and reads the results once no worker is alive.
 */
#include <atomic>
#include <thread>

#include "Fixture.h"
#include "ui/ListBox.h"
#include "ui/ProgressBar.h"
#include "ui/UiThread.h"

namespace quilmora::ui::testing {
namespace {

class Host : public Dialog {
  public:
    Host() : Dialog(SmallDialog()) {}
    void DoDataExchange(DataExchange& dx) override { dx.Control(1004, list); }
    bool OnTimer(int id) override {
        fired.push_back(id);
        // Killing the timer inside its own callback makes it one-shot.
        KillTimer(id);
        return true;
    }
    ListBox list;
    std::vector<int> fired;
};

using ThreadTest = HeadlessTest;

TEST_F(ThreadTest, AWorkersSendsRunOnTheUiThreadWhileALoopWaits) {
    Host host;
    ASSERT_TRUE(host.CreateModeless());
    std::atomic<bool> finished{false};
    std::atomic<int> offUiThread{0};
    StartWorker([&] {
        host.list.ResetContent();
        for (int i = 0; i < 20; ++i) {
            SendToUi([&] {
                if (!IsUiThread()) {
                    offUiThread.fetch_add(1);
                }
            });
            host.list.AddString("row");
        }
        host.SetTimer(3757, 100);
        finished = true;
    });
    // The worker captures this test's locals by reference, so the wait is for LiveWorkers() to
    // reach zero as well as for the flag, which is set while the lambda is still running.
    EXPECT_TRUE(ServeUntil([&] { return finished.load() && LiveWorkers() == 0; }));
    EXPECT_EQ(offUiThread.load(), 0);
    EXPECT_EQ(host.list.GetCount(), 20);
    EXPECT_TRUE(host.fired.empty()) << "the worker's timer waits for the clock";
    backend.Advance(100);
    EXPECT_EQ(host.fired, std::vector<int>{3757});
}

TEST_F(ThreadTest, ManySendersHammeringTheListAreAllServedBySettle) {
    Host host;
    ASSERT_TRUE(host.CreateModeless());
    ProgressBar progress;
    ASSERT_TRUE(progress.Create(&host, 1010, Rect{0, 0, 10, 10}, Style::Visible));
    constexpr int kWorkers = 4;
    constexpr int kRows = 500;
    for (int w = 0; w < kWorkers; ++w) {
        StartWorker([&] {
            for (int i = 0; i < kRows; ++i) {
                host.list.AddString("x");
                progress.SetPos(i);  // lock-free, from any thread
                if (i % 50 == 0) {
                    host.list.GetScrollInfo();
                    progress.SetRange(0, i);
                }
            }
        });
    }
    EXPECT_TRUE(backend.Settle());
    EXPECT_EQ(LiveWorkers(), 0);
    EXPECT_EQ(host.list.GetCount(), kWorkers * kRows);
    // Each worker's last SetPos is 499, so the final write is 499 whichever worker ends last. The
    // widest range set is 0 to 450, so the position is also expected to pass the maximum
    // unclamped.
    EXPECT_EQ(progress.GetPos(), kRows - 1);
}

TEST_F(ThreadTest, ASendMadeOnTheUiThreadRunsAtOnce) {
    int ran = 0;
    SendToUi([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(CallOnUi([] { return 7; }), 7);
}

}  // namespace
}  // namespace quilmora::ui::testing
