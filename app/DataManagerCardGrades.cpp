// The data store's card-face grades: each card's highest owned grade, the grade being unlocked
// and the price of the next card.
#include "app/DataManager.h"

#include "framework/Log.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Utils.h"

namespace {

// Works out which face grade each card may show and what the next upgrade costs. Grades are read
// from the settings store on each call, one key per card, and ComputeGradeState condenses them
// into the figures that the group queries, the price and the upgrade share. UpgradeARandomCard
// writes one raised grade back, so the next price follows from the stored grades without a
// separate counter.
std::string GradeKey(int cardId) {
    return "keyCardGrade_" + std::to_string(cardId);
}

} // namespace

// Each bound is an exclusive upper limit on the cards already done and pairs by position with its
// cost, so the two lists must stay equally long and the bounds ascending. For grade 2, 0 done
// costs 20, 3 done costs 200, and 8 to 51 done cost 500.
const std::vector<int> DataManager::GRADE2_CARD_INDEXES{1, 2, 3, 5, 8, 52};
const std::vector<int> DataManager::GRADE2_CARD_COSTS{20, 50, 100, 200, 300, 500};
const std::vector<int> DataManager::GRADE3_CARD_INDEXES{1, 2, 3, 5, 8, 12, 17, 27, 52};
const std::vector<int> DataManager::GRADE3_CARD_COSTS{50, 100, 200, 300, 500, 700, 900, 1100, 1300};

int DataManager::StoredCardGrade(int cardId) {
    const int grade = PlayerPrefsMgr::GetInt(GradeKey(cardId), 1);
    if (grade < 1 || grade > kMaxCardGrade) {
        Kestrel::Log::e("DataManager: card {0} holds grade {1}, which does not exist; reading grade 1",
                        cardId, grade);
        return 1;
    }
    return grade;
}

int DataManager::GetCardMaxGrade(int number, ConstData::eCardSuit suit) const {
    const int s = static_cast<int>(suit);
    if (number < 1 || number > 13 || s < 1 || s > 4) return 1;
    // Ids run suit by suit, 13 to a suit, so number 1 of suit 2 is card 14.
    return StoredCardGrade((s - 1) * 13 + number);
}

int DataManager::GetCurrentCardGroupGrade() {
    auto selected = GetSelectedShopCardFace();
    return selected ? selected->index + 1 : 1;
}

// A card whose own grade is below the selected face drops to 1, not to its best: with face 3
// selected, a card owned at 2 gives 1.
int DataManager::GetCardCurrentGrade(int number, ConstData::eCardSuit suit) {
    const int inUse = GetCurrentCardGroupGrade();
    return GetCardMaxGrade(number, suit) < inUse ? 1 : inUse;
}

DataManager::GradeState DataManager::ComputeGradeState() const {
    int grades[kCardCount];
    int maxGrade = 1;
    for (int id = 1; id <= kCardCount; ++id) {
        grades[id - 1] = StoredCardGrade(id);
        maxGrade = std::max(maxGrade, grades[id - 1]);
    }
    int atMax = 0;
    for (int g : grades)
        if (g >= maxGrade) ++atMax;
    GradeState state{};
    state.maxGrade = maxGrade;
    state.atMax = atMax;
    // Once every card is at the top grade, the next grade opens with nothing done. All cards at 1
    // give unlocking 2 and done 0; one upgrade later it is still unlocking 2, with done 1.
    state.unlocking = atMax == kCardCount ? maxGrade + 1 : maxGrade;
    state.done = atMax == kCardCount ? 0 : atMax;
    return state;
}

int DataManager::GetMaxCardGroupGrade() const {
    return ComputeGradeState().maxGrade;
}
int DataManager::GetCardsOfMaxCardGroupGrade() const {
    return ComputeGradeState().atMax;
}

int DataManager::GetCardsOfCardGroupGrade(int grade) const {
    int count = 0;
    for (int id = 1; id <= kCardCount; ++id)
        if (StoredCardGrade(id) >= grade) ++count;
    return count;
}

int DataManager::GetUnlockingCardGroupGrade() const {
    const int unlocking = ComputeGradeState().unlocking;
    return unlocking <= kMaxCardGrade ? unlocking : 0;
}

int DataManager::UpgradeARandomCard() {
    const GradeState state = ComputeGradeState();
    // With every card at kMaxCardGrade, unlocking is one past it; 0 then stands for no card, as
    // ids start at 1.
    if (state.unlocking > kMaxCardGrade) return 0;
    std::vector<int> candidates;
    for (int id = 1; id <= kCardCount; ++id)
        if (StoredCardGrade(id) < state.unlocking) candidates.push_back(id);
    if (candidates.empty()) return 0;
    int cardId;
    if (state.unlocking == 2 && static_cast<int>(candidates.size()) == kCardCount)
        cardId = 13; // the very first card bought is the king of spades
    else
        cardId = candidates[static_cast<size_t>(Utils::RandomIndex(std::vector<int>(candidates.size(), 1)))];
    PlayerPrefsMgr::SetInt(GradeKey(cardId), state.unlocking, true);
    PlayerPrefsMgr::Save();
    return cardId;
}

int DataManager::GetBuyCardFrontNeedCoin() const {
    const GradeState state = ComputeGradeState();
    if (state.unlocking > kMaxCardGrade) return 0;
    const bool second = state.unlocking == 2;
    const auto& bounds = second ? GRADE2_CARD_INDEXES : GRADE3_CARD_INDEXES;
    const auto& costs = second ? GRADE2_CARD_COSTS : GRADE3_CARD_COSTS;
    for (size_t i = 0; i < bounds.size(); ++i)
        if (bounds[i] > state.done) return costs[i];
    return 0;
}

bool DataManager::GetShopCardFacesHasNew() const {
    const int price = GetBuyCardFrontNeedCoin();
    return price != 0 && m_nCoins >= price;
}
