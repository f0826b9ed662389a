/*
 * Plays the timed sequence after a won challenge: a crown pops up, flies to its day in a calendar
 * and on to the medal bar, and a medal follows if this win earns one. OnStart posts the steps at
 * fixed delays up to EndOfCrown, which picks the ending and leads to End. The steps check for the
 * objects they need, so a missing one skips an effect while the chain goes on. The calendar draws
 * itself when its object is enabled, so ShowCalendar has to come before the steps that look up a
 * cell or the bar.
 */
#include "meta/DailyChallengeSucceedDialog.h"

#include "app/ChallengeCalendar.h"
#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "app/UIMgr.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/EventSystem.h"
#include "framework/Messages.h"
#include "framework/Utils.h"
#include "meta/DailyChallengePanel.h"
#include "meta/DailyUiHelpers.h"
#include "meta/MedalBar.h"

using namespace engine;
using ChallengeDays::ToInt;
using DailyUi::Active;

namespace {
constexpr Color kDayTextDim{63 / 255.f, 43 / 255.f, 21 / 255.f, 1};
} // namespace

// ====================================================================== calendar

void DailyChallengeDialog::OnEnable() {
    // Draws again at every activation, so the records and the date are fresh. The sequence relies
    // on this, as ShowCalendar does no more than switch the object on.
    Draw();
}

void DailyChallengeDialog::Draw() {
    m_dicDailyChallengeRecord = ChallengeDays::RecordMap();
    DataManager* data = DataManager::S();
    playinfo = Utils::Split(data ? data->challengeDateStr() : "", '-');
    const Utils::DateTime now = Utils::Now();
    int year = now.year, month = now.month;
    // The calendar shows the month of the deal played, which may not be the current one. Without a
    // date of three fields it stays at the current month.
    if (playinfo.size() == 3) {
        year = ToInt(playinfo[0]);
        month = ToInt(playinfo[1]);
    }
    m_bThisMonth = year == now.year && month == now.month;
    // ToInt gives 0 for a month that does not read, so "2024-x-3" ends up here and shows the
    // current month.
    if (month < 1 || month > 12) {
        year = now.year;
        month = now.month;
        m_bThisMonth = true;
    }
    // The cells and the bar are made on the first draw and reused by later ones, which only lay
    // the month over them again.
    if (m_listGoDayItems.empty()) {
        SceneObject* calendar = m_goCalendar.Get();
        const std::string cellTemplate = m_goDayItem.empty() ? ChallengeDays::kDayTemplate : m_goDayItem;
        for (int i = 0; calendar && i < kDayCells && Templates::Has(cellTemplate); ++i) {
            SceneObject* cell = Templates::Instantiate(cellTemplate, calendar);
            if (!cell) break;
            if (auto* rt = RectTransform::Of(cell)) {
                // Seven columns are centred on the calendar's top edge. For cells of 80 by 70,
                // cell 9 is column 2 of row 1 and lies at x = (2 - 3) * 80 = -80 and y = -(1 +
                // 0.5) * 70 = -105.
                const Vec2 size = rt->sizeDelta();
                rt->anchorMin({0.5f, 1});
                rt->anchorMax({0.5f, 1});
                rt->anchoredPosition({(static_cast<float>(i % 7) - 3.f) * size.x,
                                      -(static_cast<float>(i / 7) + 0.5f) * size.y});
            }
            cell->SetActive(true);
            m_listGoDayItems.emplace_back(cell);
        }
        UIMgr* ui = UIMgr::Current();
        if (SceneObject* frame = m_goInsideFrame.Get(); frame && ui)
            if (SceneObject* bar = ui->CreateMedalBar(frame)) {
                bar->SetLocalPosition({0, -170, 0});
                if (auto* medal = bar->GetComponent<MedalBar>()) {
                    m_goTrophyBar = Handle<MedalBar>(medal);
                    const auto* rt = RectTransform::Of(frame);
                    medal->SetData((rt ? rt->sizeDelta().x : 640.f) - 40.f, m_bThisMonth, 2);
                }
            }
    } else if (MedalBar* bar = m_goTrophyBar.Get()) {
        bar->RefreshMedalBarUI(m_bThisMonth);
    }
    if (MedalBar* bar = m_goTrophyBar.Get()) bar->RefreshMedalBarUI(m_bThisMonth);
    // Stays -1 unless the current month is shown, where it becomes today's day.
    m_nChooseDayID = -1;
    ChallengeDays::LayMonth(m_listGoDayItems, year, month, m_dicDailyChallengeRecord,
                            [&](SceneObject& cell, int day, int v) {
                                // Only the current month can have days still to come; in another
                                // month every day is interactable.
                                const bool interactable = !m_bThisMonth || day <= now.day;
                                if (m_bThisMonth && day == now.day) m_nChooseDayID = day;
                                ChallengeDays::SetDay(cell, day, v, interactable, m_spriteCrowns);
                                // Comes after SetDay, which writes the text's colour itself and
                                // would undo this one's alpha.
                                if (!m_bThisMonth)
                                    if (auto* text = DailyUi::ChildComponent<Text>(&cell, "TextDay"))
                                        text->color(interactable ? UIKit::kWhite : kDayTextDim);
                            });
    DailyUi::SetText(m_textMonth, DailyUi::MonthTitle(month));
}

SceneObject* DailyChallengeDialog::GetFlyTarget(int day) const {
    // Day 0, which ToInt gives for a field that does not read, would equal the name of a blank
    // cell. "0" is therefore ruled out, and the caller gets null.
    const std::string name = std::to_string(day);
    for (const auto& h : m_listGoDayItems)
        if (SceneObject* cell = h.Get(); cell && cell->Name() != "0" && cell->Name() == name) return cell;
    return nullptr;
}

Image* DailyChallengeDialog::GetTrophyBarCrown() const {
    MedalBar* bar = m_goTrophyBar.Get();
    return bar ? bar->GetBarCrown() : nullptr;
}

void DailyChallengeDialog::BarFillAniStart() {
    if (MedalBar* bar = m_goTrophyBar.Get()) bar->FillBarAni();
}

void DailyChallengeDialog::FlyToFillObj(SceneObject& o) {
    if (MedalBar* bar = m_goTrophyBar.Get()) bar->FlyToFill(o);
}

void DailyChallengeDialog::SetDayState(SceneObject& cell, bool wonOnItsDay) {
    if (SceneObject* crown = cell.FindChild("ImageCrown")) {
        crown->SetActive(true);
        // Sprite 1 stands for a win on the day itself and sprite 0 for a later one, the same pick
        // that SetDay makes from the record values 2 and 1. This changes the one cell without a
        // redraw and leaves the record map as it is.
        const size_t i = wonOnItsDay ? 1 : 0;
        if (auto* image = crown->GetComponent<Image>(); image && i < m_spriteCrowns.size())
            image->sprite(m_spriteCrowns[i]);
    }
    if (SceneObject* text = cell.FindChild("TextDay")) text->SetActive(false);
}

std::optional<std::vector<std::string>> DailyChallengeDialog::GetNewestRecord(int year, int month) const {
    DataManager* data = DataManager::S();
    if (!data) return std::nullopt;
    // An entry is year, month and count. The first match in list order is returned, and the fields
    // are compared as text, so a padded "05" would not match month 5.
    for (const std::string& entry : data->GetMedalList()) {
        auto parts = Utils::Split(entry, '-');
        if (parts.size() == 3 && parts[0] == std::to_string(year) && parts[1] == std::to_string(month))
            return parts;
    }
    return std::nullopt;
}

int DailyChallengeDialog::TrophyOf(std::optional<int> storedCount, int days) {
    // The stored count is taken as it was before this win. In a month of 30 days, 9 gives 1, 19
    // gives 2, 29 gives n = 30 and so 3, and 10 gives 0. If the count were raised before this is
    // called, the tenth win would arrive as 10 and earn nothing.
    int n = 1;
    if (storedCount) {
        if (*storedCount == 19) return 2;
        if (*storedCount == 9) return 1;
        n = *storedCount + 1;
    }
    return n == days ? 3 : 0;
}

int DailyChallengeDialog::GetTrophyAni() const {
    if (playinfo.size() != 3) return 0;
    const int year = ToInt(playinfo[0]), month = ToInt(playinfo[1]);
    auto entry = GetNewestRecord(year, month);
    std::optional<int> stored;
    // Unset means that the month has no entry yet, which TrophyOf counts as the first win.
    if (entry) stored = ToInt((*entry)[2]);
    return TrophyOf(stored, ChallengeCalendar::DaysInMonth(year, month));
}

// ====================================================================== sequence

bool DailyChallengeSucceedDialog::IsToday() const {
    // todayMonth and todayDay are read once in OnStart, so the answer stays the same if midnight
    // passes during the sequence. The call is only valid after they are set.
    return dailyChallengeRecord.size() == 3 && ToInt(dailyChallengeRecord[1]) == todayMonth &&
           ToInt(dailyChallengeRecord[2]) == todayDay;
}

void DailyChallengeSucceedDialog::Step(double at, void (DailyChallengeSucceedDialog::*step)()) {
    // The delay counts from the call: the steps posted in OnStart share one starting point, while
    // those posted by later steps are relative to them. The handle drops a step whose dialog is
    // gone.
    Handle<DailyChallengeSucceedDialog> self(this);
    Tweens::DelayedCall(at, [self, step] {
        if (auto* d = self.Get()) (d->*step)();
    }).SetTarget(&Owner());
}

void DailyChallengeSucceedDialog::OnStart() {
    DataManager* data = DataManager::S();
    dailyChallengeRecord = Utils::Split(data ? data->challengeDateStr() : "", '-');
    const Utils::DateTime now = Utils::Now();
    todayYear = now.year;
    todayMonth = now.month;
    todayDay = now.day;
    // Index 1 is for a win on the day itself, the same order as in SetDayState.
    if (Image* crown = m_SpriteCrown.Get(); crown && m_ImageCrown.size() == 2)
        crown->sprite(m_ImageCrown[IsToday() ? 1 : 0]);
    m_bIsCurMonth = dailyChallengeRecord.size() == 3 && ToInt(dailyChallengeRecord[1]) == todayMonth;
    if (auto* image = Owner().GetComponent<Image>()) Tweens::Fade(*image, 0.5f, 1.0).SetTarget(&Owner());
    if (SceneObject* panel = m_SpriteShowWinPanel.Get()) {
        // Grows from nothing between 0.1 and 1.1 seconds, so it has its full size before the
        // calendar opens at 1.5.
        panel->SetLocalScale({0, 0, 1});
        Tweens::Scale(*panel, 1.f, 1.0).SetDelay(0.1).SetTarget(panel);
    }
    Tweens::DelayedCall(0.1, [] { DailyUi::Effect(EffectSound::GetCrown); }).SetTarget(&Owner());
    // These times fit the tweens inside the steps. The flight to the cell takes 0.5 (1.7 to 2.2);
    // the flight to the bar waits 0.5 and takes 0.4 (2.7 to 3.1), just ahead of CrownToFillPoint
    // at 3.2. Making a tween longer means moving the steps after it.
    Step(1.5, &DailyChallengeSucceedDialog::ShowCalendar);
    Step(1.7, &DailyChallengeSucceedDialog::CrownToCalendar);
    Step(2.2, &DailyChallengeSucceedDialog::CrownToBar);
    Step(3.2, &DailyChallengeSucceedDialog::CrownToFillPoint);
    Step(3.7, &DailyChallengeSucceedDialog::StartBarFill);
    Step(4.9, &DailyChallengeSucceedDialog::EndOfCrown);
}

void DailyChallengeSucceedDialog::ShowCalendar() {
    if (DailyChallengeDialog* calendar = m_scriptChallengeDialog.Get()) calendar->Owner().SetActive(true);
}

void DailyChallengeSucceedDialog::CrownToCalendar() {
    DailyChallengeDialog* calendar = m_scriptChallengeDialog.Get();
    Image* crown = m_SpriteCrown.Get();
    if (!calendar || !crown || dailyChallengeRecord.size() != 3) return;
    SceneObject* cell = calendar->GetFlyTarget(ToInt(dailyChallengeRecord[2]));
    // Without a cell the crown skips this flight and target stays empty, so CrownToBar marks no
    // day but can still send the crown to the bar.
    if (!cell) return;
    target = Handle<SceneObject>(cell);
    SceneObject& o = crown->Owner();
    Tweens::Move(o, cell->Position(), 0.5).SetTarget(&o);
    Tweens::Scale(o, 0.1f, 0.5).SetTarget(&o);
}

void DailyChallengeSucceedDialog::CrownToBar() {
    Handle<DailyChallengeSucceedDialog> self(this);
    // Waits 0.5 like the flight posted below, so that sound and movement start together. It is
    // posted before the checks and plays even if there is no calendar.
    Tweens::DelayedCall(0.5, [] { DailyUi::Effect(EffectSound::CrownFly); }).SetTarget(&Owner());
    DailyChallengeDialog* calendar = m_scriptChallengeDialog.Get();
    if (!calendar) return;
    // The flight to the cell has just ended, so the day now gets its own crown.
    if (SceneObject* cell = target.Get()) calendar->SetDayState(*cell, IsToday());
    Image* barCrown = calendar->GetTrophyBarCrown();
    Image* crown = m_SpriteCrown.Get();
    if (!barCrown || !crown) return;
    if (SceneObject* particle = m_SpriteParticle.Get()) {
        // As a child of the crown, the particle travels with it to the bar.
        particle->SetParent(&crown->Owner(), false);
        particle->SetLocalPosition({0, 0, 0});
        particle->SetActive(true);
    }
    // The crown or the bar may go away during the half second of waiting, so handles are checked
    // again at the start of the flight. The bar crown's position is also read only then.
    Handle<Image> crownH(crown), barH(barCrown);
    Tweens::DelayedCall(0.5, [crownH, barH] {
        Image* c = crownH.Get();
        Image* b = barH.Get();
        if (!c || !b) return;
        Tweens::Move(c->Owner(), b->Owner().Position(), 0.4).SetTarget(&c->Owner());
        Tweens::Scale(c->Owner(), 0.15f, 0.4).SetTarget(&c->Owner());
    }).SetTarget(&Owner());
}

void DailyChallengeSucceedDialog::CrownToFillPoint() {
    DailyChallengeDialog* calendar = m_scriptChallengeDialog.Get();
    Image* crown = m_SpriteCrown.Get();
    if (calendar && crown && calendar->GetTrophyBarCrown()) calendar->FlyToFillObj(crown->Owner());
}

void DailyChallengeSucceedDialog::StartBarFill() {
    if (Image* crown = m_SpriteCrown.Get()) crown->Owner().SetActive(false);
    if (DailyChallengeDialog* calendar = m_scriptChallengeDialog.Get()) calendar->BarFillAniStart();
}

void DailyChallengeSucceedDialog::EndOfCrown() {
    DailyChallengeDialog* calendar = m_scriptChallengeDialog.Get();
    // 0 means no medal, and End follows 1.0 later, 5.9 seconds after the start. Otherwise the
    // medal part runs for 2.5 plus 0.4 and ends at 7.8.
    const int id = calendar ? calendar->GetTrophyAni() : 0;
    if (id > 0 && calendar)
        if (MedalBar* bar = calendar->m_goTrophyBar.Get()) bar->TrophxGetAni(id);
    if (id == 0) {
        Step(1.0, &DailyChallengeSucceedDialog::End);
        return;
    }
    DailyUi::Effect(EffectSound::GetMedal);
    // Counted as soon as the medal is known, so closing the dialog during the animation does not
    // lose it.
    if (PlayerStorageMgr* s = PlayerStorageMgr::S()) s->newMedalCount(s->newMedalCount() + 1);
    trophxType = id;
    // id runs from 1 to 3 and the list from 0, so id 2 shows entry 1. If the list is too short,
    // medal is null and the loops below pass over it.
    SceneObject* medal = static_cast<size_t>(id - 1) < m_SpriteShowTrophx.size()
                             ? m_SpriteShowTrophx[static_cast<size_t>(id - 1)].Get()
                             : nullptr;
    // The object's name serves as the key of the translated text, so renaming the object changes
    // what the player reads.
    if (medal) DailyUi::SetText(m_SprtieTrophxText, UIKit::Tr(medal->Name()));
    Handle<DailyChallengeSucceedDialog> self(this);
    Handle<SceneObject> medalH(medal);
    Tweens::DelayedCall(0.65, [self, medalH] {
        DailyChallengeSucceedDialog* d = self.Get();
        if (!d) return;
        for (SceneObject* o : {medalH.Get(), d->m_SpriteTitle.Get(),
                               d->m_SprtieTrophxText ? &d->m_SprtieTrophxText->Owner() : nullptr}) {
            if (!o) continue;
            o->SetActive(true);
            o->SetLocalScale({0, 0, 1});
            Tweens::Scale(*o, 1.f, 0.4).SetTarget(o);
        }
        if (DailyChallengeDialog* calendar = d->m_scriptChallengeDialog.Get())
            calendar->Owner().SetActive(false);
    }).SetTarget(&Owner());
    Tweens::DelayedCall(2.5, [self, medalH] {
        DailyChallengeSucceedDialog* d = self.Get();
        if (!d) return;
        Active(d->m_SpriteLight, false);
        for (SceneObject* o : {medalH.Get(), d->m_SpriteTitle.Get(),
                               d->m_SprtieTrophxText ? &d->m_SprtieTrophxText->Owner() : nullptr})
            if (o) Tweens::Scale(*o, 0.f, 0.4).SetTarget(o);
        // The same 0.4 as the shrinking above; a longer tween there would be cut off by End.
        d->Step(0.4, &DailyChallengeSucceedDialog::End);
    }).SetTarget(&Owner());
}

void DailyChallengeSucceedDialog::SendOver() {
    if (m_bOverSent) return;
    // Set before sending, so that a handler which closes the dialog cannot bring about a second
    // message through OnDestroy.
    m_bOverSent = true;
    if (auto* bus = Kestrel::EventSystem::S()) bus->Send(Kestrel::eGameMessage::ProcessDailyChallengeOver);
}

void DailyChallengeSucceedDialog::End() {
    if (m_bEnded) return;
    m_bEnded = true;
    // Sent before the dialog is closed, so OnDestroy finds the flag set and adds nothing.
    SendOver();
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(Kestrel::eUIClassName::DailyChallengeSuccessDialog);
}

void DailyChallengeSucceedDialog::OnDestroy() {
    // Gone before its end (closed by another screen): the chain still goes on, once. Not while
    // the program quits or the scene is replaced: the chain goes with it.
    if (Kestrel::MonoSingleton::isApplicationQuit || Runtime::Get().IsQuitting()) return;
    if (!UIMgr::Current()) return;
    SendOver();
}
