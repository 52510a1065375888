#pragma once
// A result list of 20 visible rows (360 pixels of 18) in a headless top-level window, bound
// to a recording dialog, its events counted.

#include "list/CODListBox.h"
#include "tests/query/QueryFixture.h"
#include "tests/support/GlobalsGuard.h"
#include "ui/Styles.h"
#include "ui/headless/HeadlessBackend.h"

namespace quilmora::test {

constexpr int kListRows = 20;
constexpr int kListWidth = 200;

struct ListHarness {
    ListHarness() {
        backend.Install();
        parent.Create(nullptr, 0, {0, 0, 400, 600}, ui::Style::Visible);
        list.SetProgramData(&dlg);
        list.onShowSelectedEntry = [this] { ++shownEntries; };
        list.onLayoutSwitch = [this] { ++layoutChecks; };
        list.Create(&parent, 1004, {0, 0, kListWidth, kListRows * 18},
                    ui::Style::Visible | ui::Style::Notify | ui::Style::OwnerDrawVariable |
                        ui::Style::HasStrings | ui::Style::NoIntegralHeight | ui::Style::TabStop);
        ui::Font font;
        font.face = "Arial";
        font.charset = ui::kHebrewCharset;
        font.height = 16;  // 8 pixels a character in the headless metrics
        list.SetFont(font);
    }
    ~ListHarness() {
        list.Destroy();
        parent.Destroy();
        backend.Uninstall();
    }
    static uint32_t Value(uint32_t entry) { return 3 + 7 * entry; }
    void Fill(uint32_t count) {
        for (uint32_t i = 0; i < count; ++i) {
            list.SetEntry(i, Value(i));
        }
        list.SetEntryCount(count);
    }
    int Top() const { return list.GetScrollInfo().pos; }

    GlobalsGuard globals;
    ui::headless::HeadlessBackend backend;
    ui::Window parent;
    CODListBox list;
    FakeDialog dlg{list};
    int shownEntries = 0;  // the list's show-selected-entry events
    int layoutChecks = 0;  // its layout-switch events
};

}  // namespace quilmora::test
