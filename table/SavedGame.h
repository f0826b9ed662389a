#pragma once
// The text forms of the saved game in the settings store: the header, the undo steps, the four
// card lists, the deal itself and the play record, with strict readers. Nothing here touches the
// store's keys except ReadTable, which reads the table and its steps as one unit and accepts
// them only whole: every one of the 52 cards once, every step well formed and undoable.
#include "klondike/KlondikeTable.h"
#include "klondike/StepInfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SettingsStore;
}

class SavedGame {
public:
    static constexpr const char* kGameData = "SAVE_GAME_DATA";
    static constexpr const char* kStepCount = "SAVE_STEP_COUNT";
    static constexpr const char* kStep = "SAVE_STEP"; // + n
    static constexpr const char* kTableCards = "SAVE_TABLE_CARDS";
    static constexpr const char* kPileCards = "SAVE_PILE_CARDS";
    static constexpr const char* kTransCards = "SAVE_TRANS_CARDS";
    static constexpr const char* kDestCards = "SAVE_DEST_CARDS";
    // The 52 ids of the deal in deal order, so the same deal can be dealt again after a resume.
    static constexpr const char* kDealCards = "SAVE_DEAL_CARDS";
    static constexpr const char* kRoundInfo = "RoundInfo";

    // ---- text helpers
    // Splits at every separator; empty fields stay.
    static std::vector<std::string> Split(std::string_view text, char separator);
    static std::string Join(const std::vector<std::string>& parts, char separator);
    // A whole decimal integer (optional '-'), nothing else; false on anything else or overflow.
    static bool ParseInt(std::string_view text, int& out);
    static const char* StatusName(CardStatus status);
    static std::optional<CardStatus> ParseStatus(std::string_view name);
    // Two digits, a leading 0 below 10.
    static std::string TwoDigits(int id);

    // ---- undo steps: cardsStatus;ids;status;column;score;flag ("Trans;26;Trans;-1;5;0")
    static std::string EncodeStep(const StepInfo& step);
    // Null unless six fields, known status names, 1-52 ids each once, a column that fits the
    // status (0-6 for a column, 0-3 for a foundation, -1 for stock and waste) and a flip mark only
    // on a step back into a column.
    static std::optional<StepInfo> DecodeStep(std::string_view text);

    // ---- card lists
    static std::string EncodeColumns(const KlondikeLayout& layout);
    static std::string EncodeIds(const std::vector<int>& ids);
    static std::string EncodeFoundations(const KlondikeLayout& layout);
    // False on a malformed entry. Column cards join their column in entry order.
    static bool DecodeColumns(std::string_view text, KlondikeLayout::Piles& piles);
    static bool DecodeIds(std::string_view text, std::vector<int>& ids);
    static bool DecodeFoundations(std::string_view text, KlondikeLayout::Piles& piles);

    // ---- header: difficulty,sub-difficulty,moves,score,seconds,label,GameID,seed
    struct Header {
        int difficulty = 1;
        int subDifficulty = -1;
        int moves = 0;
        int score = 0;
        int seconds = 0;
        std::string info;
        int gameID = 0;
        int seed = 0;
    };
    static std::string EncodeHeader(const Header& header);
    enum class HeaderRead { Ignored, Read, Malformed };
    // Fewer than 7 fields: Ignored (header untouched). A field that does not parse: Malformed.
    // The seed is -1 unless there are exactly 8 fields with a non-empty 8th.
    static HeaderRead DecodeHeader(std::string_view text, Header& header);

    // ---- play record: mode-target-start-die-magic-hint-undo-three
    struct RoundInfo {
        std::string gameMode;
        int targetSteps = 0;
        std::string startType;
        bool isDie = false;
        int magicNum = 0;
        int hintNum = 0;
        int undoNum = 0;
        bool isDrawThreeCard = false;
    };
    static std::string EncodeRoundInfo(const RoundInfo& info);
    static std::optional<RoundInfo> DecodeRoundInfo(std::string_view text);

    // ---- the whole table
    struct Table {
        KlondikeLayout::Piles piles;
        std::vector<StepInfo> steps;
    };
    // Reads the four card lists and the steps. Null (with the reason) unless the lists parse,
    // hold the 52 cards once each as a valid position that is not already won, and every saved
    // step parses and can be taken back in turn without losing a card.
    static std::optional<Table> ReadTable(const engine::SettingsStore& store, std::string& error);
    // The saved deal ids; empty when missing or not a valid deal.
    static std::vector<int> ReadDealCards(const engine::SettingsStore& store);
};
