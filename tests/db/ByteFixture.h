/*
 * Turns plain values into the bytes of the three database files. The record functions return
 * single records as strings; a test joins them into a pool and notes their offsets for the index
 * entries. Build and SearchFile then write a header of sizes, the blocks it announces and, last,
 * the pool, which is the only scrambled part. Positions and record lengths are not checked, so a
 * test can store wrong ones on purpose. TempDir puts the result on disk for a reader to load.
 */
#pragma once
// Database files written byte by byte, independently of the builder, so that a misreading
// shared by builder and readers cannot hide.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quilmora::db::test {

// An append-only buffer whose writers return the object itself, so calls chain in file order.
// Numbers are split by shifts, low byte first, whatever the byte order of the machine.
class Bytes {
  public:
    // Bits above the low 16 are dropped without notice: 0x12345 is stored as 45 23.
    Bytes& U16(uint32_t v) {
        m_data.push_back(static_cast<char>(v & 0xFF));
        m_data.push_back(static_cast<char>((v >> 8) & 0xFF));
        return *this;
    }
    // The low half goes first, so 10100, which is 0x2774, becomes 74 27 00 00.
    Bytes& U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    Bytes& Raw(const std::string& s) {
        m_data += s;
        return *this;
    }
    // A zero-terminated text.
    Bytes& Text(const std::string& s) { return Raw(s).Raw(std::string(1, '\0')); }
    Bytes& Zeros(size_t n) { return Raw(std::string(n, '\0')); }
    const std::string& str() const { return m_data; }
    size_t size() const { return m_data.size(); }

  private:
    std::string m_data;
};

// Asks for the computed length. It cannot clash with a wanted one, since the length field has only
// 16 bits.
constexpr uint32_t kNaturalLength = 0xFFFFFFFF;

// One hebrew.db record; length defaults to its real size, padding fills up to a given length.
inline std::string VerbRec(uint32_t verbId, uint16_t form, uint32_t table,
                           const std::vector<std::string>& texts,
                           uint32_t length = kNaturalLength) {
    Bytes body;
    for (const auto& t : texts) {
        body.Text(t);
    }
    // The fixed part takes 2 + 4 + 4 + 2 + 4 = 16 bytes, and the length counts it along with the
    // texts and their zeros.
    const size_t natural = 16 + body.size();
    const uint32_t stored = length != kNaturalLength ? length : static_cast<uint32_t>(natural);
    Bytes rec;
    rec.U16(stored).U32(0xA5A5A5A5).U32(verbId).U16(form).U32(table).Raw(body.str());
    // Only a given length between the real size and 1024 is filled up with zeros. A shorter one,
    // or one from 1024 up, changes the length field alone.
    if (stored > natural && stored < 1024) {
        rec.Zeros(stored - natural);
    }
    return rec.str();
}

// The fixed part is 2 + 4 + 4 + 2 = 12 bytes. Unlike in VerbRec, a given length is never padded.
inline std::string RusRec(uint32_t groupKey, uint32_t verbId, uint16_t flag,
                          const std::string& russian, const std::string& hebrew,
                          uint32_t length = kNaturalLength) {
    Bytes body;
    body.Text(russian).Text(hebrew);
    const uint32_t stored =
        length != kNaturalLength ? length : static_cast<uint32_t>(12 + body.size());
    Bytes rec;
    rec.U16(stored).U32(groupKey).U32(verbId).U16(flag).Raw(body.str());
    return rec.str();
}

// The pool as stored: byte i XORed with the low 8 bits of (i + 1) * 0x5B.
inline std::string Scrambled(std::string pool) {
    for (size_t i = 0; i < pool.size(); ++i) {
        pool[i] =
            static_cast<char>(static_cast<unsigned char>(pool[i]) ^ (((i + 1) * 0x5B) & 0xFF));
    }
    return pool;
}

struct Entry {
    uint32_t key;
    uint32_t position;
};

// The size of verbIndex is written as the record count, and the form and alpha sizes are derived
// from it. Those two indexes therefore need as many entries as verbIndex, while tableIndex has a
// size of its own.
struct HebrewFile {
    std::string pool;  // plain
    std::vector<Entry> verbIndex, formIndex, tableIndex;
    std::vector<std::pair<std::string, uint32_t>> alphaIndex;

    std::string Build() const {
        const auto n = static_cast<uint32_t>(verbIndex.size());
        Bytes b;
        b.U32(static_cast<uint32_t>(pool.size())).U32(n).U32(8 * n).U32(6 * n);
        b.U32(static_cast<uint32_t>(8 * tableIndex.size())).U32(20 * n);
        for (const auto& e : verbIndex)
            b.U32(e.key).U32(e.position);
        for (const auto& e : formIndex)
            b.U16(e.key).U32(e.position);
        for (const auto& e : tableIndex)
            b.U32(e.key).U32(e.position);
        for (const auto& [text, pos] : alphaIndex) {
            // Each entry is 16 bytes of text, cut or filled with zeros, plus a 4-byte position:
            // "key" gets 13 zeros, and a text of 16 bytes has no terminator.
            b.Raw(text.substr(0, 16)).Zeros(16 - std::min<size_t>(16, text.size())).U32(pos);
        }
        return b.Raw(Scrambled(pool)).str();
    }
};

struct RussianFile {
    std::string pool;
    std::vector<Entry> groupIndex;
    std::string aux;

    // The aux block comes between the 16-byte header and the index, so its size shifts everything
    // after it.
    std::string Build() const {
        const auto n = static_cast<uint32_t>(groupIndex.size());
        Bytes b;
        b.U32(static_cast<uint32_t>(pool.size())).U32(n).U32(static_cast<uint32_t>(aux.size()));
        b.U32(8 * n).Raw(aux);
        for (const auto& e : groupIndex)
            b.U32(e.key).U32(e.position);
        return b.Raw(Scrambled(pool)).str();
    }
};

// An entry is 4 + 2 + 2 + 40 = 48 bytes, whatever the length of the text.
inline std::string SearchEntryBytes(uint32_t key, uint16_t form, uint16_t flag,
                                    const std::string& text) {
    Bytes b;
    b.U32(key)
        .U16(form)
        .U16(flag)
        .Raw(text.substr(0, 40))
        .Zeros(40 - std::min<size_t>(40, text.size()));
    return b.str();
}

inline std::string SearchFile(const std::vector<std::string>& entries,
                              const std::string& aux = "") {
    std::string pool;
    for (const auto& e : entries)
        pool += e;
    Bytes b;
    b.U32(static_cast<uint32_t>(pool.size())).U32(static_cast<uint32_t>(entries.size()));
    b.U32(static_cast<uint32_t>(aux.size())).Raw(aux);
    return b.Raw(Scrambled(pool)).str();
}

// A fresh folder under the system's temporary folder, removed at the end of the test.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quilmora-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable string, and the path is copied
        // from that buffer.
        m_path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // With an error_code, remove_all reports a failed removal instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (m_path / name).string(); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(File(name), std::ios::binary) << bytes;
        return File(name);
    }
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

}  // namespace quilmora::db::test
