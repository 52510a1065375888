#pragma once
// A result list of 20 visible rows (360 pixels of 18) in a headless top-level window, bound
// to a fake dialog state.

#include "core/Globals.h"
#include "list/CODListBox.h"
#include "tests/query/QueryFixture.h"
#include "ui/Styles.h"
#include "ui/headless/HeadlessBackend.h"

namespace quilmora::test {

constexpr int kListRows = 20;
constexpr int kListWidth = 200;

struct ListHarness {
    ListHarness() {
        InputMode = INPUT_HEBREW;
        g_bThumbTracking = false;
        g_bWorkerBusy = false;
        g_bTablePickerOpen = false;
        g_bLeftAlignedList = false;
        backend.Install();
        parent.Create(nullptr, 0, {0, 0, 400, 600}, ui::Style::Visible);
        list.SetDialogState(&dlg);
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

    ui::headless::HeadlessBackend backend;
    ui::Window parent;
    CODListBox list;
    FakeDialog dlg{list};
};

}  // namespace quilmora::test
