/*
 * Copies a page from left to right and swaps each image reference it can resolve for the image's
 * own bytes. StandalonePage finds a reference, checks its name and type, reads the file whole and
 * appends it through Base64. When one of these steps fails, the original reference is copied
 * instead, so a bad image never stops the page from being produced.
 */
#include "pages/StandalonePage.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace quilmora::pages {

namespace {

constexpr std::string_view kImageAttribute = "src=\"img/";

// The comparison is case-sensitive. An empty result means the type is not known, and
// StandalonePage then leaves the reference alone without opening the file.
std::string_view MimeTypeOf(std::string_view name) {
    if (name.ends_with(".png")) {
        return "image/png";
    }
    if (name.ends_with(".gif")) {
        return "image/gif";
    }
    if (name.ends_with(".jpg") || name.ends_with(".jpeg")) {
        return "image/jpeg";
    }
    return {};
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[8192];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, n);
    }
    // fread returns 0 both at the end of the file and on an error, so the error flag is what
    // separates them, and it must be read before fclose. A partly read file is dropped; an empty
    // one gives an empty string, not nullopt.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        return std::nullopt;
    }
    return bytes;
}

// A name the page may point at: letters, digits, '_', '-' and '.', never "..".
bool PlainName(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!plain) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string Base64(std::string_view bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Each byte goes through unsigned char first: where char is signed, a byte from 0x80 up
        // would otherwise spread its sign bits over the rest of the group.
        const auto n = (static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16) |
                       (static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    if (i < bytes.size()) {
        // One or two bytes are left, and the missing ones count as zero bits. The single byte 0x41
        // gives n = 0x410000, sextets 16 and 16, hence "QQ==".
        uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size()) {
            n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string StandalonePage(std::string_view page, const std::string& programDir) {
    std::string out;
    out.reserve(page.size());
    size_t pos = 0;
    while (true) {
        const size_t at = page.find(kImageAttribute, pos);
        if (at == std::string_view::npos) {
            out.append(page.substr(pos));
            return out;
        }
        const size_t nameStart = at + kImageAttribute.size();
        const size_t quote = page.find('"', nameStart);
        if (quote == std::string_view::npos) {
            out.append(page.substr(pos));
            return out;
        }
        const std::string_view name = page.substr(nameStart, quote - nameStart);
        const std::string_view mime = MimeTypeOf(name);
        std::optional<std::string> bytes;
        if (PlainName(name) && !mime.empty()) {
            // programDir must end with a separator, since "img/" is joined straight to it.
            // PlainName has ruled out slashes, so the name refers to an entry directly in that
            // folder.
            bytes = ReadFile(programDir + "img/" + std::string(name));
        }
        out.append(page.substr(pos, at - pos));
        if (bytes) {
            out += "src=\"data:";
            out += mime;
            out += ";base64,";
            out += Base64(*bytes);
        } else {
            out.append(page.substr(at, quote - at));
        }
        // The closing quote is not yet copied in either branch; it goes out with the next stretch
        // of text.
        pos = quote;
    }
}

}  // namespace quilmora::pages
