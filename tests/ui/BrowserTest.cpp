/*
 * Drives a browser control on the headless backend through navigation, body replacement, scripts,
 * link clicks and copying. The fixture writes a small page to a temporary folder, and its handler
 * logs the address of each navigation and cancels those containing "command". Navigate only queues
 * the load, so the tests call RunPending before they look at the document or the log.
 */
#include <filesystem>

#include <unistd.h>
#include <fstream>

#include "Fixture.h"
#include "ui/BrowserControl.h"
#include "ui/Clipboard.h"

namespace quilmora::ui::testing {
namespace {

class BrowserTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's folder,
        // which TearDown deletes.
        dir = std::filesystem::temp_directory_path() /
              ("quilmora-ui-browser-" +
               std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "welcome.htm")
            << "<html><head></head><body class=x>start</body></html>";
        ASSERT_TRUE(browser.Create(nullptr, 1001, Rect{0, 0, 100, 100}, Style::Visible));
        browser.onBeforeNavigate = [this](const std::string& url, bool& cancel) {
            events.push_back(url);
            cancel = url.find("command") != std::string::npos;
        };
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        HeadlessTest::TearDown();
    }
    std::filesystem::path dir;
    BrowserControl browser;
    std::vector<std::string> events;
};

TEST_F(BrowserTest, ADocumentLoadsWhenTheLoopRunsAndItsBodyCanBeReplaced) {
    const std::string welcome = (dir / "welcome.htm").string();
    EXPECT_FALSE(browser.SetBodyHtml("<b>early</b>")) << "no document before a navigation";
    EXPECT_FALSE(browser.RunScript("x"));
    ASSERT_TRUE(browser.Navigate(welcome));
    EXPECT_FALSE(browser.HasDocument()) << "a navigation completes later";
    // The handler has not run either: the event comes with the load, not with the call to
    // Navigate.
    EXPECT_TRUE(events.empty());
    backend.RunPending();
    EXPECT_EQ(events, std::vector<std::string>{"file://" + welcome});
    ASSERT_TRUE(browser.HasDocument());
    auto* engine = backend.BrowserOf(browser);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->BodyHtml(), "start");
    EXPECT_TRUE(browser.SetBodyHtml("<html></html>"));
    EXPECT_EQ(engine->BodyHtml(), "<html></html>");
    EXPECT_TRUE(browser.RunScript("document.all['scrl_id'].scrollTop='37';"));
    EXPECT_EQ(engine->Scripts().back(), "document.all['scrl_id'].scrollTop='37';");
}

TEST_F(BrowserTest, FragmentLinksRaiseTheEventWithTheFullUrlAndKeepTheDocument) {
    const std::string welcome = (dir / "welcome.htm").string();
    browser.Navigate(welcome);
    backend.RunPending();
    browser.SetBodyHtml("page");
    auto* engine = backend.BrowserOf(browser);
    // ClickLink returns true here because the handler cancelled the navigation; the later links
    // lack "command" and give false.
    EXPECT_TRUE(backend.ClickLink(browser, "#command_10001:5"));
    EXPECT_EQ(events.back(), "file://" + welcome + "#command_10001:5");
    EXPECT_FALSE(backend.ClickLink(browser, "#top"));
    EXPECT_EQ(engine->BodyHtml(), "page") << "a fragment navigation keeps the document";
    EXPECT_FALSE(backend.ClickLink(browser, "#reload"));
    EXPECT_EQ(events.back(), "file://" + welcome + "#reload") << "fragments replace, not pile up";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the click loads it.
    std::ofstream(dir / "other.htm") << "<body>other</body>";
    EXPECT_FALSE(backend.ClickLink(browser, "file://" + (dir / "other.htm").string()));
    EXPECT_EQ(engine->BodyHtml(), "other") << "another document replaces it";
    // The cancelled link counts too: welcome.htm, the command link, #top, #reload and other.htm
    // make 5.
    EXPECT_EQ(engine->Navigations().size(), 5u);
}

TEST_F(BrowserTest, AFailedNavigationLeavesNoDocumentAndCopyPutsTheSelectionOnTheClipboard) {
    browser.Navigate((dir / "missing.htm").string());
    backend.RunPending();
    EXPECT_FALSE(browser.HasDocument());
    EXPECT_FALSE(browser.SetBodyHtml("x"));
    // The same control must recover from the failure, since a selection needs a loaded document to
    // be set on.
    browser.Navigate((dir / "welcome.htm").string());
    backend.RunPending();
    backend.BrowserOf(browser)->SetSelectionText("selected words");
    EXPECT_TRUE(browser.CopySelection());
    EXPECT_EQ(Clipboard::Content().unicodeText, std::optional<std::string>("selected words"));
}

}  // namespace
}  // namespace quilmora::ui::testing
