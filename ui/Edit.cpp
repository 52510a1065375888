/*
 * Keeps a caret and selection as character counts over UTF-8 text and turns them into byte offsets
 * only when the text is cut. Typing, Back, Delete and Paste end in ReplaceSel, which builds the
 * new text and hands it to SetTextKeepNotify. That method stores the text, places the caret and
 * only then tells the parent, so a handler sees text and caret in step. The two selection ends may
 * be stored in either order, so code that uses them as a range takes their minimum and maximum
 * first.
 */
#include "ui/Edit.h"

#include <algorithm>

#include "text/CodePage.h"
#include "ui/Clipboard.h"
#include "ui/Encoding.h"
#include "ui/UiThread.h"

namespace quilmora::ui {

void Edit::SetText(std::string_view utf8) {
    SetWindowText(utf8);
}

void Edit::SetErrorLook(bool error) {
    if (error != m_errorLook) {
        m_errorLook = error;
        Changed(Change::Style);
    }
}

// The caret is reset before the parent is told, so a handler that reads the selection finds it
// already at the start.
void Edit::TextChanged() {
    m_selStart = m_selEnd = 0;
    NotifyParent(Notify::Update);
    NotifyParent(Notify::Change);
}

// The comparison has to come before SetTextQuiet replaces the old text. The caret moves even when
// the text is the same, but the parent hears only of a real difference. `caret` counts characters
// and is not clamped here, so callers pass a position inside the new text.
void Edit::SetTextKeepNotify(std::string text, int caret) {
    const bool changed = text != GetWindowText();
    SetTextQuiet(std::move(text));
    m_selStart = m_selEnd = caret;
    if (changed) {
        NotifyParent(Notify::Update);
        NotifyParent(Notify::Change);
    }
}

void Edit::ReplaceAll(std::string_view utf8) {
    CallOnUi([&] {
        std::string text(utf8);
        // Measured before the move below, which leaves `text` unspecified.
        const int length = Utf8Length(text);
        const bool changed = text != GetWindowText();
        SetTextQuiet(std::move(text));
        m_selStart = m_selEnd = length;
        if (changed) {
            NotifyParent(Notify::Update);
            NotifyParent(Notify::Change);
        }
    });
}

// With "añb" and the selection 1 .. 2, the byte offsets are 1 and 3 because ñ takes two bytes.
// Inserting "xy" gives "axyb" with the caret at 1 + 2 = 3. With an empty selection both offsets
// are equal and this is a plain insertion.
void Edit::ReplaceSel(std::string_view utf8) {
    CallOnUi([&] {
        const std::string text = GetWindowText();
        const size_t a = Utf8Offset(text, std::min(m_selStart, m_selEnd));
        const size_t b = Utf8Offset(text, std::max(m_selStart, m_selEnd));
        std::string next = text.substr(0, a);
        next += utf8;
        next += text.substr(b);
        SetTextKeepNotify(std::move(next), std::min(m_selStart, m_selEnd) + Utf8Length(utf8));
    });
}

// The results are written through references captured by the lambda, so they are ready only once
// CallOnUi has run it. The smaller end always comes out as `start`.
void Edit::GetSel(int& start, int& end) const {
    CallOnUi([&] {
        start = std::min(m_selStart, m_selEnd);
        end = std::max(m_selStart, m_selEnd);
    });
}

void Edit::SetSel(int start, int end, bool) {
    CallOnUi([&] {
        const int length = GetLength();
        if (start < 0) {
            // The caret lands on m_selEnd, which is the lower end after a reversed call: SetSel(5,
            // 2) and then SetSel(-1, 0) leaves it at 2.
            m_selStart = m_selEnd = std::clamp(m_selEnd, 0, length);
        } else {
            // Positions past the end are cut to the length, but start and end are not put in
            // order.
            m_selStart = std::min(start, length);
            m_selEnd = (end < 0) ? length : std::min(end, length);
        }
        Invalidate();
    });
}

int Edit::GetLength() const {
    return Utf8Length(GetWindowText());
}

void Edit::Copy() {
    CallOnUi([&] {
        int start = 0;
        int end = 0;
        GetSel(start, end);
        // Leaving before the clipboard is opened keeps its present contents when nothing is
        // selected.
        if (start == end) {
            return;
        }
        const std::string text = GetWindowText();
        const size_t a = Utf8Offset(text, start);
        const size_t b = Utf8Offset(text, end);
        if (!Clipboard::Open(this)) {
            return;
        }
        Clipboard::Empty();
        Clipboard::SetUnicodeText(std::string_view(text).substr(a, b - a));
        Clipboard::Close();
    });
}

void Edit::Paste() {
    CallOnUi([&] {
        if (!Clipboard::Open(this)) {
            return;
        }
        const auto text = Clipboard::GetUnicodeText();
        // Closed before ReplaceSel, whose notifications run the parent's handlers; they should not
        // find the clipboard still held by this box.
        Clipboard::Close();
        // Without a line break find_first_of gives npos and substr takes the whole text. Text that
        // begins with a break gives an empty piece, which deletes the selection.
        if (text) {
            // A one-line box keeps only the first line.
            ReplaceSel(std::string_view(*text).substr(0, text->find_first_of("\r\n")));
        }
    });
}

std::intptr_t Edit::DefWindowProc(Message& message) {
    switch (message.id) {
        case MsgId::Char: {
            // Control characters are swallowed so that they never enter the text; Back is handled
            // as a key in KeyDown.
            if (message.key < 32) {
                return 0;
            }
            std::string ch;
            text::AppendUtf8(ch, static_cast<char32_t>(message.key));
            ReplaceSel(ch);
            return 0;
        }
        case MsgId::KeyDown: {
            const int length = GetLength();
            const int lo = std::min(m_selStart, m_selEnd);
            const int hi = std::max(m_selStart, m_selEnd);
            switch (message.key) {
                case Key::Back:
                    // With no selection, the character before the caret is selected first, so
                    // ReplaceSel has one path for both cases. At position 0 it replaces nothing
                    // with nothing and the parent is not told.
                    if (lo == hi && lo > 0) {
                        m_selStart = lo - 1;
                        m_selEnd = lo;
                    }
                    ReplaceSel("");
                    return 0;
                case Key::Delete:
                    if (lo == hi && hi < length) {
                        m_selStart = lo;
                        m_selEnd = hi + 1;
                    }
                    ReplaceSel("");
                    return 0;
                case Key::Left:
                    // A selection collapses to its near edge without a further step: from 2 .. 5,
                    // Left goes to 2 and Right to 5. Only a bare caret moves by one character.
                    m_selStart = m_selEnd = lo == hi ? std::max(0, lo - 1) : lo;
                    break;
                case Key::Right:
                    m_selStart = m_selEnd = lo == hi ? std::min(length, hi + 1) : hi;
                    break;
                case Key::Home:
                    m_selStart = m_selEnd = 0;
                    break;
                case Key::End:
                    m_selStart = m_selEnd = length;
                    break;
                default:
                    // Other keys end here and do not reach Window::DefWindowProc.
                    return 0;
            }
            Invalidate();
            return 0;
        }
        case MsgId::Paste:
            Paste();
            return 0;
        case MsgId::Copy:
            Copy();
            return 0;
        case MsgId::LButtonDown:
            SetFocus();
            return 0;
        case MsgId::SetFocus:
            Invalidate();
            NotifyParent(Notify::SetFocus);
            return 0;
        case MsgId::KillFocus:
            Invalidate();
            NotifyParent(Notify::KillFocus);
            return 0;
        default:
            return Window::DefWindowProc(message);
    }
}

}  // namespace quilmora::ui
