/*
 * Turns drawing calls into records instead of pixels. BeginItem opens a row and EndItem closes it;
 * fills, frames and texts go to the open row and are dropped when there is none, while icons go to
 * the backend's list for the window either way. Each text keeps the colours in effect when it was
 * drawn, and the selected font sets its measured size.
 */
#include "ui/headless/RecordingDC.h"

#include <algorithm>

#include "ui/Encoding.h"

namespace quilmora::ui::headless {

RecordingDC::RecordingDC(HeadlessBackend& backend, const Window& window,
                         std::vector<DrawnRow>* rows)
    : m_backend(backend),
      m_window(window),
      m_rows(rows),
      m_font(window.GetFont()),
      m_text(backend.SystemColor(SysColor::WindowText)),
      m_back(backend.SystemColor(SysColor::Window)) {}

int RecordingDC::CharWidth(const Font& font) {
    const int h = LineHeight(font);
    return std::max(1, h / 2);
}

int RecordingDC::LineHeight(const Font& font) {
    const int h = font.PixelHeight();
    // A font without a positive height counts as 13 pixels, which makes CharWidth 6.
    return h > 0 ? h : 13;
}

void RecordingDC::FillRect(const Rect& rect, Color color) {
    if (m_current != nullptr) {
        m_current->fills.emplace_back(rect, color);
    }
}

void RecordingDC::FrameRect(const Rect& rect, Color color) {
    if (m_current != nullptr) {
        m_current->frame = color;
        m_current->frameRect = rect;
    }
}

Color RecordingDC::SetTextColor(Color color) {
    const Color was = m_text;
    m_text = color;
    return was;
}

Color RecordingDC::SetBkColor(Color color) {
    const Color was = m_back;
    m_back = color;
    return was;
}

int RecordingDC::DrawText(std::string_view bytes, Rect& rect, unsigned format) {
    // The selected font's charset decides how the bytes are decoded, so SelectFont must come
    // before the text it applies to.
    const int cp = CodePageOfCharset(m_font.charset);
    return Draw(BytesToUtf8(bytes, cp), std::string(bytes), cp, rect, format);
}

int RecordingDC::DrawTextUtf8(std::string_view utf8, Rect& rect, unsigned format) {
    return Draw(std::string(utf8), std::string(utf8), kUtf8CodePage, rect, format);
}

int RecordingDC::Draw(std::string utf8, std::string bytes, int codePage, Rect& rect,
                      unsigned format) {
    const int height = LineHeight(m_font);
    const int width = Utf8Length(utf8) * CharWidth(m_font);
    // Measuring resizes the caller's rectangle and records nothing, even inside a row. Five
    // characters at height 13 give 30 x 13.
    if ((format & DrawFormat::CalcRect) != 0) {
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
        return height;
    }
    if (m_current != nullptr) {
        // Where the text lands: its extent inside the rectangle by the alignment.
        Rect at = rect;
        // Right wins if both alignment flags are set. A 30 pixel text centred in 0 to 100 lands at
        // 35 to 65; text wider than the rectangle sticks out of it. Top and bottom stay the
        // rectangle's.
        if ((format & DrawFormat::Right) != 0) {
            at.left = rect.right - width;
        } else if ((format & DrawFormat::Center) != 0) {
            at.left = rect.left + (rect.Width() - width) / 2;
            at.right = at.left + width;
        } else {
            at.right = rect.left + width;
        }
        m_current->texts.push_back(
            DrawnText{std::move(utf8), std::move(bytes), codePage, m_text, m_back, at, format});
    }
    return height;
}

void RecordingDC::DrawIcon(int x, int y, int iconId) {
    m_backend.m_icons[&m_window].push_back({x, y, iconId});
}

void RecordingDC::BeginItem(const DrawItemInfo& info) {
    // With no row list m_current stays null, so the drawing that follows is ignored.
    if (m_rows == nullptr) {
        return;
    }
    DrawnRow row;
    row.index = info.index;
    row.rect = info.rect;
    row.selected = info.selected;
    row.focused = info.focused;
    row.itemData = info.itemData;
    m_rows->push_back(std::move(row));
    // Points into the vector, so nothing else may add rows until EndItem; growth could move the
    // row away.
    m_current = &m_rows->back();
}

void RecordingDC::EndItem() {
    m_current = nullptr;
}

}  // namespace quilmora::ui::headless
