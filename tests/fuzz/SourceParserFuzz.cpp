// The builder's source parser on arbitrary text: it refuses with a reason or yields a
// dictionary, and a dictionary that validates lays out into databases that load and read
// back whole.
#include <cstdint>
#include <vector>

#include "tests/fuzz/FuzzSupport.h"
#include "tools/mkdb/Builder.h"

using namespace quilmora::fuzz;
namespace mkdb = quilmora::mkdb;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    mkdb::Dictionary dictionary;
    std::vector<mkdb::SourceError> errors;
    if (!mkdb::ParseSource(source, "fuzz.tsv", dictionary, errors)) {
        // A refusal without an error would leave the caller nothing to report, and each error has
        // to name the file it was given and a line counted from 1.
        QUILMORA_FUZZ_CHECK(!errors.empty());
        for (const auto& e : errors) {
            QUILMORA_FUZZ_CHECK(e.file == "fuzz.tsv" && e.line >= 1 && !e.message.empty());
        }
        return 0;
    }
    QUILMORA_FUZZ_CHECK(errors.empty());
    mkdb::DatabaseImages images;
    // Text that parses may still fail to lay out, and that too is an accepted end as long as a
    // reason comes with it.
    if (!mkdb::BuildImages(dictionary, images, errors)) {
        QUILMORA_FUZZ_CHECK(!errors.empty());
        return 0;
    }

    static const std::string folder = ScratchFolder();
    const auto write = [](const std::string& path, const std::string& bytes) {
        return WriteBytes(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    };
    QUILMORA_FUZZ_CHECK(write(folder + "hebrew.db", images.hebrew) &&
                        write(folder + "russian.db", images.russian) &&
                        write(folder + "rusearch.db", images.rusearch));
    static TableList list;
    TestDialog dlg(list);
    // From here on nothing may be refused: images the builder produced have to load, and their
    // counts have to match the dictionary they came from.
    QUILMORA_FUZZ_CHECK(LoadDatabases(dlg, folder));
    const HebrewDb& hebrew = *dlg.m_pHebrewDb;
    QUILMORA_FUZZ_CHECK(hebrew.RecordCount() == dictionary.records.size());
    QUILMORA_FUZZ_CHECK(dlg.m_pRuSearchDb->EntryCount() == dictionary.searchWords.size());
    // The alphabetical order leads to a record, and the record's own verb id has to lead back into
    // the database, so the two ways in agree.
    for (uint32_t i = 0; i < hebrew.AlphaEntryCount(); ++i) {
        VerbRecord r;
        QUILMORA_FUZZ_CHECK(hebrew.ReadVerbRecord(hebrew.AlphaEntryPosition(i), r));
        QUILMORA_FUZZ_CHECK(hebrew.FindVerb(r.verbId).has_value());
    }
    for (uint32_t i = 0; i < dlg.m_pRussianDb->GroupIndexCount(); ++i) {
        RussianRecord r;
        QUILMORA_FUZZ_CHECK(
            dlg.m_pRussianDb->ReadRussianRecord(dlg.m_pRussianDb->GroupEntryPosition(i), r));
    }
    return 0;
}
