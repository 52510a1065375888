/*
 * Gives the fuzz targets their files on disk: one temporary folder per process, made on first use,
 * and the demo dictionary built once in a subfolder of it. DemoFolder asks for ScratchFolder
 * inside its own initialiser, so the folder exists before the build and outlives the stored path.
 * When either setup step fails, Fail aborts the process, so no caller gets a half-made folder.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tools/mkdb/Builder.h"

namespace quilmora::fuzz {

// Aborting runs no destructors, so the scratch folder and the input written there stay on disk
// after a failure.
void Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

namespace {

struct Scratch {
    Scratch() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quilmora-fuzz-XXXXXX";
        // mkdtemp replaces the six X characters in place, so it needs a writable, terminated copy.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) == nullptr) {
            Fail("mkdtemp", __FILE__, __LINE__);
        }
        folder = std::string(buffer.data()) + "/";
    }
    ~Scratch() {
        // The error_code overload reports a failed removal without throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
};

}  // namespace

const std::string& ScratchFolder() {
    static const Scratch scratch;
    return scratch.folder;
}

bool WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

const std::string& DemoFolder() {
    static const std::string folder = [] {
        const std::string out = ScratchFolder() + "demo/";
        std::vector<mkdb::SourceError> errors;
        if (!mkdb::BuildFromSources({std::string(QUILMORA_SOURCE_DIR) + "/data/demo.tsv"}, out,
                                    errors)) {
            for (const auto& e : errors) {
                std::fprintf(stderr, "%s\n", e.ToString().c_str());
            }
            Fail("the demo dictionary builds", __FILE__, __LINE__);
        }
        return out;
    }();
    return folder;
}

std::string_view InputStream::Bytes(size_t max) {
    // Clamps to what is left: with size 10, position 8 and max 5, two bytes come back.
    const size_t n = std::min(max, m_size - std::min(m_pos, m_size));
    const std::string_view bytes(reinterpret_cast<const char*>(m_data) + m_pos, n);
    m_pos += n;
    return bytes;
}

}  // namespace quilmora::fuzz
