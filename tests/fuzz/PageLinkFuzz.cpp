// HandlePageLink with arbitrary URLs on the demo database, in both input modes and with
// any entry selected: links are cancelled only when they are page commands, and every page
// they show is 7-bit HTML built from records that were read within their pools.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "pages/PageCommands.h"
#include "pages/VerbPage.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace quilmora::fuzz;

namespace {

// A list with one selected row whose entry the input chooses.
class SelectedList : public TableList {
  public:
    int GetCurSel() const override { return selected ? 0 : -1; }
    uint32_t GetItemData(int) const override { return entry; }
    int GetCount() const override { return selected ? 1 : 0; }
    bool selected = false;
    uint32_t entry = 0;
};

struct Demo {
    Demo() : dlg(list, "file:///opt/quilmora/welcome.htm") {
        QUILMORA_FUZZ_CHECK(LoadDatabases(dlg, DemoFolder()));
    }
    SelectedList list;
    TestDialog dlg;
};

void CheckPages(const std::vector<std::string>& pages) {
    for (const std::string& html : pages) {
        for (const char c : html) {
            QUILMORA_FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Demo demo;
    TestDialog& dlg = demo.dlg;
    InputStream in(data, size);
    const uint8_t flags = in.U8();
    InputMode = (flags & 1) != 0 ? INPUT_RUSSIAN : INPUT_HEBREW;
    g_bWorkerBusy = false;
    dlg.m_nUiLanguage = 1 + (flags >> 1) % 3;
    // List kinds that restart the search are left out: no worker runs here.
    dlg.m_query.listKind = QUERY_ALL_FORMS;
    const HebrewDb& hebrew = *dlg.m_pHebrewDb;
    const uint16_t pick = in.U16();
    // Mostly a real entry of the list's kind, sometimes any position.
    if ((flags & 0x10) != 0) {
        demo.list.entry = in.U32();
    } else if (InputMode == INPUT_HEBREW) {
        demo.list.entry = hebrew.AlphaEntryPosition(pick % hebrew.AlphaEntryCount());
    } else {
        demo.list.entry = 48 * (pick % dlg.m_pRuSearchDb->EntryCount());
    }
    demo.list.selected = (flags & 0x20) == 0;
    dlg.pages.clear();
    quilmora::pages::ShowSelectedEntry(dlg, dlg);
    CheckPages(dlg.pages);

    // The rest is one URL, most often a fragment of the start page.
    const std::string rest(in.Rest());
    const std::string url = (flags & 0x40) != 0 ? rest : dlg.StartPageUrl() + "#" + rest;
    dlg.pages.clear();
    const bool cancelled = quilmora::pages::HandlePageLink(dlg, dlg, url);
    if (url.find("command") == std::string::npos && url.find("reloadtab") == std::string::npos) {
        QUILMORA_FUZZ_CHECK(!cancelled);
        QUILMORA_FUZZ_CHECK(dlg.pages.empty());
    }
    CheckPages(dlg.pages);
    return 0;
}
