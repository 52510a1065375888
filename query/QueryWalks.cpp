#include "query/QueryWalks.h"

#include <atomic>
#include <string_view>

#include "db/Forms.h"

namespace quilmora::query {

using core::FILTER_ALL_FORMS;
using core::IResultList;
using core::kItemTableSize;
using core::ProgramData;
using core::QUERY_ALL_FORMS;
using core::QUERY_ALL_TABLES;
using core::QUERY_BINYAN_TABLES;
using core::QUERY_BINYAN_VERBS;
using core::QUERY_ENGLISH_WORDS;
using core::QUERY_INFINITIVES;
using core::QUERY_PAST;
using core::QUERY_PRESENT;
using core::QUERY_ROOTS;
using core::QUERY_RUSSIAN_INFINITIVES;
using core::QUERY_RUSSIAN_WORDS;
using core::QUERY_TABLE_VERBS;
using core::QueryState;
using core::WorkerHost;
using db::BinyanOfTable;
using db::HebrewDb;
using db::IsConjugationForm;
using db::kInfinitiveForm;
using db::kPast3msForm;
using db::kPresentMsForm;
using db::kRootForm;
using db::kSearchEntrySize;
using db::RuSearchDb;
using db::VerbNumbers;
using db::VerbRecord;

namespace {

constexpr uint32_t kWordKeyGroup = 1000;

// Adds positions to the list until the table is full, a few hundred at a time: one call
// into the list per entry weighs on the short walks as much as the walk itself.
class EntrySink {
  public:
    explicit EntrySink(IResultList& list) : m_list(list) {}
    // False once the table is full: the walk ends.
    bool Add(uint32_t position) {
        m_batch[m_count - m_flushed] = position;
        if (++m_count - m_flushed == kBatch) {
            Flush();
        }
        return m_count < kItemTableSize;
    }
    // The entries added, all of them in the list.
    uint32_t Done() {
        Flush();
        return m_count;
    }

  private:
    static constexpr uint32_t kBatch = 256;
    void Flush() {
        m_list.SetEntries(m_flushed, m_batch, m_count - m_flushed);
        m_flushed = m_count;
    }

    IResultList& m_list;
    uint32_t m_count = 0;
    uint32_t m_flushed = 0;
    uint32_t m_batch[kBatch];
};

// The one test per record that lets close and exit end a walk however long its data make it.
bool Stopped(const std::atomic<bool>& stop) {
    return stop.load(std::memory_order_relaxed);
}

bool FormPasses(uint16_t formNumber, uint16_t filterForm) {
    return filterForm == FILTER_ALL_FORMS ? IsConjugationForm(formNumber)
                                          : formNumber == filterForm;
}

// In alphabetical order the records lie all over the pool, and a walk that waits for each
// one in turn spends most of its time waiting: the record this many entries ahead is asked
// for while the current one is tested.
constexpr uint32_t kReadAhead = 16;

// `test` sees only the record's numbers (ReadVerbNumbers): most records are turned down on
// them, and only the others have their list word looked at.
template <class Test>
uint32_t AlphabeticalWalk(WorkerHost& host, const std::atomic<bool>& stop, const HebrewDb& db,
                          Test test) {
    EntrySink sink(host.ResultList());
    VerbNumbers record;
    const uint32_t n = db.AlphaEntryCount();
    for (uint32_t j = 0; j < n && !Stopped(stop); ++j) {
        host.SetProgressPos(j);
        db.PrefetchRecord(db.AlphaEntryPosition(j + kReadAhead));
        const uint32_t position = db.AlphaEntryPosition(j);
        if (db.ReadVerbNumbers(position, record) && test(record) && db.HasListWord(position) &&
            !sink.Add(position)) {
            break;
        }
    }
    return sink.Done();
}

// One verb per table: all forms of each table's first verb, or the one form the filter asks.
uint32_t TableWalk(WorkerHost& host, const std::atomic<bool>& stop, const HebrewDb& db,
                   const QueryInput& input) {
    EntrySink sink(host.ResultList());
    VerbRecord record;
    uint32_t lastTable = 0;
    const uint32_t tables = db.TableEntryCount();
    for (uint32_t i = 0; i < tables && !Stopped(stop); ++i) {
        host.SetProgressPos(i);
        if (input.kind == QUERY_BINYAN_TABLES &&
            BinyanOfTable(db.TableEntryTable(i)) != input.currentBinyan) {
            continue;
        }
        if (!db.ReadVerbRecord(db.TableEntryPosition(i), record) ||
            record.tableNumber == lastTable) {
            continue;
        }
        lastTable = record.tableNumber;
        const uint32_t verbId = record.verbId;
        const std::optional<uint32_t> first = db.FindVerb(verbId);
        if (!first) {
            continue;
        }
        uint32_t position = *first;
        while (!Stopped(stop) && db.ReadVerbRecord(position, record) && record.verbId == verbId) {
            const bool wordOk = record.secondText.size() > 1;
            if (input.filterForm == FILTER_ALL_FORMS) {
                if (wordOk && IsConjugationForm(record.formNumber) && !sink.Add(position)) {
                    return sink.Done();
                }
            } else if (record.formNumber == input.filterForm) {
                if (wordOk && !sink.Add(position)) {
                    return sink.Done();
                }
                break;
            }
            const uint64_t next = uint64_t{position} + record.length;
            if (next > UINT32_MAX) {
                break;
            }
            position = static_cast<uint32_t>(next);
        }
    }
    return sink.Done();
}

uint32_t RussianWalk(WorkerHost& host, const std::atomic<bool>& stop, const RuSearchDb& db,
                     bool infinitivesOnly) {
    EntrySink sink(host.ResultList());
    const uint32_t n = db.EntryCount();
    for (uint32_t k = 0; k < n && !Stopped(stop); ++k) {
        host.SetProgressPos(k);
        // The test needs only the word key, not a copy of the whole entry.
        if ((!infinitivesOnly || db.WordKeyAt(k) % kWordKeyGroup == 1) &&
            !sink.Add(static_cast<uint32_t>(kSearchEntrySize) * k)) {
            break;
        }
    }
    return sink.Done();
}

}  // namespace

bool IsListable(bool readOk, const VerbRecord& record) {
    return readOk && !record.secondText.empty() && record.secondText != std::string_view("-");
}

QueryInput SnapshotQuery(uint32_t kind, const QueryState& state) {
    QueryInput input;
    input.kind = kind;
    input.currentBinyan = state.currentBinyan.load();
    input.currentTable = state.currentTable.load();
    input.filterForm = state.filterForm.load();
    return input;
}

uint32_t BuildQueryList(const ProgramData& data, WorkerHost& host, const QueryInput& input) {
    const std::atomic<bool>& stop = data.m_bStopRequested;
    if (input.kind == QUERY_RUSSIAN_WORDS || input.kind == QUERY_RUSSIAN_INFINITIVES) {
        if (!data.m_pRuSearchDb) {
            return 0;
        }
        return RussianWalk(host, stop, *data.m_pRuSearchDb,
                           input.kind == QUERY_RUSSIAN_INFINITIVES);
    }
    if (input.kind == QUERY_ENGLISH_WORDS) {
        // The English search list has the Russian one's layout: the same walk serves.
        return data.m_pEnSearchDb ? RussianWalk(host, stop, *data.m_pEnSearchDb, false) : 0;
    }
    if (!data.m_pHebrewDb) {
        return 0;
    }
    const HebrewDb& db = *data.m_pHebrewDb;
    const auto formIs = [&](uint16_t form) {
        return [form](const VerbNumbers& r) { return r.formNumber == form; };
    };
    switch (input.kind) {
        case QUERY_ALL_FORMS:
            return AlphabeticalWalk(host, stop, db, [](const VerbNumbers& r) {
                return IsConjugationForm(r.formNumber);
            });
        case QUERY_ROOTS:
            return AlphabeticalWalk(host, stop, db, formIs(kRootForm));
        case QUERY_PRESENT:
            return AlphabeticalWalk(host, stop, db, formIs(kPresentMsForm));
        case QUERY_PAST:
            return AlphabeticalWalk(host, stop, db, formIs(kPast3msForm));
        case QUERY_INFINITIVES:
            return AlphabeticalWalk(host, stop, db, formIs(kInfinitiveForm));
        case QUERY_BINYAN_TABLES:
        case QUERY_ALL_TABLES:
            return TableWalk(host, stop, db, input);
        case QUERY_BINYAN_VERBS:
            return AlphabeticalWalk(host, stop, db, [&](const VerbNumbers& r) {
                return BinyanOfTable(r.tableNumber) == input.currentBinyan &&
                       FormPasses(r.formNumber, input.filterForm);
            });
        case QUERY_TABLE_VERBS:
            return AlphabeticalWalk(host, stop, db, [&](const VerbNumbers& r) {
                return r.tableNumber == input.currentTable &&
                       FormPasses(r.formNumber, input.filterForm);
            });
        default:
            return 0;
    }
}

}  // namespace quilmora::query
