// Dialogs from templates: modal runs, modeless creation, data exchange, EndDialog, the menu
// bar, the system menu, icons and the minimised state.
//
// A dialog is constructed with a template id; DoModal or CreateModeless creates its window
// and controls. Before the controls exist DoDataExchange is called once to learn which
// member wrappers take which control ids (DataExchange::Control); those wrappers become the
// controls, every other control is a framework object the dialog owns. Then OnInitDialog
// runs; the base OnInitDialog calls DoDataExchange again (binding is then already done), so
// DoDataExchange must do nothing but bind.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ui/DialogTemplate.h"
#include "ui/Menu.h"
#include "ui/Window.h"

namespace quilmora::ui {

class Dialog;

class DataExchange {
  public:
    explicit DataExchange(Dialog& dialog, bool collecting)
        : m_dialog(dialog), m_collecting(collecting) {}
    // Binds control `id` of the template to `wrapper`, which must be of the control's kind
    // (a class derived from ListBox for a list box, and so on). False on a mismatch.
    bool Control(int id, Window& wrapper);
    bool IsCollecting() const { return m_collecting; }

  private:
    Dialog& m_dialog;
    bool m_collecting;
};

class Dialog : public Window {
  public:
    explicit Dialog(int templateId, Window* parent = nullptr);
    // With a template of its own (tests, generated dialogs).
    explicit Dialog(DialogTemplate dialogTemplate, Window* parent = nullptr);
    ~Dialog() override;
    ControlKind Kind() const override { return ControlKind::Dialog; }

    // Creates the dialog, runs OnInitDialog and the modal loop; returns the EndDialog
    // result (-1 when the template is missing or creation failed).
    int DoModal();
    // Creates the dialog without a modal loop; false when it cannot be created.
    bool CreateModeless(Window* parent = nullptr);
    void EndDialog(int result);
    bool IsEnded() const { return m_ended; }
    int Result() const { return m_result; }
    bool IsModal() const { return m_modal; }
    const DialogTemplate& Template() const { return m_template; }
    int TemplateId() const { return m_template.id; }

    virtual bool OnInitDialog();
    virtual void DoDataExchange(DataExchange& dx);
    virtual void OnOK();
    virtual void OnCancel();

    // Commands 1 and 2 go to OnOK and OnCancel; Close sends command 2; the system commands
    // Close and Minimize/Restore are handled natively.
    bool OnCommand(int commandId) override;
    std::intptr_t DefWindowProc(Message& message) override;
    // Dialog key handling: Enter is the default button's command (1 if none), Escape is
    // command 2, Tab moves the focus to the next tab stop.
    bool PreTranslateMessage(Message& message) override;

    Window* GetDlgItem(int id) const { return Window::GetDlgItem(id); }
    // Sends a command to the dialog as a menu or button does.
    void SendCommand(int commandId) { Send(Message::Command(commandId)); }

    // The menu bar (the template's menu is loaded at creation); the dialog owns it.
    void SetMenu(std::unique_ptr<Menu> menu);
    Menu* GetMenu() const { return m_menu.get(); }
    void DrawMenuBar();
    // The system menu, when the template has one (null otherwise).
    Menu* GetSystemMenu() { return m_systemMenu.get(); }

    void SetIcon(int iconId, bool big);
    int GetIcon(bool big) const { return big ? m_bigIcon : m_smallIcon; }
    bool IsIconic() const;

    // The base units of the template font, in pixels.
    const BaseUnits& GetBaseUnits() const { return m_baseUnits; }

    // Shortcuts: a key with modifiers (or a mouse side button, Key::BrowserBack) that
    // sends a command to the dialog wherever the focus is. The backend asks RunShortcut
    // before the focused control sees the key; true when a command was sent.
    void AddShortcut(unsigned modifiers, int key, int commandId);
    bool RunShortcut(unsigned modifiers, int key);

  private:
    friend class DataExchange;
    bool CreateFromTemplate(Window* parent);
    std::unique_ptr<Window> MakeControl(const ControlTemplate& control);
    Window* m_parentHint = nullptr;
    DialogTemplate m_template;
    bool m_haveTemplate = false;
    BaseUnits m_baseUnits;
    std::map<int, Window*> m_bindings;
    std::vector<std::unique_ptr<Window>> m_ownedControls;
    std::unique_ptr<Menu> m_menu;
    std::unique_ptr<Menu> m_systemMenu;
    struct Shortcut {
        unsigned modifiers;
        int key;
        int commandId;
    };
    std::vector<Shortcut> m_shortcuts;
    int m_bigIcon = 0;
    int m_smallIcon = 0;
    bool m_ended = false;
    bool m_modal = false;
    int m_result = 0;
};

}  // namespace quilmora::ui
