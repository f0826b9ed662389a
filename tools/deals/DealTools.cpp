/*
 * Turns a seed and an index into a card order, judges card orders with KlondikeSolver, and
 * converts resource files to and from lines. Judge works from cheap to costly: it follows the
 * hints, searches draw one, then draw three, and looks for a shorter solution only when both modes
 * are won and the caller asks for it. ParallelFor lets a caller judge many deals at once; the
 * functions here exchange data through arguments and results and keep no mutable state between
 * calls.
 */
#include "tools/deals/DealTools.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <numeric>
#include <sstream>
#include <thread>

namespace deals {

namespace {

uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E37'79B9'7F4A'7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBull;
    return z ^ (z >> 31);
}

// Uniform in [0, n) without modulo bias.
uint64_t Below(uint64_t& state, uint64_t n) {
    // A multiple of n, so each remainder is equally likely below it. For n = 52, UINT64_MAX % 52
    // is 15, and the 16 highest values are drawn again. n must not be 0.
    uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    uint64_t r;
    do {
        r = SplitMix(state);
    } while (r >= limit);
    return r % n;
}

} // namespace

int Band(int t) {
    if (t <= 105) return 0;
    if (t <= 115) return 1;
    if (t <= 125) return 2;
    return 3;
}

const char* BandName(int band) {
    static const char* names[] = {"up to 105", "106 to 115", "116 to 125", "above 125"};
    return names[std::clamp(band, 0, 3)];
}

std::vector<int> SeededDeal(uint64_t seed, uint64_t index) {
    // The multiplier is odd, so under one seed two different indices start from two different
    // states.
    uint64_t state = seed ^ (index * 0xD1B5'4A32'D192'ED03ull);
    SplitMix(state);
    std::vector<int> ids(52);
    std::iota(ids.begin(), ids.end(), 1);
    // Fisher-Yates from the top: slot i swaps with one of 0..i. The + 1 lets a card stay where it
    // is; without it some permutations could not occur.
    for (int i = 51; i > 0; --i)
        std::swap(ids[i], ids[Below(state, static_cast<uint64_t>(i) + 1)]);
    return ids;
}

KlondikeSolver::Options JudgeOptions(bool drawThree) {
    auto options = KlondikeSolver::Options::Check(drawThree);
    options.maxNodes = kJudgeNodes;
    return options;
}

Judgement Judge(const std::vector<int>& ids, bool shortest) {
    Judgement j;
    j.easyOne = !KlondikeSolver::FollowHints(ids, false).empty();
    j.easyThree = !KlondikeSolver::FollowHints(ids, true).empty();
    auto one = KlondikeSolver::Solve(ids, JudgeOptions(false));
    j.nodes += one.nodes;
    j.winOne = one.result == KlondikeSolver::Result::Win;
    // After a draw-one failure, winThree is false because draw three was not searched, and both
    // step counts stay 0. The hint flags are already set.
    if (!j.winOne) return j;
    if (!KlondikeSolver::Replay(ids, false, one.steps)) j.error = "the draw-one solution does not replay";
    j.checkSteps = j.targetSteps = one.StepCount();
    auto three = KlondikeSolver::Solve(ids, JudgeOptions(true));
    j.nodes += three.nodes;
    j.winThree = three.result == KlondikeSolver::Result::Win;
    if (j.winThree && !KlondikeSolver::Replay(ids, true, three.steps))
        j.error = "the draw-three solution does not replay";
    if (!j.winThree || !shortest) return j;
    // The target: the fewest steps of the quick solution with its detours cut and of the search
    // for a short one.
    KlondikeLayout start;
    start.Deal(ids);
    auto cut = KlondikeSolver::Shorten(start, false, one.steps);
    // A candidate replaces the target only if it is strictly shorter and replays. With a quick
    // solution of 120 steps, a cut of 112 and a best of 115, the target ends at 112.
    if (static_cast<int>(cut.size()) < j.targetSteps) {
        if (!KlondikeSolver::Replay(ids, false, cut))
            j.error = "the shortened draw-one solution does not replay";
        else
            j.targetSteps = static_cast<int>(cut.size());
    }
    auto best = KlondikeSolver::Solve(ids, KlondikeSolver::Options::Shortest(false));
    j.nodes += best.nodes;
    if (best.result == KlondikeSolver::Result::Win && best.StepCount() < j.targetSteps) {
        if (!KlondikeSolver::Replay(ids, false, best.steps))
            j.error = "the shortest draw-one solution does not replay";
        else
            j.targetSteps = best.StepCount();
    }
    return j;
}

void ParallelFor(int n, int threads, const std::function<void(int)>& fn) {
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // At least one thread even for n = 0, and no more threads than items: n = 3 with 8 threads
    // starts 3.
    threads = std::min(threads, std::max(n, 1));
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            // The atomic counter gives each index to one thread, and a slow item does not hold up
            // the rest. Calls overlap in no fixed order, so fn must guard what it shares.
            for (int i = next++; i < n; i = next++)
                fn(i);
        });
    // The threads use next, n and fn by reference, so they must end before this frame does.
    for (auto& th : pool)
        th.join();
}

std::string ResourceText(const std::vector<DealLine>& lines) {
    std::string text;
    for (const DealLine& line : lines) {
        text += line.Format();
        text += '\n';
    }
    return text;
}

std::optional<std::vector<std::string>> ReadResourceLines(const std::string& path, std::string& error) {
    // Binary mode keeps "\r\n" intact on Windows, where text mode would hide the carriage return
    // from the check below.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    if (text.find('\r') != std::string::npos) {
        error = path + ": carriage return";
        return std::nullopt;
    }
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // What the game's reader does: drop the first empty entry (the one after a final newline).
    auto firstEmpty = std::find(lines.begin(), lines.end(), std::string());
    // Only one empty entry goes: "a\n" passes as one line, while "a\n\n" still holds an empty
    // second entry and fails below. An empty file gives an empty list, not an error.
    if (firstEmpty != lines.end()) lines.erase(firstEmpty);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            error = path + ": empty line " + std::to_string(i + 1);
            return std::nullopt;
        }
    }
    return lines;
}

} // namespace deals
