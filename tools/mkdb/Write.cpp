// Writing the files all or nothing: each goes to a temporary name in the target folder,
// and only when all are complete are they renamed into place.

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/mkdb/Builder.h"

namespace quilmora::mkdb {

namespace {

namespace fs = std::filesystem;

// The stream is closed before its state is read, because buffered bytes may reach the disk only
// then and a full disk would show no earlier. A failed open also ends as false.
bool WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

}  // namespace

bool WriteDatabases(const Dictionary& dictionary, const std::string& folder,
                    std::vector<SourceError>& errors) {
    DatabaseImages images;
    // The images are complete in memory before the folder is touched, so a refused dictionary
    // creates nothing on disk.
    if (!BuildImages(dictionary, images, errors)) {
        return false;
    }
    std::error_code ec;
    // A folder that already exists is not an error here.
    fs::create_directories(folder, ec);
    if (ec) {
        errors.push_back({folder, 0, "cannot create the folder: " + ec.message()});
        return false;
    }
    // The process id keeps two builders running at once from writing to the same temporary names.
    const std::string suffix = ".tmp-" + std::to_string(::getpid());
    const std::pair<const char*, const std::string*> files[] = {{"hebrew.db", &images.hebrew},
                                                                {"russian.db", &images.russian},
                                                                {"rusearch.db", &images.rusearch},
                                                                {"english.db", &images.english},
                                                                {"ensearch.db", &images.ensearch}};
    std::vector<fs::path> temporaries;
    bool ok = true;
    for (const auto& [name, bytes] : files) {
        const fs::path temporary = fs::path(folder) / (std::string(name) + suffix);
        // Recorded before the write, so that a half-written file is removed as well.
        temporaries.push_back(temporary);
        if (!WriteFile(temporary, *bytes)) {
            errors.push_back({temporary.string(), 0, "cannot write the file"});
            ok = false;
            break;
        }
    }
    // Renaming starts only when every write succeeded, so temporaries and files have the same
    // length and order and share the index i.
    for (size_t i = 0; ok && i < temporaries.size(); ++i) {
        fs::rename(temporaries[i], fs::path(folder) / files[i].first, ec);
        if (ec) {
            errors.push_back({(fs::path(folder) / files[i].first).string(), 0,
                              "cannot rename the written file into place: " + ec.message()});
            ok = false;
        }
    }
    // Runs after success and failure alike. A renamed temporary no longer exists, which remove
    // does not treat as an error, and the outcome in ec does not change the result.
    for (const auto& temporary : temporaries) {
        fs::remove(temporary, ec);
    }
    return ok;
}

bool BuildFromSources(const std::vector<std::string>& paths, const std::string& folder,
                      std::vector<SourceError>& errors) {
    Dictionary dictionary;
    // The && keeps a dictionary with any refused source line from being built, so errors from
    // Validate appear only once every line parses.
    return ParseSourceFiles(paths, dictionary, errors) &&
           WriteDatabases(dictionary, folder, errors);
}

}  // namespace quilmora::mkdb
