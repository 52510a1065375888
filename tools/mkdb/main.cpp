// quilmora-mkdb: compiles dictionary sources into the databases, or prints them.

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tools/mkdb/Builder.h"
#include "tools/mkdb/Dump.h"

namespace quilmora::mkdb {
namespace {

// Returns 2 for a wrong command line, which sets it apart from the 1 of a build or dump that
// failed.
int Usage() {
    std::fputs(
        "usage: quilmora-mkdb build OUTDIR SOURCE...   compile sources into "
        "OUTDIR/{hebrew,russian,rusearch,english,ensearch}.db\n"
        "       quilmora-mkdb dump DIR                 print the databases of DIR as JSON lines\n",
        stderr);
    return 2;
}

}  // namespace
}  // namespace quilmora::mkdb

int main(int argc, char** argv) {
    // The program name is left out, so args[0] is the command and args[1] the folder.
    const std::vector<std::string> args(argv + 1, argv + argc);
    // A build needs at least one source after the folder, hence three arguments or more.
    if (args.size() >= 3 && args[0] == "build") {
        std::vector<quilmora::mkdb::SourceError> errors;
        const std::vector<std::string> sources(args.begin() + 2, args.end());
        if (!quilmora::mkdb::BuildFromSources(sources, args[1], errors)) {
            for (const auto& e : errors) {
                // Messages go to stderr, which leaves stdout to the JSON lines of a dump.
                std::fprintf(stderr, "%s\n", e.ToString().c_str());
            }
            std::fprintf(stderr, "quilmora-mkdb: no database written\n");
            return 1;
        }
        return 0;
    }
    // The count must match exactly, so a dump with an extra argument falls through to the usage
    // text.
    if (args.size() == 2 && args[0] == "dump") {
        std::string error;
        if (!quilmora::mkdb::DumpDatabases(args[1], std::cout, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    return quilmora::mkdb::Usage();
}
