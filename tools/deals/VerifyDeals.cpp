// Checks the shipped deal resources: the format the game's reader needs, every line a
// permutation of 1..52 with its target, "win" sorted with every difficulty band filled, "easy"
// won by the hint order with line 0 the shortest, enough "challenge" lines, no deal twice, and
// every line won again by the solver in draw one and in draw three within its budget.
//
//   deal_verifier --dir assets/resources [--threads N]
#include "tools/deals/DealTools.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

namespace {

// A parsed line with its origin, so that the duplicate check and the parallel judging can run over
// the three files as one list. lineNo counts from 0 and is printed plus one.
struct Entry {
    std::string file;
    int lineNo;
    DealLine line;
};

} // namespace

int main(int argc, char** argv) {
    std::string dir;
    int threads = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--dir" && i + 1 < argc)
            dir = argv[++i];
        else if (a == "--threads" && i + 1 < argc)
            threads = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: deal_verifier --dir DIR [--threads N]\n");
            return 2;
        }
    }
    if (dir.empty()) {
        std::fprintf(stderr, "usage: deal_verifier --dir DIR [--threads N]\n");
        return 2;
    }
    auto started = std::chrono::steady_clock::now();
    std::vector<std::string> errors;
    std::mutex lock;
    // Collects messages instead of stopping, so one run reports as many problems as it can find.
    // The lock is needed because the ParallelFor workers call this too.
    auto fail = [&](const std::string& message) {
        std::lock_guard<std::mutex> guard(lock);
        errors.push_back(message);
    };

    std::vector<Entry> all;
    std::array<std::vector<DealLine>, 3> files;
    // The order fixes which of files[0..2] is which below, and the name stored in Entry decides
    // who gets the "easy" check.
    const char* names[] = {"win", "easy", "challenge"};
    for (int f = 0; f < 3; ++f) {
        std::string error;
        std::string path = dir + "/" + names[f] + ".txt";
        auto lines = deals::ReadResourceLines(path, error);
        // An unreadable file leaves its list empty and the run goes on, so the count checks below
        // report that file as well.
        if (!lines) {
            fail(error);
            continue;
        }
        for (size_t i = 0; i < lines->size(); ++i) {
            auto line = DealLine::Parse((*lines)[i]);
            if (!line) {
                fail(path + ":" + std::to_string(i + 1) + ": not 52 different ids 1-52 and a target");
                continue;
            }
            files[f].push_back(*line);
            all.push_back({names[f], static_cast<int>(i), *line});
        }
    }

    const auto& win = files[0];
    const auto& easy = files[1];
    const auto& challenge = files[2];
    std::array<int, 4> bands{};
    for (size_t i = 0; i < win.size(); ++i) {
        // Band returns 0 to 3 for every int, so the index fits whatever target was parsed.
        ++bands[deals::Band(win[i].targetSteps)];
        if (i > 0 && win[i].targetSteps < win[i - 1].targetSteps)
            fail("win:" + std::to_string(i + 1) + ": not sorted by target steps");
    }
    if (win.size() < static_cast<size_t>(deals::kMinWinLines))
        fail("win: " + std::to_string(win.size()) + " lines, fewer than " +
             std::to_string(deals::kMinWinLines));
    for (int b = 0; b < 4; ++b)
        if (bands[b] < deals::kMinPerBand)
            fail(std::string("win: band ") + deals::BandName(b) + " has " + std::to_string(bands[b]) +
                 " lines");
    if (easy.size() != static_cast<size_t>(deals::kEasyLines))
        fail("easy: " + std::to_string(easy.size()) + " lines, not " + std::to_string(deals::kEasyLines));
    for (size_t i = 1; i < easy.size(); ++i)
        if (easy[i].targetSteps < easy[0].targetSteps) fail("easy: line 0 is not the shortest");
    if (challenge.size() < static_cast<size_t>(deals::kChallengeLines))
        fail("challenge: " + std::to_string(challenge.size()) + " lines, fewer than " +
             std::to_string(deals::kChallengeLines));
    // Keyed by the card order alone: the same deal with another target, or in another file, still
    // counts as a repeat. The later entry, in the order win, easy, challenge, is the one reported.
    std::set<std::vector<int>> seen;
    for (const Entry& e : all)
        if (!seen.insert(e.line.ids).second)
            fail(e.file + ":" + std::to_string(e.lineNo + 1) + ": dealt twice");

    std::atomic<long> nodes{0};
    deals::ParallelFor(static_cast<int>(all.size()), threads, [&](int i) {
        const Entry& e = all[i];
        std::string where = e.file + ":" + std::to_string(e.lineNo + 1) + ": ";
        // Without the search for a short solution, checkSteps is the length of the quick draw-one
        // solution, which is enough for the comparison below.
        deals::Judgement j = deals::Judge(e.line.ids, false);
        nodes += j.nodes;
        if (!j.error.empty()) fail(where + j.error);
        if (!j.winOne) fail(where + "not won in draw one within the budget");
        if (!j.winThree) fail(where + "not won in draw three within the budget");
        // The quick solution proves that checkSteps can be reached, so a stored target may be
        // equal or lower but not higher: against 125 steps, 118 passes and 130 fails. Without a
        // draw-one win checkSteps is 0 and says nothing, hence the guard.
        if (j.winOne && e.line.targetSteps > j.checkSteps)
            fail(where + "target " + std::to_string(e.line.targetSteps) + " above a solution of " +
                 std::to_string(j.checkSteps) + " steps");
        // Needs no search result, so it is tested even for a line that was not won.
        if (e.line.targetSteps < 52 + 24) fail(where + "target below the 76 steps any deal needs");
        // Judge follows the hints before it searches, so Easy() is meaningful even if the search
        // ran out of budget.
        if (e.file == "easy" && !j.Easy()) fail(where + "not won by the hint order in both draw modes");
    });

    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // ParallelFor has joined its workers, so errors can be read without the lock. Worker messages
    // stand in the order they arrived, which can differ between runs.
    for (const std::string& e : errors)
        std::fprintf(stderr, "deal_verifier: %s\n", e.c_str());
    std::printf(
        "deal_verifier: %zu win [%d %d %d %d], %zu easy, %zu challenge; %ld positions in %.1f s: %s\n",
        win.size(), bands[0], bands[1], bands[2], bands[3], easy.size(), challenge.size(), nodes.load(), s,
        errors.empty() ? "ok" : "FAILED");
    // 1 means that a check failed; 2, returned above, means a wrong command line.
    return errors.empty() ? 0 : 1;
}
