/*
 * Reads and writes the backend's clipboard as one whole ClipboardContent, converting between UTF-8
 * and code-page bytes when the wanted form is absent. The open flag lives here: Empty and
 * SetUnicodeText refuse to work without it, while the reading calls and SetContent ignore it.
 */
#include "ui/Clipboard.h"

#include "ui/Backend.h"
#include "ui/Encoding.h"
#include "ui/UiThread.h"

namespace quilmora::ui {

namespace {
bool g_open = false;  // UI thread only
}

bool Clipboard::Open(Window*) {
    // Opening does not nest: a second Open fails until Close, whichever window asks.
    if (g_open || !GetBackend().ClipboardAvailable()) {
        return false;
    }
    g_open = true;
    return true;
}

void Clipboard::Close() {
    g_open = false;
}

bool Clipboard::IsOpen() {
    return g_open;
}

bool Clipboard::Empty() {
    if (!g_open) {
        return false;
    }
    GetBackend().SetClipboard(ClipboardContent{});
    return true;
}

bool Clipboard::HasText() {
    const ClipboardContent c = GetBackend().GetClipboard();
    return c.unicodeText.has_value() || c.text8.has_value();
}

bool Clipboard::HasUnicodeText() {
    return HasText();
}

std::optional<std::string> Clipboard::GetUnicodeText() {
    const ClipboardContent c = GetBackend().GetClipboard();
    if (c.unicodeText) {
        return c.unicodeText;
    }
    if (c.text8) {
        return BytesToUtf8(*c.text8, c.text8CodePage);
    }
    return std::nullopt;
}

std::optional<std::string> Clipboard::GetText8(int codePage) {
    const ClipboardContent c = GetBackend().GetClipboard();
    // Bytes already in the wanted code page are returned untouched. Otherwise Unicode text is
    // preferred as the source, and bytes of another code page come last: 1252 bytes asked for as
    // 1255 go through UTF-8.
    if (c.text8 && c.text8CodePage == codePage) {
        return c.text8;
    }
    if (c.unicodeText) {
        return Utf8ToBytes(*c.unicodeText, codePage);
    }
    if (c.text8) {
        return Utf8ToBytes(BytesToUtf8(*c.text8, c.text8CodePage), codePage);
    }
    return std::nullopt;
}

bool Clipboard::SetUnicodeText(std::string_view utf8) {
    if (!g_open) {
        return false;
    }
    ClipboardContent c = GetBackend().GetClipboard();
    c.unicodeText = std::string(utf8);
    GetBackend().SetClipboard(c);
    return true;
}

ClipboardContent Clipboard::Content() {
    return GetBackend().GetClipboard();
}

void Clipboard::SetContent(const ClipboardContent& content) {
    GetBackend().SetClipboard(content);
}

}  // namespace quilmora::ui
