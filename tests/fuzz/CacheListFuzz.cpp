// A cache file of arbitrary bytes read into the result list, published, drawn and scrolled
// in both input modes: whatever the file holds, the table is never overrun and every row
// is drawn (an undecodable entry as an empty row) without reading outside the pools.
#include <cstdint>
#include <filesystem>

#include "core/Globals.h"
#include "list/CODListBox.h"
#include "query/QueryCache.h"
#include "tests/fuzz/FuzzSupport.h"
#include "ui/Styles.h"
#include "ui/headless/HeadlessBackend.h"

using namespace quilmora::fuzz;
namespace ui = quilmora::ui;

namespace {

constexpr int kRows = 20;

struct Harness {
    Harness() : dlg(list) {
        QUILMORA_FUZZ_CHECK(LoadDatabases(dlg, DemoFolder()));
        folder = ScratchFolder() + "query cache";
        std::filesystem::create_directories(folder);
        backend.Install();
        parent.Create(nullptr, 0, {0, 0, 400, 600}, ui::Style::Visible);
        list.SetProgramData(&dlg);
        list.Create(&parent, 1004, {0, 0, 200, kRows * 18},
                    ui::Style::Visible | ui::Style::Notify | ui::Style::OwnerDrawVariable |
                        ui::Style::HasStrings | ui::Style::NoIntegralHeight | ui::Style::TabStop);
        ui::Font font;
        font.face = "Arial";
        font.charset = ui::kHebrewCharset;
        font.height = 16;
        list.SetFont(font);
        list.SetFocus();
    }
    ui::headless::HeadlessBackend backend;
    ui::Window parent;
    CODListBox list;
    TestDialog dlg;
    std::string folder;
};

void CheckRows(Harness& h) {
    h.list.UpdateWindow();
    h.backend.RunPending();
    const auto rows = h.backend.Rows(h.list);
    QUILMORA_FUZZ_CHECK(rows.size() <= static_cast<size_t>(kRows));
    QUILMORA_FUZZ_CHECK(h.list.GetCount() <= kRows);
    QUILMORA_FUZZ_CHECK(static_cast<uint32_t>(h.list.GetCount()) <= h.list.m_nEntryCount);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Reachable for the whole run; the backend stays installed until the process ends.
    static Harness* const harness = new Harness;
    Harness& h = *harness;
    InputStream in(data, size);
    const uint8_t flags = in.U8();
    InputMode = (flags & 1) != 0 ? INPUT_RUSSIAN : INPUT_HEBREW;
    g_bLeftAlignedList = (flags & 2) != 0;
    h.dlg.m_pageStyle.small = (flags & 4) == 0;
    const int thumb = static_cast<int>(in.U16()) * 4;
    const std::string_view file = in.Rest();

    const uint32_t kind = InputMode == INPUT_RUSSIAN ? QUERY_RUSSIAN_WORDS : QUERY_ALL_FORMS;
    const QueryCacheKey key = MakeQueryCacheKey(kind, 0, 0, FILTER_ALL_FORMS);
    QUILMORA_FUZZ_CHECK(WriteBytes(QueryCacheFilePath(h.folder, key),
                                   reinterpret_cast<const uint8_t*>(file.data()), file.size()));
    const std::optional<uint32_t> count = ReadQueryCache(h.folder, key, h.list.ItemTable());
    h.list.SetUsedEntries(count.value_or(0));  // what was written through the table
    QUILMORA_FUZZ_CHECK(count.has_value() == (file.size() <= 4 * size_t{kItemTableSize}));
    QUILMORA_FUZZ_CHECK(!count || *count == file.size() / 4);

    h.list.RemoveAllRows();
    h.list.SetEntryCount(count.value_or(0));
    CheckRows(h);
    h.list.SetCurSel(0);
    for (const int press : {ui::Key::End, ui::Key::Up, ui::Key::PageUp, ui::Key::Down,
                            ui::Key::PageDown, ui::Key::Home, ui::Key::Up}) {
        h.backend.Key(h.list, press);
        CheckRows(h);
    }
    h.backend.Wheel(h.list, -120);
    h.backend.Scroll(h.list, ui::SB_THUMBTRACK, thumb);
    CheckRows(h);
    h.backend.Scroll(h.list, ui::SB_ENDSCROLL);
    CheckRows(h);
    return 0;
}
