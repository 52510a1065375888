// The clipboard: Unicode text (UTF-8 here), 8-bit text with its code page, and any other
// content, which the program never reads but must be able to leave alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quilmora::ui {

struct ClipboardContent {
    std::optional<std::string> unicodeText;  // UTF-8
    std::optional<std::string> text8;        // bytes in text8CodePage
    int text8CodePage = 1252;
    std::optional<std::string> other;  // a picture, files, rich text: opaque here
    friend bool operator==(const ClipboardContent&, const ClipboardContent&) = default;
};

class Window;

// The platform's open / read / write / close discipline.
class Clipboard {
  public:
    // False when another program holds the clipboard.
    static bool Open(Window* owner = nullptr);
    static void Close();
    static bool IsOpen();
    static bool Empty();  // only while open

    // Whether some text is there (either form; each is offered as the other too).
    static bool HasText();
    static bool HasUnicodeText();
    // The text as UTF-8 (an 8-bit text is converted from its code page).
    static std::optional<std::string> GetUnicodeText();
    // The text as bytes of `codePage` (a Unicode text is converted, dropping what the code
    // page cannot hold).
    static std::optional<std::string> GetText8(int codePage);
    // Only while open; the content is replaced by the text.
    static bool SetUnicodeText(std::string_view utf8);

    // Everything at once (needs no Open): what tests and the driver read and set.
    static ClipboardContent Content();
    static void SetContent(const ClipboardContent& content);
};

}  // namespace quilmora::ui
