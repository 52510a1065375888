/*
 * Exercises dialogs on a headless backend: unit conversion, binding of controls to members, window
 * geometry, modal runs, message boxes and the system menu. Several tests build a Dialog from the
 * small shared template, create it modeless and read its state back directly. The modal tests
 * instead hand the backend callbacks, which act as the user while DoModal runs. A window has to be
 * created before its rectangles, controls or menu are asked for, and a template has to be
 * registered before a dialog can be created from its number.
 */
#include <cstdlib>

#include "Fixture.h"
#include "ui/Edit.h"
#include "ui/ListBox.h"
#include "ui/Resources.h"
#include "ui/Services.h"
#include "ui/Static.h"

namespace quilmora::ui::testing {
namespace {

using DialogTest = HeadlessTest;

TEST(DialogUnits, ConvertWithTheFontsBaseUnitsRoundingToNearest) {
    struct Case {
        Rect units;
        BaseUnits base;
        Rect pixels;
    };
    // Horizontal units are quarters of the base width and vertical ones eighths of the base
    // height. In the first row left is 326 * 7 / 4 = 570.5, giving 571, and bottom is (48 + 225) *
    // 14 / 8 = 477.75, giving 478. Halves go up, and the last two figures passed to At are a size,
    // not edges.
    const Case cases[] = {
        {ControlTemplate::At(326, 48, 124, 225), {7, 14}, {571, 84, 788, 478}},
        {ControlTemplate::At(0, 0, 455, 286), {7, 14}, {0, 0, 796, 501}},
        {ControlTemplate::At(1, 1, 2, 3), {6, 13}, {2, 2, 5, 7}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DialogUnitsToPixels(c.units, c.base), c.pixels);
    }
}

// The two bound flags start false and wrongKind starts true, the opposite of what the test
// expects, so a DoDataExchange that never ran cannot pass.
class Bound : public Dialog {
  public:
    Bound() : Dialog(900) {}
    void DoDataExchange(DataExchange& dx) override {
        boundList = dx.Control(1004, list);
        boundEdit = dx.Control(1002, edit);
        wrongKind = dx.Control(1, wrong);
    }
    // The base call comes first because the wrapper must be attached by the time it returns; the
    // pointer saved afterwards is compared with the address of list.
    bool OnInitDialog() override {
        const bool result = Dialog::OnInitDialog();
        listAtInit = GetDlgItem(1004);
        return result;
    }
    ListBox list;
    Edit edit;
    ListBox wrong;
    bool boundList = false;
    bool boundEdit = false;
    bool wrongKind = true;
    Window* listAtInit = nullptr;
};

TEST_F(DialogTest, DataExchangeAttachesMemberWrappersToTheTemplatesControls) {
    RegisterDialogTemplate(SmallDialog());
    Bound dialog;
    ASSERT_TRUE(dialog.CreateModeless());
    EXPECT_TRUE(dialog.boundList);
    EXPECT_TRUE(dialog.boundEdit);
    EXPECT_FALSE(dialog.wrongKind) << "a list box wrapper cannot take a button";
    EXPECT_EQ(dialog.listAtInit, &dialog.list);
    EXPECT_EQ(dialog.GetDlgItem(1002), &dialog.edit);
    ASSERT_NE(dialog.GetDlgItem(1), nullptr);
    EXPECT_EQ(dialog.GetDlgItem(1)->Kind(), ControlKind::Button);
    EXPECT_FALSE(dialog.wrong.IsCreated());
    // Drops the template registered above so that number 900 does not carry over into later tests.
    ClearResources();
}

TEST_F(DialogTest, WindowRectanglesAreInScreenCoordinatesAroundTheClientArea) {
    Dialog dialog(SmallDialog());
    dialog.Template();
    ASSERT_TRUE(dialog.CreateModeless());
    // 9 points: base units 7 x 14; frame 3, caption 19, no menu.
    EXPECT_EQ(dialog.GetClientRect(), (Rect{0, 0, 350, 210}));
    // 3 + 350 + 3 = 356 wide, and 3 + 19 + 210 + 3 = 235 high.
    EXPECT_EQ(dialog.GetWindowRect(), (Rect{0, 0, 356, 235}));
    Window* list = dialog.GetDlgItem(1004);
    // The client area starts at (3, 22). Across, units 10 and 110 give 17.5 and 192.5, rounded to
    // 18 and 193; down, 10 and 90 give 18 and 158.
    EXPECT_EQ(list->GetWindowRect(), (Rect{3 + 18, 22 + 18, 3 + 193, 22 + 158}));
    // The window is 175 x 140, less one pixel of border on each side.
    EXPECT_EQ(list->GetClientRect(), (Rect{0, 0, 173, 138})) << "the border is not client area";
    // A child is placed relative to its parent's client area, so (0, 0) lands at (3, 22) on the
    // screen.
    list->MoveWindow(0, 0, 50, 20);
    EXPECT_EQ(list->GetWindowRect(), (Rect{3, 22, 53, 42}));
    EXPECT_EQ(dialog.GetFont().face, "Arial");
    EXPECT_EQ(dialog.GetFont().charset, kRussianCharset);
    EXPECT_EQ(list->GetFont(), dialog.GetFont()) << "controls take the template font";
}

TEST_F(DialogTest, AnOwnedDialogStandsCentredOnItsOwner) {
    DialogTemplate big = SmallDialog();
    big.width = 400;
    big.height = 300;
    Dialog owner(big);
    ASSERT_TRUE(owner.CreateModeless());
    owner.MoveWindow(Rect{100, 50, 100 + 700, 50 + 500});
    Dialog owned(SmallDialog(), &owner);
    ASSERT_TRUE(owned.CreateModeless());
    const Rect o = owner.GetWindowRect();
    const Rect r = owned.GetWindowRect();
    EXPECT_EQ(r.Width(), 356);
    // Across, 700 - 356 leaves 172 a side. Down, 500 - 235 leaves an odd 265, so the two gaps must
    // be allowed to differ by one pixel.
    EXPECT_LE(std::abs((r.left - o.left) - (o.right - r.right)), 1);
    EXPECT_LE(std::abs((r.top - o.top) - (o.bottom - r.bottom)), 1);
    // Never above or left of the screen, even over a small owner near its corner.
    owner.MoveWindow(Rect{0, 0, 100, 80});
    // Centring alone would put the left edge at (100 - 356) / 2 = -128 and the top near -77; both
    // are held at 0.
    Dialog clamped(SmallDialog(), &owner);
    ASSERT_TRUE(clamped.CreateModeless());
    EXPECT_EQ(clamped.GetWindowRect().left, 0);
    EXPECT_EQ(clamped.GetWindowRect().top, 0);
}

TEST_F(DialogTest, AResizedFrameMovesTheWindowsEdgesNoSmallerThanItsMinimum) {
    Dialog dialog(SmallDialog());
    ASSERT_TRUE(dialog.CreateModeless());
    dialog.SetMinimumSize({300, 200});
    struct Case {
        Size asked;
        Rect expected;
    };
    // Width and height are held to the minimum separately: 250 x 420 becomes 300 x 420, keeping
    // the height asked for.
    const Case cases[] = {
        {{500, 400}, {0, 0, 500, 400}},
        {{250, 420}, {0, 0, 300, 420}},
        {{10, 10}, {0, 0, 300, 200}},
    };
    for (const Case& c : cases) {
        backend.ResizeFrame(dialog, c.asked);
        EXPECT_EQ(dialog.GetWindowRect(), c.expected) << c.asked.width << " x " << c.asked.height;
    }
}

TEST_F(DialogTest, ANestedModalRunEndsThroughTheResponderAndReturnsItsResult) {
    struct Picker : Dialog {
        Picker() : Dialog(SmallDialog()) {}
        // Reads the selection before the base class ends the dialog.
        void OnOK() override {
            chosen = static_cast<ListBox*>(GetDlgItem(1004))->GetCurSel();
            Dialog::OnOK();
        }
        bool OnInitDialog() override {
            Dialog::OnInitDialog();
            auto* list = static_cast<ListBox*>(GetDlgItem(1004));
            list->AddString("one");
            list->AddString("two");
            return true;
        }
        // -2 is neither a row nor the -1 of an empty selection, so it would show that OnOK never
        // ran.
        int chosen = -2;
    };
    // Answers the nested run: selects the second row, then sends OK as a command so that it goes
    // through the overridden OnOK.
    backend.SetModalResponder([](Dialog& d) {
        static_cast<ListBox*>(d.GetDlgItem(1004))->SetCurSel(1);
        d.SendCommand(IDOK);
    });
    int mainResult = 0;
    int pickerResult = 0;
    int pickerChoice = 0;
    // Runs while main is modal. The picker starts and finishes inside it, and only then does
    // main's close box end the outer run.
    backend.SetMainLoop([&](Dialog& main) {
        Picker picker;
        pickerResult = picker.DoModal();
        pickerChoice = picker.chosen;
        backend.CloseBox(main);
    });
    Dialog main(SmallDialog());
    mainResult = main.DoModal();
    EXPECT_EQ(pickerResult, IDOK);
    EXPECT_EQ(pickerChoice, 1);
    EXPECT_EQ(mainResult, IDCANCEL) << "the close box of a dialog is its Cancel";
    EXPECT_FALSE(main.IsCreated());
}

// No callbacks are set, so the backend supplies the answers: cancel for the dialog, OK for a plain
// message box, Yes for a yes/no one. A box without a caption takes the last part of the module
// path, which is why the path is set first. A template number that is not registered makes DoModal
// return -1.
TEST_F(DialogTest, WithoutAResponderANestedRunIsCancelledAndMessageBoxesAreRecorded) {
    Dialog dialog(SmallDialog());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    backend.SetModulePath("/opt/x/Dravon");
    EXPECT_EQ(MessageBox(nullptr, "Unable to open one of program database files!"), IDOK);
    EXPECT_EQ(MessageBox(nullptr, "q", "Information", MessageBoxFlags::YesNo), IDYES);
    ASSERT_EQ(backend.MessageBoxes().size(), 2u);
    EXPECT_EQ(backend.MessageBoxes()[0].caption, "Dravon");
    EXPECT_EQ(backend.MessageBoxes()[1].caption, "Information");
    Dialog missing(12345);
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(DialogTest, SystemMenuMinimisedStateAndIcons) {
    Dialog dialog(SmallDialog());
    ASSERT_TRUE(dialog.CreateModeless());
    ASSERT_NE(dialog.GetSystemMenu(), nullptr);
    dialog.GetSystemMenu()->AppendSeparator();
    dialog.GetSystemMenu()->AppendItem(16, "&About Tarnel...");
    EXPECT_NE(dialog.GetSystemMenu()->FindById(16), nullptr);
    dialog.SetIcon(177, true);
    dialog.SetIcon(177, false);
    EXPECT_EQ(dialog.GetIcon(true), 177);
    EXPECT_FALSE(dialog.IsIconic());
    // Minimising and restoring arrive as system commands, the way the title bar or the system menu
    // would send them.
    dialog.Send(Message::SysCommandMsg(SysCmd::Minimize));
    EXPECT_TRUE(dialog.IsIconic());
    dialog.Send(Message::SysCommandMsg(SysCmd::Restore));
    EXPECT_FALSE(dialog.IsIconic());
}

}  // namespace
}  // namespace quilmora::ui::testing
