// Every fuzz target's corpus, inputs found by fuzzing included, replayed through the target under
// the sanitizers of the test build: a fault once found stays found.
#include "fuzz/FuzzTargets.h"

#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TEST(FuzzCorpus, EveryTargetRunsEveryInputOfItsCorpus) {
    const fs::path corpus = SOLITAIRE_FUZZ_CORPUS;
    for (const auto& entry : fuzz::All()) {
        SCOPED_TRACE(entry.name);
        fuzz::Prepare();
        int inputs = 0;
        for (auto& file : fs::directory_iterator(corpus / entry.name)) {
            std::ifstream in(file.path(), std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            const std::string bytes = ss.str();
            EXPECT_EQ(entry.target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0)
                << file.path();
            ++inputs;
        }
        EXPECT_GT(inputs, 0) << "a target without a corpus";
    }
    engine::Runtime::Reset();
}
