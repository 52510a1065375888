// The page history: back and forward, the pages ahead dropped by a new page, the same page
// shown twice kept once, a typed word replacing itself, and the bound.

#include <gtest/gtest.h>

#include "app/PageHistory.h"

namespace {

PageRef Page(uint32_t entry, std::string rowLink = {}) {
    return PageRef{0, entry, std::move(rowLink)};
}

TEST(PageHistoryTest, BackForwardAndTruncation) {
    PageHistory history;
    EXPECT_FALSE(history.Back());
    EXPECT_FALSE(history.Forward());
    for (uint32_t entry : {1u, 2u, 3u}) {
        history.Visit(Page(entry));
    }
    history.Visit(Page(3));  // shown again (a font change): no new step
    EXPECT_EQ(history.Size(), 3u);
    EXPECT_EQ(history.Back(), Page(2));
    EXPECT_EQ(history.Back(), Page(1));
    EXPECT_FALSE(history.Back());
    EXPECT_EQ(history.Forward(), Page(2));
    // A new page after going back drops the ones ahead, as a browser does.
    history.Visit(Page(9));
    EXPECT_FALSE(history.CanGoForward());
    EXPECT_EQ(history.Size(), 3u);
    EXPECT_EQ(history.Back(), Page(2));
    // A row link on the same entry is a page of its own.
    history.Visit(Page(2, "#reloadtab_1:1:0"));
    EXPECT_EQ(history.Size(), 3u);
    EXPECT_EQ(history.Back(), Page(2));
}

TEST(PageHistoryTest, ReplacingTheCurrentPage) {
    PageHistory history;
    history.Visit(Page(1), true);  // nothing to replace yet
    history.Visit(Page(2));
    history.Visit(Page(3), true);
    EXPECT_EQ(history.Size(), 2u);
    EXPECT_EQ(history.Back(), Page(1));
    history.Visit(Page(4), true);  // after going back: replaces 1, drops 3
    EXPECT_EQ(history.Size(), 1u);
    EXPECT_FALSE(history.CanGoForward());
}

TEST(PageHistoryTest, BoundedToTheLastPages) {
    PageHistory history;
    const uint32_t shown = PageHistory::kLimit + 5;
    for (uint32_t entry = 0; entry < shown; ++entry) {
        history.Visit(Page(entry));
    }
    EXPECT_EQ(history.Size(), PageHistory::kLimit);
    EXPECT_EQ(history.Position(), PageHistory::kLimit - 1);
    std::optional<PageRef> oldest;
    while (auto page = history.Back()) {
        oldest = page;
    }
    EXPECT_EQ(oldest, Page(shown - PageHistory::kLimit));
}

}  // namespace
