#pragma once
// What the fuzz targets share: a scratch folder of this process, the demo dictionary
// compiled once, a dialog state that asks nothing of higher layers, and a reader of the
// fuzz input as a stream of numbers.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/ProgramData.h"
#include "tests/support/Hosts.h"

namespace quilmora::fuzz {

// A broken promise of the code under test: report and abort, so that both libFuzzer and
// the corpus replay in the test suite stop on it.
[[noreturn]] void Fail(const char* what, const char* file, int line);
#define QUILMORA_FUZZ_CHECK(cond)                              \
    do {                                                       \
        if (!(cond))                                           \
            ::quilmora::fuzz::Fail(#cond, __FILE__, __LINE__); \
    } while (false)

// A folder of this process under the temporary directory, removed at exit; ends in "/".
const std::string& ScratchFolder();

// Replaces the file at `path` with the bytes; false when it cannot be written.
bool WriteBytes(const std::string& path, const uint8_t* data, size_t size);

// The folder holding hebrew.db, russian.db and rusearch.db compiled from data/demo.tsv
// (built on first use); aborts when the builder refuses the demo dictionary.
const std::string& DemoFolder();

using quilmora::test::LoadDatabases;

using TableList = quilmora::test::TableResultList;

using quilmora::test::TestDialog;

// Reads the fuzz input front to back; past its end every read yields zeros.
class InputStream {
  public:
    InputStream(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool AtEnd() const { return m_pos >= m_size; }
    uint8_t U8() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    uint16_t U16() { return static_cast<uint16_t>(U8() | (U8() << 8)); }
    uint32_t U32() { return static_cast<uint32_t>(U16()) | (static_cast<uint32_t>(U16()) << 16); }
    // Up to `max` bytes.
    std::string_view Bytes(size_t max);
    std::string_view Rest() { return Bytes(m_size); }

  private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

}  // namespace quilmora::fuzz
