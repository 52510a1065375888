// The one-line edit box with its native behaviour. Its text is UTF-8 (the program converts
// to its code pages); selections count characters. Every change of the text tells the
// parent with Notify::Update and then Notify::Change; getting the focus tells it with
// Notify::SetFocus.
#pragma once

#include <string>
#include <string_view>

#include "ui/Window.h"

namespace quilmora::ui {

class Edit : public Window {
  public:
    ControlKind Kind() const override { return ControlKind::Edit; }

    std::string GetText() const { return GetWindowText(); }
    // The whole text becomes `utf8`; the caret goes to the start (as setting a window's
    // text does) and the parent is told.
    void SetText(std::string_view utf8);
    // Replaces the whole text the way a paste or typing does: caret after the text.
    void ReplaceAll(std::string_view utf8);
    // Replaces the selection with `utf8`; caret after it.
    void ReplaceSel(std::string_view utf8);

    void GetSel(int& start, int& end) const;
    // Selects start .. end (characters; -1 for end means the end of the text). With start
    // -1 the selection is removed (caret at the end of the current selection).
    void SetSel(int start, int end, bool noScroll = false);
    int GetLength() const;  // characters
    void ScrollCaret() {}

    // Copy: the selected text goes to the clipboard as Unicode text.
    void Copy();
    // Paste: the clipboard's text replaces the selection at the caret.
    void Paste();

    // The desktop's "error" look of a box whose text found nothing (as search entries show
    // it); the text and its handling stay as they are.
    void SetErrorLook(bool error);
    bool HasErrorLook() const { return m_errorLook; }

    // Native handling: typed characters, Back, Delete, Left, Right, Home, End, Paste, Copy,
    // focus notification, an accepted input-language request switches the layout.
    std::intptr_t DefWindowProc(Message& message) override;

  protected:
    void TextChanged() override;

  private:
    void SetTextKeepNotify(std::string text, int caret);
    int m_selStart = 0;
    int m_selEnd = 0;
    bool m_errorLook = false;
};

}  // namespace quilmora::ui
