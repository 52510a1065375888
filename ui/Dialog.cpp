/*
 * Builds a dialog window and its controls from a template, then runs it modally or leaves it open.
 * Both ways go through CreateFromTemplate, which collects the bindings before it creates controls,
 * and then through OnInitDialog, while the window is still hidden. Keys, the close box and
 * shortcuts are turned into commands; OnCommand routes OK and Cancel to EndDialog, which records
 * the result and wakes the backend's loop. DoModal then reads that result and destroys the window.
 */
#include "ui/Dialog.h"

#include <algorithm>

#include "ui/Backend.h"
#include "ui/BrowserControl.h"
#include "ui/Edit.h"
#include "ui/ListBox.h"
#include "ui/ProgressBar.h"
#include "ui/Resources.h"
#include "ui/Static.h"
#include "ui/Styles.h"
#include "ui/UiThread.h"

namespace quilmora::ui {

namespace {

// MakeControl and DataExchange::Control both rely on this mapping, so a wrapper is checked against
// the same kind the dialog would create itself. Types not listed, such as pictures, icons and
// lines, count as Static.
ControlKind KindOf(ControlType type) {
    switch (type) {
        case ControlType::Browser:
            return ControlKind::Browser;
        case ControlType::Edit:
            return ControlKind::Edit;
        case ControlType::ListBox:
            return ControlKind::ListBox;
        case ControlType::ProgressBar:
            return ControlKind::ProgressBar;
        case ControlType::Button:
            return ControlKind::Button;
        default:
            return ControlKind::Static;
    }
}

StaticKind StaticKindOf(ControlType type) {
    switch (type) {
        case ControlType::StaticRect:
            return StaticKind::Rect;
        case ControlType::StaticFrame:
            return StaticKind::Frame;
        case ControlType::StaticPicture:
            return StaticKind::Picture;
        case ControlType::EtchedLine:
            return StaticKind::EtchedLine;
        case ControlType::Icon:
            return StaticKind::Icon;
        default:
            return StaticKind::Text;
    }
}

std::unique_ptr<Menu> StandardSystemMenu() {
    auto menu = std::make_unique<Menu>();
    menu->AppendItem(static_cast<int>(SysCmd::Restore), "&Restore");
    menu->AppendItem(static_cast<int>(SysCmd::Move), "&Move");
    menu->AppendItem(static_cast<int>(SysCmd::Minimize), "Mi&nimize");
    menu->AppendSeparator();
    menu->AppendItem(static_cast<int>(SysCmd::Close), "&Close\tAlt+F4");
    return menu;
}

}  // namespace

// Does different work in each pass. While collecting it records the wrapper, and a later call for
// the same id replaces the earlier one. Afterwards it changes nothing and only reports whether the
// wrapper really is the control with that id.
bool DataExchange::Control(int id, Window& wrapper) {
    const DialogTemplate& t = m_dialog.m_template;
    auto it = std::find_if(t.controls.begin(), t.controls.end(),
                           [&](const ControlTemplate& c) { return c.id == id; });
    if (it == t.controls.end() || KindOf(it->type) != wrapper.Kind()) {
        return false;
    }
    if (m_collecting) {
        m_dialog.m_bindings[id] = &wrapper;
        return true;
    }
    return m_dialog.GetDlgItem(id) == &wrapper;
}

// Only the id is stored here; the template itself is looked up at the first creation, so an
// unknown id shows up there as a failure.
Dialog::Dialog(int templateId, Window* parent) : m_parentHint(parent) {
    m_template.id = templateId;
}

Dialog::Dialog(DialogTemplate dialogTemplate, Window* parent)
    : m_parentHint(parent), m_template(std::move(dialogTemplate)), m_haveTemplate(true) {}

Dialog::~Dialog() {
    // The window is destroyed while the control objects the dialog owns still exist; they are
    // freed afterwards.
    Destroy();
    m_ownedControls.clear();
}

std::unique_ptr<Window> Dialog::MakeControl(const ControlTemplate& control) {
    switch (KindOf(control.type)) {
        case ControlKind::Browser:
            return std::make_unique<BrowserControl>();
        case ControlKind::Edit:
            return std::make_unique<Edit>();
        case ControlKind::ListBox:
            return std::make_unique<ListBox>();
        case ControlKind::ProgressBar:
            return std::make_unique<ProgressBar>();
        case ControlKind::Button:
            return std::make_unique<Button>();
        default:
            return std::make_unique<Static>();
    }
}

// Leaves the window hidden on success, for the caller to show. It refuses to run on a dialog that
// already has a window. A template found by id is copied and kept, so later runs need no lookup.
bool Dialog::CreateFromTemplate(Window* parent) {
    if (IsCreated()) {
        return false;
    }
    if (!m_haveTemplate) {
        const DialogTemplate* t = FindDialogTemplate(m_template.id);
        if (t == nullptr) {
            return false;
        }
        m_template = *t;
        m_haveTemplate = true;
    }
    // A null parent keeps the one given to the constructor or to an earlier creation.
    if (parent != nullptr) {
        m_parentHint = parent;
    }
    Backend& backend = GetBackend();
    m_baseUnits = backend.DialogBaseUnits(m_template.fontFace, m_template.fontPointSize);
    // Clears what an earlier run left behind, so the same object can be run again.
    m_ended = false;
    m_result = 0;
    m_bindings.clear();
    m_ownedControls.clear();

    // Frame first, so that the window rectangle holds the template's client size.
    m_menu = m_template.menuId != 0 ? LoadMenu(m_template.menuId) : nullptr;
    // Set before FrameInsets is asked below, so that the insets are taken with the menu bar in
    // place.
    SetHasMenuBar(m_menu != nullptr);
    const int clientWidth = DialogUnitsToPixelsX(m_template.width, m_baseUnits);
    const int clientHeight = DialogUnitsToPixelsY(m_template.height, m_baseUnits);
    // Visible is held back so that OnInitDialog can fill the controls before anything is shown.
    // DoModal and CreateModeless show the window later.
    const std::uint32_t style = m_template.style & ~Style::Visible;
    // Created with an empty rectangle because the frame size is not known yet; MoveWindow below
    // gives the real one.
    if (!Window::Create(nullptr, 0, Rect{}, style, m_template.exStyle, m_template.caption)) {
        return false;
    }
    const Rect frame = FrameInsets();
    const int width = clientWidth + frame.left + frame.right;
    const int height = clientHeight + frame.top + frame.bottom;
    // A dialog with an owner stands centred on it (where a person is looking); a centred one
    // without an owner in the middle of the screen; any other at the screen's origin.
    Point at{0, 0};
    const bool owned = m_parentHint != nullptr && m_parentHint->IsCreated();
    if ((m_template.style & Style::Centered) != 0 || owned) {
        Rect area{0, 0, backend.SystemMetric(Metric::ScreenWidth),
                  backend.SystemMetric(Metric::ScreenHeight)};
        if (owned) {
            area = m_parentHint->GetWindowRect();
        }
        // With an area 800 wide starting at 100 and a dialog 300 wide, left is 100 + 500 / 2 =
        // 350. When the dialog is larger than its owner the result can be negative, for example 0
        // + (200 - 300) / 2 = -50, and is raised to 0 so the top-left corner stays on screen.
        at = {std::max(0, area.left + (area.Width() - width) / 2),
              std::max(0, area.top + (area.Height() - height) / 2)};
    }
    MoveWindow(Rect{at.x, at.y, at.x + width, at.y + height}, false);

    Font font;
    font.face = m_template.fontFace;
    font.charset = m_template.fontCharset;
    font.height = -backend.FontHeightForPoints(m_template.fontPointSize);
    SetFont(font, false);
    m_systemMenu = (m_template.style & Style::SysMenu) != 0 ? StandardSystemMenu() : nullptr;

    // This pass must come before the loop below, which looks up each control id in m_bindings to
    // choose between a wrapper and a new object.
    DataExchange collect(*this, true);
    DoDataExchange(collect);
    for (const ControlTemplate& c : m_template.controls) {
        Window* control = nullptr;
        auto bound = m_bindings.find(c.id);
        // A bound wrapper stays the property of its owner; the dialog keeps just a pointer, so the
        // wrapper must outlive the window.
        if (bound != m_bindings.end()) {
            control = bound->second;
        } else {
            // The raw pointer stays valid as the vector grows, since only the unique_ptr moves and
            // not the control.
            m_ownedControls.push_back(MakeControl(c));
            control = m_ownedControls.back().get();
        }
        // The static kind is set before creation, whereas the picture or icon is assigned once the
        // control has been created. Wrappers derived from Static get both as well.
        if (auto* s = dynamic_cast<Static*>(control)) {
            s->SetStaticKind(StaticKindOf(c.type));
        }
        control->Create(this, c.id, DialogUnitsToPixels(c.rect, m_baseUnits), c.style, c.exStyle,
                        c.text);
        if (auto* s = dynamic_cast<Static*>(control)) {
            if (c.type == ControlType::StaticPicture) {
                s->SetBitmap(c.resourceId);
            } else if (c.type == ControlType::Icon) {
                s->SetIcon(c.resourceId);
            }
        }
    }
    if (m_menu) {
        backend.MenuBarChanged(*this);
    }
    return true;
}

int Dialog::DoModal() {
    // Set before OnInitDialog runs, because EndDialog treats a modal dialog differently and may be
    // called from there.
    m_modal = true;
    if (!CreateFromTemplate(m_parentHint)) {
        m_modal = false;
        return -1;
    }
    const bool focusDefault = OnInitDialog();
    // When OnInitDialog has already ended the dialog, it is neither shown nor run, and its result
    // is still returned.
    if (!m_ended) {
        ShowWindow(true);  // a modal dialog is always shown
        // True from OnInitDialog asks for the focus to go to the first usable tab stop; an
        // override that sets the focus itself returns false.
        if (focusDefault) {
            for (Window* child : Children()) {
                if ((child->GetStyle() & Style::TabStop) != 0 &&
                    (child->GetStyle() & Style::Visible) != 0 &&
                    (child->GetStyle() & Style::Disabled) == 0) {
                    child->SetFocus();
                    break;
                }
            }
        }
        GetBackend().RunModal(*this);
    }
    // Copied before teardown, so nothing that runs during Destroy can change the returned value.
    const int result = m_result;
    Destroy();
    m_ownedControls.clear();
    m_modal = false;
    return result;
}

bool Dialog::CreateModeless(Window* parent) {
    m_modal = false;
    if (!CreateFromTemplate(parent)) {
        return false;
    }
    const bool focusDefault = OnInitDialog();
    // Tests the template's style, since the window was created without Visible. Unlike a modal
    // dialog, a modeless one without this style stays hidden until someone shows it.
    if ((m_template.style & Style::Visible) != 0) {
        ShowWindow(true);
    }
    if (focusDefault) {
        for (Window* child : Children()) {
            if ((child->GetStyle() & Style::TabStop) != 0 &&
                (child->GetStyle() & Style::Visible) != 0) {
                child->SetFocus();
                break;
            }
        }
    }
    return true;
}

// Does not destroy the window. A modal dialog is taken down by DoModal after its loop returns; a
// modeless one is just hidden and keeps its window and controls.
void Dialog::EndDialog(int result) {
    CallOnUi([&] {
        m_result = result;
        m_ended = true;
        if (!m_modal) {
            ShowWindow(false);
        }
    });
    // The modal loop may be waiting for work, and the wake-up lets it notice that the dialog has
    // ended.
    if (HasBackend()) {
        GetBackend().Wake();
    }
}

bool Dialog::OnInitDialog() {
    DataExchange dx(*this, false);
    DoDataExchange(dx);
    return true;
}

void Dialog::DoDataExchange(DataExchange&) {}

void Dialog::OnOK() {
    EndDialog(IDOK);
}

void Dialog::OnCancel() {
    EndDialog(IDCANCEL);
}

// False leaves other commands to the override that called this.
bool Dialog::OnCommand(int commandId) {
    if (commandId == IDOK) {
        OnOK();
        return true;
    }
    if (commandId == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

std::intptr_t Dialog::DefWindowProc(Message& message) {
    switch (message.id) {
        case MsgId::Close:
            // A dialog's close box is its Cancel.
            Send(Message::Command(IDCANCEL));
            return 0;
        default:
            return Window::DefWindowProc(message);
    }
}

// True means the key is used up and the focused control should not get it.
bool Dialog::PreTranslateMessage(Message& message) {
    if (message.id != MsgId::KeyDown) {
        return false;
    }
    switch (message.key) {
        case Key::Enter: {
            int command = IDOK;
            // The first default button among the children wins, whichever control has the focus.
            for (Window* child : Children()) {
                if (child->Kind() == ControlKind::Button &&
                    (child->GetStyle() & Style::DefaultButton) != 0) {
                    command = child->GetDlgCtrlID();
                    break;
                }
            }
            Send(Message::Command(command));
            return true;
        }
        case Key::Escape:
            Send(Message::Command(IDCANCEL));
            return true;
        case Key::Tab: {
            const auto& kids = Children();
            std::vector<Window*> stops;
            for (Window* child : kids) {
                if ((child->GetStyle() & Style::TabStop) != 0 && child->IsWindowVisible()) {
                    stops.push_back(child);
                }
            }
            if (!stops.empty()) {
                // Wraps at the end: with three stops and the focus on the last, (2 + 1) % 3 gives
                // 0. When the focus is on none of them, Tab goes to the first.
                auto it = std::find(stops.begin(), stops.end(), GetFocus());
                const size_t next =
                    it == stops.end()
                        ? 0
                        : (static_cast<size_t>(it - stops.begin()) + 1) % stops.size();
                stops[next]->SetFocus();
            }
            return true;
        }
        default:
            return false;
    }
}

// Frees the previous menu, so pointers from GetMenu become stale; null removes the bar. A menu set
// before creation is lost, because CreateFromTemplate replaces it with the template's own.
void Dialog::SetMenu(std::unique_ptr<Menu> menu) {
    m_menu = std::move(menu);
    SetHasMenuBar(m_menu != nullptr);
    Changed(Change::Menu | Change::Geometry);
    DrawMenuBar();
}

void Dialog::DrawMenuBar() {
    if (IsCreated() && HasBackend()) {
        GetBackend().MenuBarChanged(*this);
    }
}

void Dialog::SetIcon(int iconId, bool big) {
    (big ? m_bigIcon : m_smallIcon) = iconId;
    Changed(Change::Icon);
}

bool Dialog::IsIconic() const {
    return (GetStyle() & Style::Minimized) != 0;
}

// Duplicates are accepted, but RunShortcut stops at the first match, so the earliest added wins.
void Dialog::AddShortcut(unsigned modifiers, int key, int commandId) {
    m_shortcuts.push_back(Shortcut{modifiers, key, commandId});
}

bool Dialog::RunShortcut(unsigned modifiers, int key) {
    for (const Shortcut& s : m_shortcuts) {
        // Modifiers must match exactly: a shortcut stored with 2 does not fire for 6. Before the
        // window exists nothing matches, and the key is left to the caller.
        if (s.modifiers == modifiers && s.key == key && IsCreated()) {
            SendCommand(s.commandId);
            return true;
        }
    }
    return false;
}

}  // namespace quilmora::ui
