#pragma once
// hebrew.db: the verbs' records with their verb, form, table and alphabetical indexes.
// The file is read whole by Load; afterwards every operation only reads memory.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/DbFile.h"
#include "db/Layout.h"
#include "db/RecordTexts.h"
#include "db/VerbRecord.h"

class HebrewDb {
  public:
    explicit HebrewDb(const std::string& path);
    ~HebrewDb();
    HebrewDb(const HebrewDb&) = delete;
    HebrewDb& operator=(const HebrewDb&) = delete;

    // Reads and checks the whole file. On failure the reader is left empty: every read
    // fails and every lookup finds nothing.
    bool Load();
    // The size and modification time of the file Load read, taken from the open file.
    const quilmora::db::FileIdentity& Identity() const { return m_file.Identity(); }

    // The header as read.
    uint32_t PoolSize() const { return m_poolSize; }
    uint32_t RecordCount() const { return m_recordCount; }
    uint32_t VerbIndexSize() const { return m_verbIndexSize; }
    uint32_t FormIndexSize() const { return m_formIndexSize; }
    uint32_t TableIndexSize() const { return m_tableIndexSize; }
    uint32_t AlphaIndexSize() const { return m_alphaIndexSize; }

    bool ReadVerbRecord(uint32_t position, VerbRecord& view) const;

    // The walks over every record test a few numbers first and decode texts only for the
    // records that pass; these reads are inline, as the walks make them 210 000 times.
    // ReadVerbNumbers reads the fixed part and fails where the position or the stored length
    // rule a read out; it does not promise that the texts would read. HasListWord is
    // ReadVerbRecord succeeding with a second text neither empty nor "-", decided by
    // counting terminators instead of decoding the texts.
    bool ReadVerbNumbers(uint32_t position, VerbNumbers& numbers) const {
        size_t limit = 0;
        const unsigned char* record = RecordAt(position, limit);
        if (record == nullptr) {
            return false;
        }
        numbers.length = quilmora::db::Load16(record);
        numbers.verbId = quilmora::db::Load32(record + 6);
        numbers.formNumber = quilmora::db::Load16(record + 10);
        numbers.tableNumber = quilmora::db::Load32(record + 12);
        return true;
    }
    bool HasListWord(uint32_t position) const {
        size_t limit = 0;
        const unsigned char* record = RecordAt(position, limit);
        size_t first = 0;
        // Four terminators before the limit are what makes the four texts read; the list word
        // runs from after the first to the second, so both bytes looked at lie before the limit.
        if (record == nullptr ||
            !quilmora::db::HasTerminators(record, quilmora::db::kVerbFixedPart, limit,
                                          m_poolSize - position, 4, first)) {
            return false;
        }
        const unsigned char* word = record + first + 1;
        return word[0] != 0 && !(word[0] == '-' && word[1] == 0);
    }

    // ReadVerbRecord for the records whose second text begins with `key` (Prefix) or is
    // `key` (Whole); false for every other record. The scans over thousands of records (quick
    // locate, the binyan panel) look for a few: most records are turned down on the first
    // bytes of their word, without decoding the rest.
    enum class TextMatch { Prefix, Whole };
    bool ReadVerbRecordMatching(uint32_t position, std::string_view key, TextMatch match,
                                VerbRecord& view) const;

    // Starts loading the record at `position` into the processor's cache, for the scans
    // that visit records all over the pool: they ask for the record a few steps ahead. The
    // fixed part and the first texts may run into the next cache line.
    void PrefetchRecord(uint32_t position) const {
        constexpr uint32_t kFirstTextsSpan = 48;
        if (position < m_poolSize) {
            __builtin_prefetch(m_pool.get() + position);
            __builtin_prefetch(m_pool.get() + std::min(position + kFirstTextsSpan, m_poolSize - 1));
        }
    }

    // Position of the first record of the verb (its first verb index entry).
    std::optional<uint32_t> FindVerb(uint32_t verbId) const;

    struct FormEntryHit {
        uint32_t index;
        uint32_t position;
    };
    std::optional<FormEntryHit> FindFormEntry(uint16_t formNumber) const;

    // Entry accessors for the walks of the indexes; an index past the end yields 0 or "".
    uint32_t FormEntryCount() const;
    uint16_t FormEntryForm(uint32_t i) const;
    uint32_t FormEntryPosition(uint32_t i) const;
    uint32_t TableEntryCount() const;
    uint32_t TableEntryTable(uint32_t i) const;
    uint32_t TableEntryPosition(uint32_t i) const;
    uint32_t AlphaEntryCount() const {
        return m_alphaIndexSize / quilmora::db::kAlphaIndexEntrySize;
    }
    uint32_t AlphaEntryPosition(uint32_t i) const {
        using namespace quilmora::db;
        return i < AlphaEntryCount()
                   ? Load32(m_alphaIndex.get() + size_t{i} * kAlphaIndexEntrySize + kSortTextSize)
                   : 0;
    }
    std::string_view AlphaEntrySortText(uint32_t i) const;

  private:
    // The header as read.
    uint32_t m_poolSize = 0;
    uint32_t m_recordCount = 0;
    uint32_t m_verbIndexSize = 0;
    uint32_t m_formIndexSize = 0;
    uint32_t m_tableIndexSize = 0;
    uint32_t m_alphaIndexSize = 0;
    void Release();
    // The record at `position` and how far its texts may reach, or null where the position
    // or the stored length rules a read out.
    const unsigned char* RecordAt(uint32_t position, size_t& limit) const {
        using namespace quilmora::db;
        if (position >= m_poolSize || m_poolSize - position < kVerbFixedPart) {
            return nullptr;
        }
        const unsigned char* record = m_pool.get() + position;
        const uint16_t length = Load16(record);
        // A length below the fixed part would also make a walk stand still.
        if (length >= kRecordLengthLimit || length < kVerbFixedPart) {
            return nullptr;
        }
        limit = std::min<size_t>(length, m_poolSize - position);
        return record;
    }
    uint32_t VerbEntryCount() const;

    quilmora::db::Buffer m_pool;
    quilmora::db::Buffer m_verbIndex;
    quilmora::db::Buffer m_formIndex;
    quilmora::db::Buffer m_tableIndex;
    quilmora::db::Buffer m_alphaIndex;
    quilmora::db::DbFile m_file;
};
