// The monkey runs: a short set in every test run, a replay of one seed, and the long set
// (tests/monkey/README.md, "Long runs").
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "tests/monkey/Monkey.h"
#include "tests/monkey/MonkeyDatabases.h"

namespace quilmora::monkey {
namespace {

// The folders of this process, made once and removed when the tests end.
class Folders : public ::testing::Environment {
  public:
    // Made on the first call and kept for the whole process, so later runs share one folder. A
    // folder whose making failed is kept as well, with its error text, so each later run reports
    // that same error instead of trying again.
    static const MonkeyFolder& Demo() {
        if (!m_demo) {
            m_demo = std::make_unique<MonkeyFolder>(DemoFolder());
        }
        return *m_demo;
    }
    static const MonkeyFolder& Large() {
        if (!m_large) {
            m_large = std::make_unique<MonkeyFolder>(LargeFolder());
        }
        return *m_large;
    }
    // Only the exact name "large" picks the large folder; an unknown name falls back to the demo
    // one.
    static const MonkeyFolder& ByName(const std::string& name) {
        return name == "large" ? Large() : Demo();
    }
    void TearDown() override {
        for (auto* folder : {&m_demo, &m_large}) {
            // A pointer is still null when no test asked for that folder, and dir can be empty,
            // which leaves nothing to delete. Taking the error code keeps a failed removal from
            // throwing out of the teardown.
            if (*folder && !(*folder)->dir.empty()) {
                std::error_code ignored;
                std::filesystem::remove_all((*folder)->dir, ignored);
            }
            folder->reset();
        }
    }

  private:
    // Both start null and are filled on demand, so a run filtered to the demo tests never builds
    // the large database.
    static inline std::unique_ptr<MonkeyFolder> m_demo;
    static inline std::unique_ptr<MonkeyFolder> m_large;
};

// GoogleTest takes ownership of the object and deletes it. The initializer runs before main, so
// the environment is registered by the time the tests start.
const auto* const kFolders = ::testing::AddGlobalTestEnvironment(new Folders);

// A variable set to nothing counts as unset: QUILMORA_MONKEY_SEED= still skips the replay.
std::string Env(const char* name, const std::string& fallback = {}) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

// The fallback stands in only for an unset or empty variable. Text without leading digits reads as
// 0, and "3000x" reads as 3000.
std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const std::string text = Env(name);
    return text.empty() ? fallback : std::strtoull(text.c_str(), nullptr, 10);
}

struct RunFigures {
    MonkeyResult result;
    double seconds = 0;
};

RunFigures RunOnce(const std::string& db, std::uint64_t seed, std::uint64_t events) {
    const MonkeyFolder& folder = Folders::ByName(db);
    RunFigures run;
    // A folder that could not be made becomes a failed result without starting the monkey, so
    // callers check ok and failure in one way for both kinds of failure. The seconds stay 0.
    if (!folder.error.empty()) {
        run.result.ok = false;
        run.result.failure = folder.error;
        return run;
    }
    MonkeyOptions options;
    options.seed = seed;
    options.events = events;
    options.dbName = db;
    // Any non-empty value turns the trace on, even "0".
    options.trace = !Env("QUILMORA_MONKEY_TRACE").empty();
    // The clock starts after the folder was fetched, so building a database does not count in the
    // seconds.
    const auto start = std::chrono::steady_clock::now();
    run.result = RunMonkey(folder, options);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "monkey " << db << " seed " << seed << ": " << run.result.events << " events, "
              << run.result.programs << " program runs, largest result " << run.result.maxEntryCount
              << " entries, " << run.seconds << " s" << std::endl;
    return run;
}

TEST(MonkeyShort, DemoDatabaseSeeds) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        const RunFigures run = RunOnce("demo", seed, 3000);
        EXPECT_TRUE(run.result.ok) << run.result.failure;
        // Catches a run that ends early yet reports no failure.
        EXPECT_EQ(run.result.events, 3000u);
    }
}

TEST(MonkeyShort, LargeDatabaseReachesTheCap) {
    const RunFigures run = RunOnce("large", 7, 1000);
    EXPECT_TRUE(run.result.ok) << run.result.failure;
    // The all-forms list of the large database has more forms than the table holds.
    EXPECT_GT(LargeFormCount(), 210000u);
    // Equality proves the cap only together with the check above: with more than 210000 forms
    // available, a largest result of exactly 210000 means the list was cut. The seed and event
    // count must therefore lead the monkey to that list at least once.
    EXPECT_EQ(run.result.maxEntryCount, 210000u);
}

// QUILMORA_MONKEY_SEED, QUILMORA_MONKEY_EVENTS (default 3000), QUILMORA_MONKEY_DB (demo or
// large), QUILMORA_MONKEY_TRACE=1 to print every event.
TEST(MonkeyReplay, Run) {
    if (Env("QUILMORA_MONKEY_SEED").empty()) {
        GTEST_SKIP() << "set QUILMORA_MONKEY_SEED to replay a seed";
    }
    const RunFigures run =
        RunOnce(Env("QUILMORA_MONKEY_DB", "demo"), EnvNumber("QUILMORA_MONKEY_SEED", 1),
                EnvNumber("QUILMORA_MONKEY_EVENTS", 3000));
    EXPECT_TRUE(run.result.ok) << run.result.failure;
}

// QUILMORA_MONKEY_LONG=1; QUILMORA_MONKEY_SEEDS (comma-separated), QUILMORA_MONKEY_EVENTS
// per seed on the demo database, QUILMORA_MONKEY_LARGE_EVENTS on the large one.
TEST(MonkeyLong, Run) {
    if (Env("QUILMORA_MONKEY_LONG").empty()) {
        GTEST_SKIP() << "set QUILMORA_MONKEY_LONG=1 for the long runs";
    }
    // The replay reads this variable too, but with a default of 3000. With all defaults the long
    // set plays 3 seeds x (100000 + 30000) = 390000 events.
    const std::uint64_t demoEvents = EnvNumber("QUILMORA_MONKEY_EVENTS", 100000);
    const std::uint64_t largeEvents = EnvNumber("QUILMORA_MONKEY_LARGE_EVENTS", 30000);
    std::stringstream seeds(Env("QUILMORA_MONKEY_SEEDS", "101,102,103"));
    std::uint64_t total = 0;
    double seconds = 0;
    // Seeds are cut at commas; an empty piece, as in "101,,102", runs as seed 0.
    for (std::string seed; std::getline(seeds, seed, ',');) {
        const std::uint64_t s = std::strtoull(seed.c_str(), nullptr, 10);
        for (const auto& [db, events] :
             {std::pair<std::string, std::uint64_t>{"demo", demoEvents}, {"large", largeEvents}}) {
            // A count of 0 leaves that database out before its folder is requested, so
            // QUILMORA_MONKEY_LARGE_EVENTS=0 gives a demo-only run.
            if (events == 0) {
                continue;
            }
            const RunFigures run = RunOnce(db, s, events);
            total += run.result.events;
            seconds += run.seconds;
            // A failed expectation does not stop the loop, so the remaining seeds still run.
            EXPECT_TRUE(run.result.ok) << run.result.failure;
        }
    }
    std::cout << "monkey long: " << total << " events in " << seconds << " s" << std::endl;
}

}  // namespace
}  // namespace quilmora::monkey
