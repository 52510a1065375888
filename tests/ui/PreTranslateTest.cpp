/*
 * Traces the route of an input message: first the control's PreTranslateMessage, then the
 * dialog's, and last the control's own window procedure. The list and dialog subclasses write to
 * one shared trail, whose order the tests compare. Either hook may change the message in place,
 * and what it leaves behind is what the next stage sees.
 */
#include <string>
#include <vector>

#include "Fixture.h"
#include "ui/Edit.h"
#include "ui/ListBox.h"

namespace quilmora::ui::testing {
namespace {

// Points at the running fixture's trail and must be set before a hook can run, since the hooks use
// it without a check.
std::vector<std::string>* g_trail = nullptr;

class TracingList : public ListBox {
  public:
    bool PreTranslateMessage(Message& m) override {
        g_trail->push_back("list-pre");
        if (m.id == MsgId::RButtonDown) {
            m = Message::Of(MsgId::Null);  // the message becomes nothing
        }
        return ListBox::PreTranslateMessage(m);
    }
    // Logs the key code as it arrives, after both hooks have had their chance to change it. A Null
    // message leaves no entry here.
    std::intptr_t DefWindowProc(Message& m) override {
        if (m.id == MsgId::KeyDown || m.id == MsgId::RButtonDown) {
            g_trail->push_back("list-key " + std::to_string(m.key));
        }
        return ListBox::DefWindowProc(m);
    }
};

// Like the main window: Enter and Escape lose their key code before the dialog's keys.
class Filtering : public Dialog {
  public:
    Filtering() : Dialog(SmallDialog()) {}
    void DoDataExchange(DataExchange& dx) override { dx.Control(1004, list); }
    // The key must be cleared before the base call, because that is where Enter and Escape would
    // end the dialog.
    bool PreTranslateMessage(Message& m) override {
        g_trail->push_back("dialog-pre");
        if (m.id == MsgId::KeyDown && (m.key == Key::Enter || m.key == Key::Escape)) {
            m.key = 0;
        }
        return Dialog::PreTranslateMessage(m);
    }
    bool OnCommand(int id) override {
        g_trail->push_back("command " + std::to_string(id));
        return Dialog::OnCommand(id);
    }
    TracingList list;
};

class PreTranslateTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Set before the dialog is created, as creation may already pass through the logging
        // hooks.
        g_trail = &trail;
        ASSERT_TRUE(dialog.CreateModeless());
        dialog.list.AddString("a");
        dialog.list.AddString("b");
    }
    // Declared before dialog so that it is destroyed after it, and stays valid for anything logged
    // while the dialog goes away.
    std::vector<std::string> trail;
    Filtering dialog;
};

TEST_F(PreTranslateTest, InputPassesTheControlThenTheDialogBeforeDispatch) {
    EXPECT_TRUE(backend.Key(dialog.list, Key::Down));
    EXPECT_EQ(trail, (std::vector<std::string>{"list-pre", "dialog-pre",
                                               "list-key " + std::to_string(Key::Down)}));
    // Nothing was selected before, so the first Down lands on row 0.
    EXPECT_EQ(dialog.list.GetCurSel(), 0);
}

TEST_F(PreTranslateTest, EnterAndEscapeReplacedByZeroNeitherEndTheDialogNorReachTheControl) {
    for (int key : {Key::Enter, Key::Escape}) {
        trail.clear();
        backend.Key(dialog.list, key);
        // The key message still arrives at the list, but with code 0. A "command" entry would mean
        // the dialog had acted on it.
        EXPECT_EQ(trail, (std::vector<std::string>{"list-pre", "dialog-pre", "list-key 0"}));
        EXPECT_FALSE(dialog.IsEnded());
    }
}

TEST_F(PreTranslateTest, WithoutTheFilterTheDialogTurnsEnterIntoItsDefaultButton) {
    Dialog plain(SmallDialog());
    ASSERT_TRUE(plain.CreateModeless());
    Window* list = plain.GetDlgItem(1004);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(backend.Key(*list, Key::Enter)) << "handled by the dialog, not dispatched";
    // The dialog ends although the list had the key, not the button, because the template marks
    // button 1 as the default.
    EXPECT_TRUE(plain.IsEnded());
    EXPECT_EQ(plain.Result(), IDOK);
    Dialog other(SmallDialog());
    ASSERT_TRUE(other.CreateModeless());
    backend.Key(*other.GetDlgItem(1002), Key::Escape);
    EXPECT_EQ(other.Result(), IDCANCEL);
}

TEST_F(PreTranslateTest, AMessageTurnedIntoNothingIsNotDispatched) {
    // The result matters as much as the trail: a Null that was dispatched after all would not be
    // logged.
    EXPECT_FALSE(dialog.list.DeliverInput(Message::Mouse(MsgId::RButtonDown, Point{2, 2})));
    EXPECT_EQ(trail, (std::vector<std::string>{"list-pre", "dialog-pre"}));
}

}  // namespace
}  // namespace quilmora::ui::testing
