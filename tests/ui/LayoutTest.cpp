/*
 * Checks how a keyboard layout switch reaches the focused edit, and what the edit tells its parent
 * about focus, typing and text changes. An edit subclass logs the layout messages and can refuse a
 * switch, while its host dialog logs notifications. The fixture creates the host and focuses the
 * edit before each test, so the notification log is not empty at the start and has to be cleared
 * before it is compared.
 */
#include "Fixture.h"
#include "ui/Edit.h"
#include "ui/Services.h"

namespace quilmora::ui::testing {
namespace {

// Records the layout messages the way the search box looks at them.
class LayoutEdit : public Edit {
  public:
    // Logs first and decides afterwards, so a refused request still shows up in seen. The refusal
    // consists of not calling the base class.
    std::intptr_t DefWindowProc(Message& m) override {
        if (m.id == MsgId::InputLangChangeRequest || m.id == MsgId::InputLangChange) {
            seen.push_back({m.id, m.layout});
        }
        if (m.id == MsgId::InputLangChangeRequest && refuse) {
            return 0;  // not passed on: the switch does not happen
        }
        return Edit::DefWindowProc(m);
    }
    std::vector<std::pair<MsgId, std::uint32_t>> seen;
    bool refuse = false;
};

class Host : public Dialog {
  public:
    Host() : Dialog(SmallDialog()) {}
    // Puts the logging subclass in place of the template's plain edit, so that messages for
    // control 1002 pass through it.
    void DoDataExchange(DataExchange& dx) override { dx.Control(1002, edit); }
    bool OnNotify(int id, Notify code) override {
        notes.push_back({id, code});
        return false;
    }
    LayoutEdit edit;
    std::vector<std::pair<int, Notify>> notes;
};

class LayoutTest : public HeadlessTest {
  protected:
    // The base SetUp installs the backend, which must come before a window is created.
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(host.CreateModeless());
        host.edit.SetFocus();
    }
    Host host;
};

TEST_F(LayoutTest, ASwitchSendsTheRequestThenTheChangeToTheFocusedWindow) {
    // Starting from Hebrew makes the switch to Russian a real change. This direct activation must
    // add nothing to seen, since the two entries expected below are both for Russian.
    ASSERT_TRUE(ActivateKeyboardLayout(kLayoutHebrew));
    EXPECT_TRUE(backend.SwitchLayout(kLayoutRussian));
    EXPECT_EQ(GetKeyboardLayout(), kLayoutRussian);
    EXPECT_EQ(host.edit.seen, (std::vector<std::pair<MsgId, std::uint32_t>>{
                                  {MsgId::InputLangChangeRequest, kLayoutRussian},
                                  {MsgId::InputLangChange, kLayoutRussian}}));
}

TEST_F(LayoutTest, ARefusedRequestOrAMissingLayoutChangesNothing) {
    ActivateKeyboardLayout(kLayoutHebrew);
    host.edit.refuse = true;
    EXPECT_FALSE(backend.SwitchLayout(kLayoutRussian));
    EXPECT_EQ(GetKeyboardLayout(), kLayoutHebrew);
    // The refusal is lifted so that the failures below can only come from Russian no longer being
    // installed.
    host.edit.refuse = false;
    backend.SetInstalledLayouts({kLayoutHebrew, kLayoutUs});
    EXPECT_FALSE(ActivateKeyboardLayout(kLayoutRussian));
    EXPECT_FALSE(backend.SwitchLayout(kLayoutRussian));
    EXPECT_EQ(GetKeyboardLayout(), kLayoutHebrew);
}

TEST_F(LayoutTest, TheEditTellsItsParentOfFocusAndOfEveryChange) {
    host.notes.clear();
    backend.Type(host.edit, "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d");  // four Hebrew letters
    // The four letters typed in one call are reported as a single Update and Change pair, not one
    // pair per letter.
    EXPECT_EQ(host.notes, (std::vector<std::pair<int, Notify>>{{1002, Notify::Update},
                                                               {1002, Notify::Change}}));
    int start = -1;
    int end = -1;
    host.edit.GetSel(start, end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(4, 4)) << "selections count characters";
    // Characters 1 up to but not including 3 are the second and third letters, two bytes each in
    // UTF-8.
    host.edit.SetSel(1, 3);
    // Seeds the clipboard with content that has no text, so any text found later must come from
    // the copy.
    ClipboardContent other;
    other.other = "picture";
    Clipboard::SetContent(other);
    host.edit.Send(Message::Of(MsgId::Copy));
    EXPECT_EQ(Clipboard::Content().unicodeText, std::optional<std::string>("\xd7\x9c\xd7\x95"));
    host.edit.SetSel(4, 4);
    host.edit.DeliverInput(Message::Of(MsgId::Paste));
    EXPECT_EQ(host.edit.GetText(), "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d\xd7\x9c\xd7\x95");
    backend.SetClipboardAvailable(false);
    // 0 to -1 selects the whole text, now six letters. Had this copy worked, the clipboard would
    // no longer hold just two.
    host.edit.SetSel(0, -1);
    host.edit.Copy();
    backend.SetClipboardAvailable(true);
    EXPECT_EQ(Clipboard::Content().unicodeText, std::optional<std::string>("\xd7\x9c\xd7\x95"))
        << "an unavailable clipboard is left alone";
    host.notes.clear();
    host.edit.SetText("");
    EXPECT_EQ(host.notes.size(), 2u) << "setting the text notifies too";
    // Focus goes elsewhere first so that returning to the edit is a real change; the log is
    // cleared in between to drop what leaving caused.
    Window* button = host.GetDlgItem(1);
    button->SetFocus();
    host.notes.clear();
    host.edit.SetFocus();
    EXPECT_EQ(host.notes, (std::vector<std::pair<int, Notify>>{{1002, Notify::SetFocus}}));
}

}  // namespace
}  // namespace quilmora::ui::testing
