#pragma once
// hebrew.db: the verbs' records with their verb, form, table and alphabetical indexes.
// The file is read whole by Load; afterwards every operation only reads memory.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/DbFile.h"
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

    // The header as read.
    uint32_t PoolSize() const { return m_poolSize; }
    uint32_t RecordCount() const { return m_recordCount; }
    uint32_t VerbIndexSize() const { return m_verbIndexSize; }
    uint32_t FormIndexSize() const { return m_formIndexSize; }
    uint32_t TableIndexSize() const { return m_tableIndexSize; }
    uint32_t AlphaIndexSize() const { return m_alphaIndexSize; }

    bool ReadVerbRecord(uint32_t position, VerbRecord& view) const;

    // ReadVerbRecord for the records whose second text begins with `key` (Prefix) or is
    // `key` (Whole); false for every other record. The scans over thousands of records (quick
    // locate, the binyan panel) look for a few: most records are turned down on the first
    // bytes of their word, without decoding the rest.
    enum class TextMatch { Prefix, Whole };
    bool ReadVerbRecordMatching(uint32_t position, std::string_view key, TextMatch match,
                                VerbRecord& view) const;

    // Starts loading the record at `position` into the processor's cache, for the scans
    // that visit records all over the pool: they ask for the record a few steps ahead.
    void PrefetchRecord(uint32_t position) const;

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
    uint32_t AlphaEntryCount() const;
    uint32_t AlphaEntryPosition(uint32_t i) const;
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
    const unsigned char* RecordAt(uint32_t position, size_t& limit) const;
    uint32_t VerbEntryCount() const;

    quilmora::db::Buffer m_pool;
    quilmora::db::Buffer m_verbIndex;
    quilmora::db::Buffer m_formIndex;
    quilmora::db::Buffer m_tableIndex;
    quilmora::db::Buffer m_alphaIndex;
    quilmora::db::DbFile m_file;
};
