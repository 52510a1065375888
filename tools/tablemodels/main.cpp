// quilmora-tablemodels HEBREW_DB OUTPUT_CPP: writes the table models of a hebrew.db as the
// source of TableModels().
#include <cstdio>
#include <fstream>

#include "tools/tablemodels/TableModelsGen.h"

using quilmora::db::HebrewDb;

// Exits with 2 for a wrong argument count, 1 when loading, writing or renaming fails, and 0 on
// success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quilmora-tablemodels HEBREW_DB OUTPUT_CPP\n");
        return 2;
    }
    HebrewDb db(argv[1]);
    if (!db.Load()) {
        std::fprintf(stderr, "quilmora-tablemodels: cannot load %s\n", argv[1]);
        return 1;
    }
    const std::string source =
        quilmora::tablemodels::TableModelsSource(quilmora::tablemodels::CollectTableModels(db));
    // The source goes to a side file first, so a failed write leaves an existing OUTPUT_CPP as it
    // was.
    const std::string temporary = std::string(argv[2]) + ".tmp";
    {
        // The enclosing block closes the stream before the rename, so buffered text is flushed
        // before the file takes its final name.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << source;
        if (!out.good()) {
            std::fprintf(stderr, "quilmora-tablemodels: cannot write %s\n", argv[2]);
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "quilmora-tablemodels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
