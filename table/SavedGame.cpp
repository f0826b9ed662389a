/*
 * Turns a Klondike table, its undo steps, its header and its play record into short separated
 * strings and back. The decoders share Split, ParseInt and ReadId, and reject a text they cannot
 * read instead of repairing it. ReadTable ties the card and step decoders together: it decodes the
 * piles, lets a KlondikeTable judge them, reads the numbered steps and then proves the history by
 * undoing all of it on a scratch table. It only reads the store, and on failure it returns nothing
 * and puts the reason in the error text.
 */
#include "table/SavedGame.h"

#include "engine/SettingsStore.h"

#include <array>
#include <charconv>

namespace {

// A plain range test is defined for negative char values too, which std::isdigit is not.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view s) {
    // An empty string counts as no number, so an entry that lacks its row digits is refused.
    if (s.empty()) return false;
    for (char c : s)
        if (!IsDigit(c)) return false;
    return true;
}

// Two digits naming a card 1..52.
bool ReadId(std::string_view s, int& id) {
    // The length is tested first so that both reads stay inside the view. Longer text passes,
    // since callers check the rest: "0713" yields 7. The id is written even when the card turns
    // out invalid.
    if (s.size() < 2 || !IsDigit(s[0]) || !IsDigit(s[1])) return false;
    id = (s[0] - '0') * 10 + (s[1] - '0');
    return KlondikeCard::IsValid(id);
}

int TotalCards(const KlondikeLayout& l) {
    // A count only: it reveals lost or extra cards but not which card is concerned.
    return l.FoundationTotal() + l.TalonCount() + [&] {
        int n = 0;
        for (int c = 0; c < KlondikeLayout::kColumns; ++c)
            n += l.ColumnCount(c);
        return n;
    }();
}

} // namespace

// The result has at least one field: "" gives one empty field and "a,,b" gives three. Decoders for
// which an empty text means an empty list must therefore test for it before splitting.
std::vector<std::string> SavedGame::Split(std::string_view text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Nothing is escaped, so a part that contains the separator would come back as two.
std::string SavedGame::Join(const std::vector<std::string>& parts, char separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out.push_back(separator);
        out += parts[i];
    }
    return out;
}

bool SavedGame::ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    int value = 0;
    // Accepts a minus sign but no plus sign or leading blank. Having to reach the end of the text
    // rejects "12x", and a number too large for int is reported through ec. The output keeps its
    // old value on failure.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

// These names are part of the stored format. Renaming one makes steps saved under the old name
// unreadable.
const char* SavedGame::StatusName(CardStatus status) {
    switch (status) {
    case CardStatus::Pile:
        return "Pile";
    case CardStatus::Table:
        return "Table";
    case CardStatus::Trans:
        return "Trans";
    case CardStatus::Dest:
        return "Dest";
    default:
        return "None";
    }
}

std::optional<CardStatus> SavedGame::ParseStatus(std::string_view name) {
    static constexpr std::array<CardStatus, 5> all{CardStatus::None, CardStatus::Pile, CardStatus::Table,
                                                   CardStatus::Trans, CardStatus::Dest};
    // Searching through StatusName keeps reading and writing in agreement. A new status needs a
    // name there and a place in this array.
    for (CardStatus s : all)
        if (name == StatusName(s)) return s;
    return std::nullopt;
}

std::string SavedGame::TwoDigits(int id) {
    // The card lists rely on this fixed width: 7 becomes "07" and 12 stays "12".
    return (id < 10 ? "0" : "") + std::to_string(id);
}

// ---------------------------------------------------------------- steps

std::string SavedGame::EncodeStep(const StepInfo& step) {
    // Ids are written without padding here, unlike in the card lists. Cards 12 and 25 moved from
    // Table to Table column 3 with score 5 and no flip give "Table;12,25;Table;3;5;0".
    std::vector<std::string> ids;
    for (int id : step.cardsID)
        ids.push_back(std::to_string(id));
    return std::string(StatusName(step.cardsStatus)) + ";" + Join(ids, ',') + ";" + StatusName(step.status) +
           ";" + std::to_string(step.column) + ";" + std::to_string(step.score) + ";" +
           (step.bFlipped ? "1" : "0");
}

std::optional<StepInfo> SavedGame::DecodeStep(std::string_view text) {
    std::vector<std::string> f = Split(text, ';');
    if (f.size() != 6) return std::nullopt;
    auto from = ParseStatus(f[0]);
    auto to = ParseStatus(f[2]);
    if (!from || !to) return std::nullopt;
    StepInfo step;
    step.cardsStatus = *from;
    step.status = *to;
    // Sized 53 so that ids 1 to 52 index it directly. The validity test must stay ahead of the
    // lookup in the condition below, or a bad id would index outside the array.
    std::array<bool, 53> seen{};
    // An empty id field splits into one empty string, which ParseInt refuses, so a decoded step
    // has at least one card.
    for (const std::string& s : Split(f[1], ',')) {
        int id = 0;
        if (!ParseInt(s, id) || !KlondikeCard::IsValid(id) || seen[id]) return std::nullopt;
        seen[id] = true;
        step.cardsID.push_back(id);
    }
    if (!ParseInt(f[3], step.column) || !ParseInt(f[4], step.score)) return std::nullopt;
    if (f[5] != "0" && f[5] != "1") return std::nullopt;
    step.bFlipped = f[5] == "1";
    // The target decides which columns are legal: a table column, a foundation that takes a single
    // card, or -1 for stock and waste, which have no columns. None is no target and falls to the
    // default.
    switch (step.status) {
    case CardStatus::Table:
        if (step.column < 0 || step.column >= KlondikeLayout::kColumns) return std::nullopt;
        break;
    case CardStatus::Dest:
        if (step.column < 0 || step.column >= KlondikeLayout::kFoundations || step.cardsID.size() != 1)
            return std::nullopt;
        break;
    case CardStatus::Pile:
    case CardStatus::Trans:
        if (step.column != -1) return std::nullopt;
        break;
    default:
        return std::nullopt;
    }
    if (step.bFlipped && step.status != CardStatus::Table) return std::nullopt;
    return step;
}

// ---------------------------------------------------------------- card lists

std::string SavedGame::EncodeColumns(const KlondikeLayout& l) {
    std::string out;
    for (int c = 0; c < KlondikeLayout::kColumns; ++c) {
        // Rows are written in ascending order because DecodeColumns rebuilds a column from the
        // order of its entries.
        for (int r = 0; r < l.ColumnCount(c); ++r) {
            if (!out.empty()) out.push_back(',');
            // An entry is id, face, column and row. Card 7 face up in column 3, row 10 becomes
            // "071310"; the row comes last because it may need two digits.
            out += TwoDigits(l.ColumnCard(c, r));
            out.push_back(l.IsFaceUp(c, r) ? '1' : '0');
            out += std::to_string(c);
            out += std::to_string(r);
        }
    }
    return out;
}

std::string SavedGame::EncodeIds(const std::vector<int>& ids) {
    std::string out;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i) out.push_back(',');
        out += TwoDigits(ids[i]);
    }
    return out;
}

std::string SavedGame::EncodeFoundations(const KlondikeLayout& l) {
    std::string out;
    for (int f = 0; f < KlondikeLayout::kFoundations; ++f) {
        std::vector<int> cards = l.FoundationCards(f);
        for (size_t i = 0; i < cards.size(); ++i) {
            if (!out.empty()) out.push_back(',');
            // Card 7 as the first card of foundation 2 becomes "0720".
            out += TwoDigits(cards[i]) + std::to_string(f) + std::to_string(i);
        }
    }
    return out;
}

bool SavedGame::DecodeColumns(std::string_view text, KlondikeLayout::Piles& piles) {
    // Old contents are dropped first, so the structure can be reused. After a failure it may hold
    // part of the text and must not be used.
    for (auto& c : piles.columns)
        c.clear();
    for (int& d : piles.down)
        d = 0;
    if (text.empty()) return true;
    for (const std::string& e : Split(text, ',')) {
        int id = 0;
        // The length test guards the indexed reads after it. The row must consist of digits, but
        // its value is not used.
        if (e.size() < 5 || !ReadId(e, id) || (e[2] != '0' && e[2] != '1') || e[3] < '0' || e[3] > '6' ||
            !AllDigits(std::string_view(e).substr(4)))
            return false;
        int c = e[3] - '0';
        bool up = e[2] == '1';
        // The down count equals the column's size as long as only face-down cards have been added.
        // With one down and one up the size is 2 and the count 1, so another face-down card is
        // refused.
        auto& col = piles.columns[c];
        // Face-down cards lie under the face-up ones.
        if (!up && static_cast<int>(col.size()) != piles.down[c]) return false;
        col.push_back(id);
        if (!up) ++piles.down[c];
    }
    return true;
}

bool SavedGame::DecodeIds(std::string_view text, std::vector<int>& ids) {
    ids.clear();
    if (text.empty()) return true;
    for (const std::string& e : Split(text, ',')) {
        int id = 0;
        // Exactly two characters per card. Repeated ids pass here and are left to the callers'
        // checks.
        if (e.size() != 2 || !ReadId(e, id)) return false;
        ids.push_back(id);
    }
    return true;
}

bool SavedGame::DecodeFoundations(std::string_view text, KlondikeLayout::Piles& piles) {
    for (auto& f : piles.foundations)
        f.clear();
    if (text.empty()) return true;
    for (const std::string& e : Split(text, ',')) {
        int id = 0;
        if (e.size() < 4 || !ReadId(e, id) || e[2] < '0' || e[2] > '3' ||
            !AllDigits(std::string_view(e).substr(3)))
            return false;
        // Cards stack in text order and the stored position is ignored. Whether they form a proper
        // foundation is not judged here.
        piles.foundations[e[2] - '0'].push_back(id);
    }
    return true;
}

// ---------------------------------------------------------------- header and play record

std::string SavedGame::EncodeHeader(const Header& h) {
    // Works on a copy, so the caller's header keeps its commas.
    std::string info = h.info;
    for (char& ch : info)
        if (ch == ',') ch = ' '; // the label is one field
    return std::to_string(h.difficulty) + "," + std::to_string(h.subDifficulty) + "," +
           std::to_string(h.moves) + "," + std::to_string(h.score) + "," + std::to_string(h.seconds) + "," +
           info + "," + std::to_string(h.gameID) + "," + std::to_string(h.seed);
}

SavedGame::HeaderRead SavedGame::DecodeHeader(std::string_view text, Header& header) {
    std::vector<std::string> f = Split(text, ',');
    // Too few fields, an empty text included, is reported as Ignored, apart from Malformed, which
    // is for fields that are present but unreadable.
    if (f.size() < 7) return HeaderRead::Ignored;
    // Fields are collected in a local, so the caller's header changes only when the result is
    // Read.
    Header h;
    if (!ParseInt(f[0], h.difficulty) || !ParseInt(f[1], h.subDifficulty) || !ParseInt(f[2], h.moves) ||
        !ParseInt(f[3], h.score) || !ParseInt(f[4], h.seconds) || !ParseInt(f[6], h.gameID))
        return HeaderRead::Malformed;
    h.info = f[5];
    h.seed = -1;
    // The seed is optional: with seven fields, or an empty eighth, it stays -1.
    if (f.size() == 8 && !f[7].empty() && !ParseInt(f[7], h.seed)) return HeaderRead::Malformed;
    if (h.moves < 0 || h.score < 0 || h.seconds < 0) return HeaderRead::Malformed;
    header = h;
    return HeaderRead::Read;
}

std::string SavedGame::EncodeRoundInfo(const RoundInfo& r) {
    // The dash is the separator, so the two strings must not contain one and the numbers must not
    // be negative: a hintNum of -1 would produce nine fields, which the decoder refuses.
    return r.gameMode + "-" + std::to_string(r.targetSteps) + "-" + r.startType + "-" +
           (r.isDie ? "1" : "0") + "-" + std::to_string(r.magicNum) + "-" + std::to_string(r.hintNum) + "-" +
           std::to_string(r.undoNum) + "-" + (r.isDrawThreeCard ? "1" : "0");
}

std::optional<SavedGame::RoundInfo> SavedGame::DecodeRoundInfo(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::vector<std::string> f = Split(text, '-');
    if (f.size() != 8) return std::nullopt;
    RoundInfo r;
    int die = 0, three = 0;
    r.gameMode = f[0];
    r.startType = f[2];
    if (!ParseInt(f[1], r.targetSteps) || !ParseInt(f[3], die) || !ParseInt(f[4], r.magicNum) ||
        !ParseInt(f[5], r.hintNum) || !ParseInt(f[6], r.undoNum) || !ParseInt(f[7], three))
        return std::nullopt;
    // The flags are read as integers and only 1 means true; another number reads as false and is
    // not an error.
    r.isDie = die == 1;
    r.isDrawThreeCard = three == 1;
    return r;
}

// ---------------------------------------------------------------- the whole table

std::optional<SavedGame::Table> SavedGame::ReadTable(const engine::SettingsStore& store, std::string& error) {
    Table t;
    if (!DecodeColumns(store.GetString(kTableCards), t.piles)) {
        error = "malformed column cards";
        return std::nullopt;
    }
    if (!DecodeIds(store.GetString(kPileCards), t.piles.stock) ||
        !DecodeIds(store.GetString(kTransCards), t.piles.waste)) {
        error = "malformed stock or waste cards";
        return std::nullopt;
    }
    if (!DecodeFoundations(store.GetString(kDestCards), t.piles)) {
        error = "malformed foundation cards";
        return std::nullopt;
    }
    KlondikeTable table;
    // The decoders check only the form of the text. This is where the piles are judged as a table.
    if (!table.Restore(t.piles)) {
        error = "the saved cards are no valid table";
        return std::nullopt;
    }
    // Needed besides Restore because empty texts decode successfully into empty piles.
    if (TotalCards(table.Layout()) != KlondikeLayout::kCards) {
        error = "the saved table holds " + std::to_string(TotalCards(table.Layout())) + " cards, not 52";
        return std::nullopt;
    }
    if (table.IsWin()) {
        error = "the saved table is already won";
        return std::nullopt;
    }
    // Without a stored count the table is read with no steps to undo.
    int count = store.GetInt(kStepCount, 0);
    if (count < 0) {
        error = "negative step count";
        return std::nullopt;
    }
    for (int n = 0; n < count; ++n) {
        // Keys are numbered from 0, so a count of 3 requires steps 0, 1 and 2. A gap fails the
        // whole read, because later steps build on earlier ones.
        std::string key = kStep + std::to_string(n);
        if (!store.HasKey(key)) {
            error = "missing " + key;
            return std::nullopt;
        }
        auto step = DecodeStep(store.GetString(key));
        if (!step) {
            error = "malformed " + key;
            return std::nullopt;
        }
        t.steps.push_back(std::move(*step));
    }
    // Every step must be undoable in turn: taking them all back never loses a card.
    KlondikeTable check;
    // The undoing happens on this scratch table, so the piles and steps in the result stay as they
    // were read.
    check.Restore(t.piles, t.steps, 0, 0);
    while (!check.Steps().empty()) {
        // Requiring the history to shrink by exactly one per undo also guarantees that the loop
        // ends.
        size_t before = check.Steps().size();
        if (!check.Undo() || check.Steps().size() != before - 1 ||
            TotalCards(check.Layout()) != KlondikeLayout::kCards) {
            // The step just tried is the last one, so its number is one less than the count: with
            // 3 left it is step 2, matching its key.
            error = "saved step " + std::to_string(before - 1) + " cannot be taken back";
            return std::nullopt;
        }
    }
    return t;
}

std::vector<int> SavedGame::ReadDealCards(const engine::SettingsStore& store) {
    std::vector<int> ids;
    // The size is checked before the deal itself, and a failure of any kind gives an empty list,
    // never a partial one.
    if (!DecodeIds(store.GetString(kDealCards), ids) || ids.size() != KlondikeLayout::kCards ||
        !KlondikeLayout::IsValidDeal(ids))
        return {};
    return ids;
}
