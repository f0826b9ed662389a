/*
 * Builds a month calendar of challenge days, lets the player pick one and starts its deal; it also
 * slides in a banner with the date being played. OnStart loads the won records and posts a timer
 * that adds the week rows one by one. The last tick wires the buttons and calls SelectNext, which
 * asks for the next date and hands over to DrawCalendar. A click on a day changes m_nChooseDayID,
 * which OnClickPlay turns into a deal line and a date string in DataManager. That stored date is
 * what a returning panel and the banner read back.
 */
#include "meta/DailyChallengePanel.h"

#include "app/ChallengeCalendar.h"
#include "app/DataManager.h"
#include "app/UIMgr.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/EventSystem.h"
#include "framework/Messages.h"
#include "framework/Timer.h"
#include "framework/Utils.h"
#include "meta/DailyUiHelpers.h"
#include "meta/MedalBar.h"
#include "table/DealChoice.h"
#include "table/GameMgr.h"
#include "table/PointDownCover.h"

using namespace engine;
using ChallengeDays::ToInt;
using DailyUi::SetText;

namespace {

void SetChildActive(SceneObject& cell, const char* name, bool on) {
    if (SceneObject* child = cell.FindChild(name)) child->SetActive(on);
}

} // namespace

// ====================================================================== day cells

std::map<std::string, int> ChallengeDays::RecordMap() {
    std::map<std::string, int> map;
    DataManager* data = DataManager::S();
    if (!data) return map;
    for (const std::string& record : data->GetDailyChallengeDataList()) {
        auto parts = Utils::Split(record, '-');
        // "5-3-1" gives map["5-3"] = 2, and a last field other than "1" gives 1. Entries without
        // exactly three fields are dropped, and a later entry for the same day replaces an earlier
        // one. The numbers must be unpadded, since the lookups build their key with
        // std::to_string.
        if (parts.size() == 3) map[parts[0] + "-" + parts[1]] = parts[2] == "1" ? 2 : 1;
    }
    return map;
}

// The cell stays active and keeps its place in the grid. The image and button switched off here
// are set again by SetDay, because the same cells are reused for the next month drawn.
void ChallengeDays::SetBlank(SceneObject& cell) {
    SetChildActive(cell, "TextDay", false);
    SetChildActive(cell, "ImageCrown", false);
    SetChildActive(cell, "ImageSelected", false);
    if (auto* image = cell.GetComponent<Image>()) image->SetEnabled(false);
    if (auto* button = cell.GetComponent<Button>()) button->interactable(false);
    // No day is 0, so a search for a day by cell name cannot hit a blank cell.
    cell.SetName("0");
}

void ChallengeDays::SetDay(SceneObject& cell, int day, int recordValue, bool interactable,
                           const std::vector<SpritePtr>& crowns) {
    // The name is also data: OnClickDay reads the day back from it, and the success calendar finds
    // its cell by it.
    cell.SetName(std::to_string(day));
    if (auto* text = DailyUi::ChildComponent<Text>(&cell, "TextDay")) {
        text->text(std::to_string(day));
        // a day not to be played (after today) reads faded, as its cell
        Color c = text->color();
        c.a = interactable ? 1.f : 0.4f;
        text->color(c);
    }
    // Value 1 takes crowns[0] and value 2 takes crowns[1]. A value past the end of the list falls
    // back to the plain day number, so with an empty list the day shows as text.
    const bool crowned = recordValue > 0 && static_cast<size_t>(recordValue) <= crowns.size();
    SetChildActive(cell, "TextDay", !crowned);
    SetChildActive(cell, "ImageCrown", crowned);
    if (crowned)
        if (auto* crown = DailyUi::ChildComponent<Image>(&cell, "ImageCrown"))
            crown->sprite(crowns[static_cast<size_t>(recordValue - 1)]);
    if (auto* image = cell.GetComponent<Image>()) image->SetEnabled(true);
    if (auto* button = cell.GetComponent<Button>()) button->interactable(interactable);
}

int ChallengeDays::ChallengeLine(int month, int day, int lineCount) {
    return DealChoice::ChallengeID(month, day, lineCount);
}

int ChallengeDays::ToInt(const std::string& text, int fallback) {
    // std::stoi throws on text without a leading number and on a number too large for int; both
    // end in the fallback. Trailing characters are ignored, so "12x" reads as 12.
    try {
        return std::stoi(text);
    } catch (...) {
        return fallback;
    }
}

void ChallengeDays::LayMonth(const std::vector<Handle<SceneObject>>& cells, int year, int month,
                             const std::map<std::string, int>& records,
                             const std::function<void(SceneObject&, int, int)>& fill) {
    const int first = ChallengeCalendar::FirstWeekday(year, month);
    const int days = ChallengeCalendar::DaysInMonth(year, month);
    for (size_t f = 0; f < cells.size(); ++f) {
        SceneObject* cell = cells[f].Get();
        // A cell that is gone still uses up its index, so the days after it keep their columns.
        if (!cell) continue;
        const int i = static_cast<int>(f);
        // With first = 3 and 30 days, cells 0 to 2 are blank, cell 3 is day 1, cell 32 is day 30,
        // and the cells from 33 on are blank again.
        if (i < first || i >= first + days) {
            SetBlank(*cell);
            continue;
        }
        const int day = i - first + 1;
        auto it = records.find(std::to_string(month) + "-" + std::to_string(day));
        fill(*cell, day, it == records.end() ? 0 : it->second);
    }
}

// ====================================================================== panel

std::pair<int, int> DailyChallengePanel::ShownMonth() const {
    // The clock is read on each call and not kept from OnStart. The result depends on
    // m_bThisMonth, so that has to be set first.
    const Utils::DateTime now = Utils::Now();
    return m_bThisMonth ? std::pair{now.year, now.month}
                        : ChallengeCalendar::PreviousMonth(now.year, now.month);
}

void DailyChallengePanel::OnStart() {
    m_dicDailyChallengeRecord = ChallengeDays::RecordMap();
    DataManager* data = DataManager::S();
    // backFromGame must be set before OnStart runs. A returning player sees the month of the deal
    // just played: "2024-5-3" opens this month if it is May 2024 now, and the previous month
    // otherwise.
    if (!backFromGame) {
        m_bThisMonth = true;
    } else {
        const Utils::DateTime now = Utils::Now();
        auto parts = Utils::Split(data ? data->challengeDateStr() : "", '-');
        m_bThisMonth = parts.size() == 3 && ToInt(parts[0]) == now.year && ToInt(parts[1]) == now.month;
    }
    UIMgr* ui = UIMgr::Current();
    if (SceneObject* frame = m_goInsideFrame.Get(); frame && ui) {
        if (SceneObject* bar = ui->CreateMedalBar(frame)) {
            bar->SetLocalPosition({0, -80, 0});
            if (auto* medal = bar->GetComponent<MedalBar>()) {
                m_goMedalBar = Handle<MedalBar>(medal);
                // The bar is 40 narrower than the frame, or 600 wide (640 - 40) when the frame has
                // no RectTransform.
                const auto* rt = RectTransform::Of(frame);
                medal->SetData((rt ? rt->sizeDelta().x : 640.f) - 40.f, m_bThisMonth, 0);
            }
        }
    }
    // Play stays hidden until CreateWeekRow has reached its last tick; before that it has no click
    // handler and no chosen day.
    DailyUi::ActiveOf(m_buttonPlay, false);
    // The timer callback holds a handle instead of this, so a tick that comes after the panel is
    // gone does nothing.
    Handle<DailyChallengePanel> self(this);
    if (Kestrel::Timer* timer = Kestrel::Timer::S())
        m_nTimerID = timer->Post2Scale(
            [self](int tick) {
                if (auto* p = self.Get()) p->CreateWeekRow(tick);
            },
            0.03, kWeekRows);
    if (data && data->NeedShowFunctionExtraGuide(ConstData::eFunctionExtraGuideID::CloseDailyChallengePanel))
        if (PointDownCover* cover = m_scriptPointDownCover.Get())
            cover->SetTimeOutAction(
                [] { Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::ShowClosePanelHintFinger); });
}

// Adds one row per timer tick, which spreads the work out. The rows stay inactive until the last
// tick shows them together.
void DailyChallengePanel::CreateWeekRow(int tick) {
    SceneObject* calendar = m_goCalendar.Get();
    if (calendar && Templates::Has(m_goOneWeekItem)) {
        if (SceneObject* row = Templates::Instantiate(m_goOneWeekItem, calendar)) {
            row->SetActive(false);
            // Rows stack downwards with an offset of half a row: at height 100 the first lies at
            // -50 and the second at -150. The size of the list is the new row's index, so this has
            // to come before emplace_back.
            if (auto* rt = RectTransform::Of(row))
                rt->anchoredPosition(
                    {0, -(static_cast<float>(m_listCreatedItems.size()) + 0.5f) * rt->sizeDelta().y});
            m_listCreatedItems.emplace_back(row);
            // Children are taken in order, row after row, so a position in m_listGoDayItems is the
            // cell index that LayMonth counts with. Another order of cells in the template would
            // move the days.
            for (SceneObject* cell : row->Children()) {
                m_listGoDayItems.emplace_back(cell);
                if (auto* button = cell->GetComponent<Button>()) {
                    Handle<SceneObject> h(cell);
                    button->onClick.Set(this, [this, h] {
                        if (SceneObject* c = h.Get()) OnClickDay(*c);
                    });
                }
            }
        }
    }
    // A row that could not be created is just skipped; the last tick still gets here and finishes
    // the panel.
    if (tick < kWeekRows) return;
    // Marks the timer as done, so that OnDestroy does not cancel an id that has run out.
    m_nTimerID = -1;
    for (auto& row : m_listCreatedItems)
        DailyUi::Active(row, true);
    if (Button* b = m_buttonLeft.Get())
        b->onClick.Set(this, [this] {
            DailyUi::Sound(BasicSound::Tap);
            // SelectNext fetches the date that DrawCalendar marks, so it goes first.
            SelectNext(false);
            DrawCalendar(false);
        });
    if (Button* b = m_buttonRight.Get())
        b->onClick.Set(this, [this] {
            DailyUi::Sound(BasicSound::Tap);
            // SelectNext(true) may draw the previous month if the next date lies there. The second
            // draw forces this month, and today is marked in that case.
            SelectNext(true);
            DrawCalendar(true);
        });
    if (Button* b = m_buttonPlay.Get()) b->onClick.Set(this, [this] { OnClickPlay(); });
    DailyUi::ActiveOf(m_buttonPlay, true);
    // Unlike the arrow buttons, the opening draw leaves the final choice of month to SelectNext.
    SelectNext(m_bThisMonth);
}

void DailyChallengePanel::SelectNext(bool thisMonth) {
    DataManager* data = DataManager::S();
    const std::string next = data ? data->GetNextDailyChallengeDay(thisMonth) : "";
    // An empty answer leaves the optional unset, which DrawCalendar takes as having no date to
    // suggest.
    m_strNextChallengeDate.reset();
    if (!next.empty()) m_strNextChallengeDate = Utils::Split(next, '-');
    const Utils::DateTime now = Utils::Now();
    const bool nextInThisMonth = m_strNextChallengeDate && m_strNextChallengeDate->size() == 3 &&
                                 ToInt((*m_strNextChallengeDate)[1]) == now.month &&
                                 ToInt((*m_strNextChallengeDate)[0]) == now.year;
    // The previous month is drawn even if this one was asked for, when the next date lies outside
    // it: in May 2024 a next date of "2024-4-28" opens April with the 28th marked. Without a next
    // date the request stands.
    DrawCalendar(thisMonth && (!m_strNextChallengeDate || nextInThisMonth));
}

void DailyChallengePanel::SetDateText(int month, int day) {
    SetText(m_textDate, DailyUi::MonthTitle(month) + " " + std::to_string(day));
}

void DailyChallengePanel::DrawCalendar(bool thisMonth) {
    // Play goes off first and comes back when the loop below picks a day or the player clicks one.
    if (Button* play = m_buttonPlay.Get()) play->interactable(false);
    SetText(m_textDate, "");
    // Has to be set before ShownMonth is called below, which reads it.
    m_bThisMonth = thisMonth;
    if (MedalBar* bar = m_goMedalBar.Get()) bar->RefreshMedalBarUI(thisMonth);
    if (SceneObject* old = m_goPreviewChooseItem.Get()) SetChildActive(*old, "ImageSelected", false);
    m_goPreviewChooseItem.Reset();

    const Utils::DateTime now = Utils::Now();
    const auto [shownYear, shownMonth] = ShownMonth();
    const int year = shownYear, month = shownMonth; // plain names, so that the lambda can capture them
    const bool nextHere = m_strNextChallengeDate && m_strNextChallengeDate->size() == 3 &&
                          ToInt((*m_strNextChallengeDate)[1]) == month;
    const bool nextElsewhere = !m_strNextChallengeDate || !nextHere;
    bool selected = false;
    ChallengeDays::LayMonth(
        m_listGoDayItems, year, month, m_dicDailyChallengeRecord, [&](SceneObject& cell, int day, int value) {
            ChallengeDays::SetDay(cell, day, value, !(thisMonth && day > now.day), m_spriteCrowns);
            // SetDay leaves this marker alone and the cells serve both months, so it is cleared
            // here on each day.
            SetChildActive(cell, "ImageSelected", false);
            // The marked day is the next date's if it falls in the shown month, otherwise today if
            // this month is shown. In the previous month without a next date nothing is picked and
            // Play stays off.
            const bool pick = (nextHere && ToInt((*m_strNextChallengeDate)[2]) == day) ||
                              (thisMonth && day == now.day && nextElsewhere);
            if (!pick || selected) return;
            selected = true;
            m_nChooseDayID = day;
            if (Button* play = m_buttonPlay.Get()) play->interactable(true);
            SetChildActive(cell, "ImageSelected", true);
            m_goPreviewChooseItem = Handle<SceneObject>(&cell);
            SetDateText(month, day);
        });
    RefreshPlayButton(month, m_nChooseDayID);
    SetText(m_textMonth, DailyUi::MonthTitle(month));
    // One arrow shows at a time, so the player can only switch between this month and the previous
    // one.
    DailyUi::ActiveOf(m_buttonLeft, thisMonth);
    DailyUi::ActiveOf(m_buttonRight, !thisMonth);
}

void DailyChallengePanel::RefreshPlayButton(int month, int day) {
    // The key has the same unpadded form as in RecordMap. A day without a record gives 0 and
    // "Play"; 1 and 2 both give "Replay" and differ only in the crown sprite.
    auto it = m_dicDailyChallengeRecord.find(std::to_string(month) + "-" + std::to_string(day));
    const int v = it == m_dicDailyChallengeRecord.end() ? 0 : it->second;
    if (Button* play = m_buttonPlay.Get()) {
        if (auto* image = play->Owner().GetComponent<Image>(); image && m_buttonPlayerBG.size() == 2)
            image->sprite(m_buttonPlayerBG[v != 0 ? 1 : 0]);
        if (Text* label = DailyUi::ChildComponent<Text>(&play->Owner(), "Text"))
            label->text(UIKit::Tr(v != 0 ? "Replay" : "Play"));
    }
    if (Image* crown = m_imageCrown.Get(); crown && static_cast<size_t>(v) < m_spriteCalendarCrowns.size())
        crown->sprite(m_spriteCalendarCrowns[static_cast<size_t>(v)]);
}

void DailyChallengePanel::OnClickDay(SceneObject& cell) {
    auto* button = cell.GetComponent<Button>();
    // Blank cells, days after today and the day already chosen ignore the click.
    if (!button || !button->interactable() || m_goPreviewChooseItem.Get() == &cell) return;
    if (SceneObject* old = m_goPreviewChooseItem.Get()) SetChildActive(*old, "ImageSelected", false);
    m_goPreviewChooseItem = Handle<SceneObject>(&cell);
    // With -1 as the fallback, OnClickPlay ignores a cell whose name is not a number.
    m_nChooseDayID = ToInt(cell.Name(), -1);
    if (Button* play = m_buttonPlay.Get()) play->interactable(true);
    SetChildActive(cell, "ImageSelected", true);
    const int month = ShownMonth().second;
    SetDateText(month, m_nChooseDayID);
    RefreshPlayButton(month, m_nChooseDayID);
}

void DailyChallengePanel::OnClickPlay() {
    DailyUi::Sound(BasicSound::Tap);
    if (m_nChooseDayID < 1) return;
    const int lineCount = DealChoice().ChallengeLineCount();
    const auto [year, month] = ShownMonth();
    const int day = m_nChooseDayID;
    DataManager* data = DataManager::S();
    // Test mode adds the day's record directly, without starting a deal.
    if (data && m_bTestMode) {
        data->AddDailyChallengeData(year, std::to_string(month) + "-" + std::to_string(day));
    } else if (data) {
        const int line = ChallengeDays::ChallengeLine(month, day, lineCount);
        if (line < 0) engine::Log::Error("challenge", "the deal lines of \"challenge\" are missing");
        // The line and the date are stored before StartGame, so that they are in place when the
        // game starts. Readers split the date at '-' and go by position, so the order year, month,
        // day must stay.
        data->challengeID(line);
        data->challengeDateStr(std::to_string(year) + "-" + std::to_string(month) + "-" +
                               std::to_string(day));
        if (GameMgr* mgr = GameMgr::S()) mgr->StartGame(eGameDealType::Challenge);
    }
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIPanel(Kestrel::eUIClassName::DailyChallengePanel);
}

void DailyChallengePanel::OnDestroy() {
    if (Kestrel::MonoSingleton::isApplicationQuit) return;
    // The id is still set only if the panel goes away before its last row was due.
    if (m_nTimerID != -1)
        if (Kestrel::Timer* timer = Kestrel::Timer::S()) timer->Cancel(m_nTimerID);
    m_nTimerID = -1;
    for (auto& row : m_listCreatedItems)
        if (SceneObject* o = row.Get()) SceneObject::Destroy(o);
    // The day cells are children of the rows and go with them, so their handles are simply
    // dropped.
    m_listCreatedItems.clear();
    m_listGoDayItems.clear();
    if (MedalBar* bar = m_goMedalBar.Get()) SceneObject::Destroy(&bar->Owner());
    m_dicDailyChallengeRecord.clear();
}

// ====================================================================== date banner

std::string DailyChallengeDateDialog::BannerText(const std::string& challengeDate) {
    auto parts = Utils::Split(challengeDate, '-');
    std::string date;
    if (parts.size() == 3) date = " " + parts[0] + "/" + parts[1] + "/" + parts[2];
    return "#icon#     " + UIKit::Tr("Playing Daily Challenge") + date;
}

void DailyChallengeDateDialog::OnStart() {
    // The layout position is the resting place and must be read before the banner is moved below
    // it. With y = 100 and m_moveY = 400 the banner starts at -300.
    m_targetPos = Owner().LocalPosition();
    DataManager* data = DataManager::S();
    SetText(m_textPic, BannerText(data ? data->challengeDateStr() : ""));
    SceneObject& o = Owner();
    o.SetLocalPosition({m_targetPos.x, m_targetPos.y - m_moveY, m_targetPos.z});
    Handle<DailyChallengeDateDialog> self(this);
    // Up in 0.3 seconds, a hold of 3, down in 0.3, then Close. Each stage starts the next and has
    // the owner as its target, so KillTarget in ForceClose reaches whichever stage is pending.
    Tweens::LocalMove(o, m_targetPos, 0.3).SetId("DailyChallengeDate").SetTarget(&o).OnComplete([self] {
        DailyChallengeDateDialog* d = self.Get();
        if (!d) return;
        Tweens::DelayedCall(
            3.0,
            [self] {
                DailyChallengeDateDialog* dd = self.Get();
                if (!dd || dd->m_bPlayerRemoveAction) return;
                SceneObject& oo = dd->Owner();
                const Vec3 down{dd->m_targetPos.x, dd->m_targetPos.y - dd->m_moveY, dd->m_targetPos.z};
                Tweens::LocalMove(oo, down, 0.3)
                    .SetId("DailyChallengeDate")
                    .SetTarget(&oo)
                    .OnComplete([self] {
                        if (auto* d3 = self.Get()) d3->Close();
                    });
            })
            .SetId("DailyChallengeDate")
            .SetTarget(&d->Owner());
    });
}

void DailyChallengeDateDialog::ForceClose() {
    if (m_bPlayerRemoveAction) return;
    m_bPlayerRemoveAction = true;
    SceneObject& o = Owner();
    // Must come before the new move, which has the same target and would be killed with the rest.
    // The slide out starts from wherever the banner is at that moment.
    Tweens::KillTarget(o);
    Handle<DailyChallengeDateDialog> self(this);
    const Vec3 down{m_targetPos.x, m_targetPos.y - m_moveY, m_targetPos.z};
    Tweens::LocalMove(o, down, 0.3).SetTarget(&o).OnComplete([self] {
        if (auto* d = self.Get()) d->Close();
    });
}

void DailyChallengeDateDialog::Close() {
    // The timed way out and ForceClose both end here; the flag lets one of them through to UIMgr.
    if (m_bClosed) return;
    m_bClosed = true;
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(Kestrel::eUIClassName::DailyChallengeDateDialog);
}
