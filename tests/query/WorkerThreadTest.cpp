// The worker on its own thread: commands that arrive while it runs are dropped, waiting
// for it serves its sends, and the busy flag is clear once it has ended.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "query/QueryCache.h"
#include "query/QueryCommands.h"
#include "query/SearchWorker.h"
#include "tests/query/QueryFixture.h"
#include "tests/support/GlobalsGuard.h"
#include "ui/UiThread.h"
#include "ui/headless/HeadlessBackend.h"

namespace quilmora::test {
namespace {

// Like the real dialog, the progress bar is a window of the UI thread: the worker waits
// there until the UI thread serves it.
class UiBoundDialog : public FakeDialog {
  public:
    using FakeDialog::FakeDialog;
    void ShowProgress(bool visible) override {
        ui::SendToUi([&] { FakeDialog::ShowProgress(visible); });
    }
};

TEST(WorkerThread, CommandsMidQueryAreDroppedAndWaitingServesTheWorker) {
    ui::headless::HeadlessBackend backend;
    backend.Install();
    GlobalsGuard globals;
    PlainList list;
    const std::string folder = FreshFolder("thread");
    std::vector<mkdb::SourceError> errors;
    ASSERT_TRUE(mkdb::WriteDatabases(SmallDictionary(), folder, errors));
    UiBoundDialog dlg(list);
    ASSERT_TRUE(dlg.LoadFrom(folder));
    dlg.m_queryCacheFolder = PrepareQueryCache(folder, {});

    dlg.m_query.filterForm = 99;
    StartQuery(dlg, dlg, QUERY_ROOTS);
    EXPECT_TRUE(g_bWorkerBusy.load());
    // The worker cannot get past its first send until this thread serves it.
    for (unsigned id : {ID_FILTER_ALL_FORMS, ID_VERBS_ALPHABETICAL, ID_FILTER_PAST}) {
        EXPECT_TRUE(OnQueryCommand(dlg, id, dlg.CommandHooks()));
    }
    EXPECT_TRUE(dlg.checks.empty());
    EXPECT_EQ(dlg.m_query.filterForm.load(), 99);

    WaitForWorker(dlg);
    EXPECT_FALSE(g_bWorkerBusy.load());
    EXPECT_FALSE(dlg.m_bWorkerRunning.load());
    EXPECT_EQ(list.EntryCount(), 5u);
    EXPECT_EQ(dlg.timers.back().first, TIMER_SHOW_FIRST);

    // Once idle, a command runs and starts its query.
    EXPECT_TRUE(OnQueryCommand(dlg, ID_FILTER_ALL_FORMS, dlg.CommandHooks()));
    EXPECT_TRUE(g_bWorkerBusy.load());
    WaitForWorker(dlg);
    EXPECT_EQ(list.EntryCount(), 13u);
    EXPECT_TRUE(dlg.checks[ID_FILTER_ALL_FORMS]);
    // Waiting with no worker returns at once.
    WaitForWorker(dlg);
    backend.Uninstall();
}

// A run's thread marks itself ended just after it clears the busy flag, so a query started
// in between can have its running mark cleared by the previous thread. Waiting must still
// last until the live worker has ended: close releases the databases right after.
TEST(WorkerThread, WaitingOutlastsAStaleEndOfThePreviousRun) {
    ui::headless::HeadlessBackend backend;
    backend.Install();
    GlobalsGuard globals;
    PlainList list;
    const std::string folder = FreshFolder("thread-stale");
    std::vector<mkdb::SourceError> errors;
    ASSERT_TRUE(mkdb::WriteDatabases(SmallDictionary(), folder, errors));
    UiBoundDialog dlg(list);
    ASSERT_TRUE(dlg.LoadFrom(folder));

    StartQuery(dlg, dlg, QUERY_ROOTS);
    // The worker waits at its first send; the previous thread's late store lands now.
    dlg.m_bWorkerRunning = false;
    WaitForWorker(dlg);
    EXPECT_EQ(ui::LiveWorkers(), 0);
    EXPECT_FALSE(g_bWorkerBusy.load());
    EXPECT_EQ(list.EntryCount(), 5u);
    backend.Uninstall();
}

}  // namespace
}  // namespace quilmora::test
