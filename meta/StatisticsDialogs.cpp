/*
 * Formats the stored game statistics and drives the two dialogs that show them. Records are looked
 * up in GameStatisticsStore by a key made of a prefix (today, last game or all time) and the draw
 * mode, 1 or 3, then turned into text and written into label lists by position. Each dialog wires
 * its buttons in OnOpened, fills its texts through LoadData and sends TriggerGameUpdate with
 * false; its close handler sends true. LoadData reads the store anew on each call, so it can be
 * run again whenever the records or the chosen view change.
 */
#include "meta/StatisticsDialogs.h"

#include "app/CommonDialog.h"
#include "app/DataManager.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/EventSystem.h"
#include "framework/Messages.h"
#include "meta/DailyUiHelpers.h"
#include "table/GameData.h"
#include "table/GameMgr.h"
#include "table/GameStatisticsData.h"
#include "table/GameStatisticsStore.h"

#include <algorithm>
#include <cstdint>

using namespace engine;

namespace {

std::shared_ptr<GameStatisticsData> History(int mode) {
    return GameStatisticsStore::GetHistroyGameStatisticsDataByKey(GameStatisticsData::kHistoryPrefix +
                                                                  std::to_string(mode));
}
// The prefix picks the kind of record: kTodayPrefix for the day's figures, kLastPrefix for the
// last game. Both live in the same today store, unlike the all-time records that History reads.
std::shared_ptr<GameStatisticsData> Today(const char* prefix, int mode) {
    return GameStatisticsStore::GetTodayGameStatisticsDataByKey(prefix + std::to_string(mode));
}

// The dialogs send false on opening and true on closing, so the two calls must stay paired.
// Without an event system the message is dropped.
void TriggerGameUpdate(bool run) {
    if (auto* bus = Kestrel::EventSystem::S()) bus->Send(Kestrel::eGameMessage::TriggerGameUpdate, {run});
}

// Texts and figures are matched by index alone, so a label list must be in the order of the
// figures. A shorter list simply receives the first few.
void Fill(const std::vector<Handle<Text>>& texts, const std::array<std::string, 7>& figures) {
    for (size_t i = 0; i < texts.size() && i < figures.size(); ++i)
        DailyUi::SetText(texts[i], figures[i]);
}

// The style text must contain "{0}": otherwise find returns npos and replace throws.
std::string Light(const std::string& text) {
    std::string out = DailyStatisticsDialog::kLightStyleText;
    out.replace(out.find("{0}"), 3, text);
    return out;
}

// The caption of figures summed over both draw modes.
std::string BothModes() {
    return UIKit::Tr("1 Card") + " + " + UIKit::Tr("3 Cards");
}

// Joins exactly four lines, because a column of the comparison is one multi-line text whose rows
// line up with the neighbouring columns by line number.
std::string Lines(const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
    return a + "\n" + b + "\n" + c + "\n" + d;
}

} // namespace

// ====================================================================== figures

std::string StatisticsText::WinRate(int wins, int plays) {
    // Guards the divisions below; a negative count of plays is treated like none.
    if (plays <= 0) return "-";
    // 64 bits keep wins times 100 from overflowing, which an int would do above roughly 21 million
    // wins. Negative wins count as 0.
    const int64_t w = std::max(0, wins), p = plays;
    // The fewest places that hold the quotient exactly, at most two; else two, rounded half to even.
    int scale = 2;
    // Tries 0, 1, then 2 places and stops at the first that divides evenly. 4 of 4 stops at 0
    // places, 1 of 2 at one place (10 % 2 is 0), while 2 of 3 never divides and keeps the preset
    // 2.
    for (int s = 0, ten = 1; s <= 2; ++s, ten *= 10)
        if ((w * ten) % p == 0) {
            scale = s;
            break;
        }
    int64_t units = 1; // 10^scale
    for (int s = 0; s < scale; ++s)
        units *= 10;
    // The quotient in units of 10^-scale, rounded in integers so that no floating-point error can
    // shift a tie. 1 of 8 gives n 12 with rest 4, a tie on an even n, so it stays 12; 3 of 8 gives
    // 37 with rest 4, and the odd n goes up to 38.
    int64_t n = (w * units) / p;
    const int64_t rest = (w * units) % p;
    if (rest * 2 > p || (rest * 2 == p && n % 2 == 1)) ++n;
    const int64_t shown = n * 100; // the rate in units of 10^-scale
    std::string text = std::to_string(shown / units);
    if (scale > 0) {
        // The remainder loses its leading zeros as a number, so it is padded back to scale digits.
        // For 2 of 3, n is 67 and shown is 6700: the whole part is 67, the remainder 0 becomes
        // "00", and the result is "67.00%".
        std::string fraction = std::to_string(shown % units);
        fraction.insert(0, static_cast<size_t>(scale) - fraction.size(), '0');
        text += "." + fraction;
    }
    return text + "%";
}

// The order of the seven entries is a contract with the label captions and with the figures built
// in DailyStatisticsDialog::LoadData. Dashes depend on the plays alone: a record with plays but no
// wins prints its stored values, zeros included, and a rate of "0%".
std::array<std::string, 7> StatisticsText::Figures(const GameStatisticsData& r) {
    if (r.playCount() <= 0) return {"-", "-", "-", "-", "-", "-", "-"};
    return {std::to_string(r.winCount()),
            std::to_string(r.playCount()),
            WinRate(r.winCount(), r.playCount()),
            std::to_string(r.bestScore()),
            std::to_string(r.fewestMoves()),
            DataManager::GetMinSecString(r.shorestTime()),
            DataManager::GetMinSecString(r.totalTime())};
}

// ====================================================================== today / all time

void SolitaireDailyStatisticsDialog::SetShowHistoryData() {
    // Works before or after opening: beforehand only the flag is set and OnOpened loads the right
    // records, afterwards the visible figures are replaced at once.
    m_bHistoryData = true;
    if (HasOpened()) LoadData();
}

void SolitaireDailyStatisticsDialog::OnOpened() {
    QoDialog::OnOpened();
    if (Button* b = m_buttonClose.Get()) b->onClick.Set(this, [this] { OnClickClose(); });
    if (Button* b = m_buttonClearData.Get()) b->onClick.Set(this, [this] { OnClickClear(); });
    LoadData();
    TriggerGameUpdate(false);
}

void SolitaireDailyStatisticsDialog::LoadData() {
    std::shared_ptr<GameStatisticsData> one, three;
    if (m_bHistoryData) {
        one = History(1);
        three = History(3);
        DailyUi::SetText(m_textTitle, UIKit::Tr("Statistics"));
    } else {
        one = Today(GameStatisticsData::kTodayPrefix, 1);
        three = Today(GameStatisticsData::kTodayPrefix, 3);
        DailyUi::SetText(m_textTitle, UIKit::Tr("Todays Statistics"));
    }
    // The hint belongs to today's view and the reset button to the all-time view, so exactly one
    // of them is meant to be visible.
    DailyUi::Active(m_goTodayHint, !m_bHistoryData);
    DailyUi::ActiveOf(m_buttonClearData, m_bHistoryData);
    // Showing a record counts as having seen it, so its new-record mark is cleared. The list
    // copies the pointers, not the records, so the change reaches the records themselves.
    for (auto& record : {one, three})
        if (record->haveNewRecord()) record->haveNewRecord(false);
    Fill(m_textTodayOneCardDatas, StatisticsText::Figures(*one));
    Fill(m_textTodayThreeCardsDatas, StatisticsText::Figures(*three));
}

void SolitaireDailyStatisticsDialog::OnClickClear() {
    DailyUi::Sound(BasicSound::Tap);
    UIMgr* ui = UIMgr::Current();
    if (!ui) return;
    // The confirmation can outlive this dialog, so its callback holds a handle instead of this.
    // The reset is carried out either way; only the reload is skipped when the dialog is gone.
    Handle<SolitaireDailyStatisticsDialog> self(this);
    ui->OpenUIDialog(Kestrel::eUIClassName::CommonDialog, [self](SceneObject* o) {
        auto* dialog = o ? o->GetComponent<CommonDialog>() : nullptr;
        if (!dialog) return;
        dialog->SetData(
            "Are you sure you want to reset your statistics?",
            [self] {
                GameStatisticsStore::EarseAllHistroyGameStatisticsData();
                if (auto* d = self.Get()) d->LoadData();
            },
            0, true, false, std::nullopt);
    });
}

void SolitaireDailyStatisticsDialog::OnClickClose() {
    DailyUi::Sound(BasicSound::CloseDialog);
    if (UIMgr* ui = UIMgr::Current())
        ui->CloseUIDialog(Kestrel::eUIClassName::SolitaireDailyStatisticsDialog);
    TriggerGameUpdate(true);
}

// ====================================================================== in game

std::string DailyStatisticsDialog::GetFormatString(Column column, int value, int comparand, RecordType type,
                                                   CompareType compare) {
    // Here -1 means that there is nothing to compare with, whereas a comparand of 0 is a real
    // value. For Percent the comparand is the number of plays that value is divided by.
    const bool none = comparand == -1;
    if (type == RecordType::Percent) {
        if (none) return "";
        if (comparand == 0) return "-";
        if (value == 0) return "0%";
        if (value == comparand) return "100%";
        return StatisticsText::WinRate(value, comparand);
    }
    // A zero in a compared cell, or anywhere in the Best column, means nothing was recorded. An
    // uncompared zero in the Last column is a true count, so no wins today prints "0".
    if (value == 0 && (column == Column::Best || !none)) return "-";
    std::string text = std::to_string(value);
    if (type == RecordType::TimeMinute) text = DataManager::GetMinSecString(value);
    if (type == RecordType::TimeHour) text = DataManager::GetHourSecString(value);
    // The better value is lit, and a tie lights both columns. With ELT, 120 moves in the last game
    // against a best of 110 stays plain, while the best of 110 against 120 is lit. A comparand of
    // 0 would look like an unbeatable minimum, so in the Last column it is taken as no best yet
    // and the value is lit.
    const bool plain =
        none || (compare == CompareType::EGT && value < comparand) ||
        (compare == CompareType::ELT && comparand < value && !(comparand == 0 && column == Column::Last));
    return plain ? text : Light(text);
}

void DailyStatisticsDialog::OnOpened() {
    QoDialog::OnOpened();
    GameMgr* mgr = GameMgr::S();
    m_pGameData = mgr ? mgr->GetGameData() : nullptr;
    if (!m_pGameData) return;
    if (Button* b = m_closeButton.Get()) b->onClick.Set(this, [this] { OnClickClose(); });
    // The first page compares within the deal's draw mode; the second sums both modes, and says so.
    const std::string sub = UIKit::Tr(m_pGameData->GameDifficulty() == 3 ? "3 Cards" : "1 Card");
    for (size_t i = 0; i < m_textSubTitles.size(); ++i)
        DailyUi::SetText(m_textSubTitles[i], i == 1 ? BothModes() : sub);
    for (size_t i = 0; i < m_listReviewModeToggles.size(); ++i)
        if (Toggle* t = m_listReviewModeToggles[i].Get()) {
            // The current tab is switched on before its handler is attached, so on a first opening
            // this does not run OnToggle as if the player had pressed it.
            if (static_cast<int>(i) == m_nReviewModeIndex) t->isOn(true);
            t->onValueChanged.Set(this, [this](bool on) {
                if (on) OnToggle();
            });
        }
    LoadData();
    TriggerGameUpdate(false);
}

void DailyStatisticsDialog::LoadData() {
    if (!m_pGameData) return;
    auto one = Today(GameStatisticsData::kTodayPrefix, 1);
    auto three = Today(GameStatisticsData::kTodayPrefix, 3);
    const int plays = one->playCount() + three->playCount();
    // With no plays today the texts of the second page are left as they are, which on a newly
    // built dialog is the "-" of each row.
    if (plays > 0) {
        // Zero stands for no value here, so it must not win the minimum: lower(0, 95) gives 95,
        // and lower(120, 95) gives 95 too.
        auto lower = [](int a, int b) { return a == 0 ? b : b == 0 ? a : std::min(a, b); };
        const int wins = one->winCount() + three->winCount();
        const std::array<std::string, 7> figures = {
            std::to_string(wins),
            std::to_string(plays),
            StatisticsText::WinRate(wins, plays),
            std::to_string(std::max(one->bestScore(), three->bestScore())),
            std::to_string(lower(one->fewestMoves(), three->fewestMoves())),
            DataManager::GetMinSecString(lower(one->shorestTime(), three->shorestTime())),
            DataManager::GetMinSecString(one->totalTime() + three->totalTime())};
        Fill(m_textTodayDatas, figures);
    }
    // Any difficulty other than 3 is read as the one-card mode, matching the subtitle chosen in
    // OnOpened.
    const int mode = m_pGameData->GameDifficulty() == 3 ? 3 : 1;
    auto L = Today(GameStatisticsData::kLastPrefix, mode);
    auto T = Today(GameStatisticsData::kTodayPrefix, mode);
    using R = RecordType;
    using C = CompareType;
    const Column last = Column::Last, best = Column::Best;
    // The second page is already filled by now, so a short list of info texts only leaves out the
    // comparison page.
    if (m_infoTexts.size() < 5) return;
    // The leading line break leaves the first row empty, level with the headings "Last" and "Best"
    // of the next two columns.
    DailyUi::SetText(m_infoTexts[0],
                     "\n" + UIKit::Tr("Score") + "\n" + UIKit::Tr("Move") + "\n" + UIKit::Tr("Time"));
    // This column passes the last game as value and today's best as comparand; the next one swaps
    // them, so each cell is judged against its counterpart. A higher score wins (EGT), fewer moves
    // and less time win (ELT).
    DailyUi::SetText(m_infoTexts[1],
                     Lines(UIKit::Tr(bInGame ? "Last" : "Current"),
                           GetFormatString(last, L->bestScore(), T->bestScore(), R::Number, C::EGT),
                           GetFormatString(last, L->fewestMoves(), T->fewestMoves(), R::Number, C::ELT),
                           GetFormatString(last, L->shorestTime(), T->shorestTime(), R::TimeMinute, C::ELT)));
    DailyUi::SetText(m_infoTexts[2],
                     Lines(UIKit::Tr("Best"),
                           GetFormatString(best, T->bestScore(), L->bestScore(), R::Number, C::EGT),
                           GetFormatString(best, T->fewestMoves(), L->fewestMoves(), R::Number, C::ELT),
                           GetFormatString(best, T->shorestTime(), L->shorestTime(), R::TimeMinute, C::ELT)));
    DailyUi::SetText(m_infoTexts[3], Lines(UIKit::Tr("Games Won"), UIKit::Tr("Games Completed"),
                                           UIKit::Tr("Win Rate"), UIKit::Tr("Total Time")));
    // The totals pass -1 because they have no counterpart and must never be lit; the win rate
    // instead passes the plays as its divisor.
    DailyUi::SetText(m_infoTexts[4], Lines(GetFormatString(last, T->winCount(), -1, R::Number),
                                           GetFormatString(last, T->playCount(), -1, R::Number),
                                           GetFormatString(last, T->winCount(), T->playCount(), R::Percent),
                                           GetFormatString(last, T->totalTime(), -1, R::TimeHour)));
}

// Runs when a tab turns on and finds the page by scanning the toggles, whose index is also the
// page index. If no toggle is on, or the page is already showing, nothing happens and no sound is
// played.
void DailyStatisticsDialog::OnToggle() {
    int page = -1;
    for (size_t i = 0; i < m_listReviewModeToggles.size(); ++i)
        if (Toggle* t = m_listReviewModeToggles[i].Get(); t && t->isOn()) page = static_cast<int>(i);
    if (page < 0 || page == m_nReviewModeIndex) return;
    DailyUi::Sound(BasicSound::Tap);
    if (static_cast<size_t>(m_nReviewModeIndex) < m_goShowModes.size())
        DailyUi::Active(m_goShowModes[static_cast<size_t>(m_nReviewModeIndex)], false);
    if (static_cast<size_t>(page) < m_goShowModes.size())
        DailyUi::Active(m_goShowModes[static_cast<size_t>(page)], true);
    // Updated last, because the old index is still needed above to hide the page being left.
    m_nReviewModeIndex = page;
}

void DailyStatisticsDialog::OnClickClose() {
    DailyUi::Sound(BasicSound::CloseDialog);
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(Kestrel::eUIClassName::DailyStatisticsDialog);
    TriggerGameUpdate(true);
}
