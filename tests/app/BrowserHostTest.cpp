// The browser host: the page display, the Copy context menu.

#include "ProgramFixture.h"
#include "ui/Clipboard.h"

namespace quilmora::app::test {

namespace {

// An empty page is still written, as an empty html element, so the previous page does not stay on
// view. That differs from having no document, where nothing is written at all.
TEST(BrowserHostTest, AnEmptyPageClearsTheBodyAndNoDocumentDropsThePage) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        ui::headless::HeadlessBrowser* browser = run.backend.BrowserOf(dlg.Browser());
        ASSERT_NE(browser, nullptr);
        dlg.DisplayPage("<b>x</b>");
        EXPECT_EQ(browser->BodyHtml(), "<b>x</b>");
        dlg.DisplayPage("");
        EXPECT_EQ(browser->BodyHtml(), "<html></html>");

        dlg.Browser().Navigate(folder.Dir() + "missing.htm");
        run.backend.Settle();
        // Counted after the failed navigation has settled, so that only a write made by the next
        // DisplayPage could change the number.
        const int sets = browser->BodySetCount();
        dlg.DisplayPage("<b>y</b>");
        EXPECT_EQ(browser->BodySetCount(), sets);
    });
}

TEST(BrowserHostTest, ARightClickOffersOnlyCopyWhichCopiesTheSelection) {
    ProgramFolder folder;
    ProgramRun run(folder);
    // Stands in for the user by choosing the first item of whatever popup opens.
    run.backend.SetPopupResponder([](const ui::Menu& menu) { return menu.ItemAt(0)->id; });
    run.Run([&](CTarnelDlg& dlg) {
        run.backend.BrowserOf(dlg.Browser())->SetSelectionText("כתב");
        run.backend.RightClick(dlg.Browser(), {30, 40});
        run.backend.Settle();
        ASSERT_EQ(run.backend.Popups().size(), 1u);
        EXPECT_EQ(run.backend.Popups()[0].items, (std::vector<std::string>{"C&opy\tCtrl+C"}));
        const ui::Rect host = dlg.Browser().GetWindowRect();
        // The click is given relative to the browser and the popup in screen coordinates, hence
        // the added window origin.
        EXPECT_EQ(run.backend.Popups()[0].point, (ui::Point{host.left + 30, host.top + 40}));
        EXPECT_EQ(ui::Clipboard::Content().unicodeText, std::optional<std::string>("כתב"));
    });
}

}  // namespace
}  // namespace quilmora::app::test
