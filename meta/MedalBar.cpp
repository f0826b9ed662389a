/*
 * Shows the month's medal progress as a bar and opens a room where earlier months can be browsed.
 * Both read crown counts from DataManager and share the steps at 10, 20 and the full month. The
 * bar picks its month in RefreshMedalBarUI, and its animations rely on the year, month and day
 * count stored there. The room finds its earliest month on creation, then ShowYear lays out the
 * month cells and a tapped cell drives the detail panel. A stored count of new medals links the
 * two: the bar shows it as a badge and the room resets it.
 */
#include "meta/MedalBar.h"

#include "app/ChallengeCalendar.h"
#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "app/ResMgr.h"
#include "app/UIMgr.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/Utils.h"
#include "meta/DailyUiHelpers.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using DailyUi::Active;
using DailyUi::SetText;

namespace {

// Returns year and month together, since the month before the current one may belong to another
// year.
std::pair<int, int> ShownMonth(bool isCurMonth) {
    const Utils::DateTime now = Utils::Now();
    return isCurMonth ? std::pair{now.year, now.month}
                      : ChallengeCalendar::PreviousMonth(now.year, now.month);
}

int NewMedalCount() {
    PlayerStorageMgr* s = PlayerStorageMgr::S();
    return s ? s->newMedalCount() : 0;
}

// Index runs from 0 to 3, as returned by Medals::Level. Loaded art is used when there is some;
// only a null reference falls back to tinting the image already in place.
void SetMedalSprite(Image* image, int index) {
    if (!image) return;
    ResMgr* res = ResMgr::S();
    ArtRef art = res ? res->GetMedalSmallSprite(index) : ArtRef{};
    if (!art.IsNull())
        if (SpritePtr sprite = art.MakeSprite()) image->sprite(sprite);
    // The built-in medals: grey, bronze, silver, gold.
    static const Color tints[] = {
        {0.6f, 0.6f, 0.6f, 1}, {0.8f, 0.5f, 0.25f, 1}, {0.8f, 0.82f, 0.86f, 1}, {1, 0.8f, 0.2f, 1}};
    if (art.IsNull()) image->color(tints[std::clamp(index, 0, 3)]);
}

std::string Format(std::string text, const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string key = "{" + std::to_string(i) + "}";
        // The search goes on behind the inserted text, so an argument that contains its own key is
        // not expanded again and the loop ends.
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + args[i].size()))
            text.replace(at, key.size(), args[i]);
    }
    return text;
}

} // namespace

int Medals::Level(int crowns, int days) {
    // The full month is tested first, because its count also passes the test for 20. In a 31-day
    // month, 31 crowns give 3 but 30 give only 2.
    if (crowns == days) return 3;
    if (crowns >= 20) return 2;
    if (crowns >= 10) return 1;
    return 0;
}

// Each medal takes about a third of the bar, whatever number of crowns it needs. 5 crowns give
// 0.165, 15 give 0.495, and 25 in a 30-day month give 5 / 10 * 0.34 + 0.66 = 0.83.
float Medals::BarValue(int n, int days) {
    if (n <= 10) return static_cast<float>(n) / 10.f * 0.33f;
    if (n <= 20) return static_cast<float>(n - 10) / 10.f * 0.33f + 0.33f;
    // Keeps the division below from getting a zero or negative divisor.
    if (days <= 20) return 1.f;
    return std::min(1.f, static_cast<float>(n - 20) / static_cast<float>(days - 20) * 0.34f + 0.66f);
}

// ====================================================================== bar

void MedalBar::OnStart() {
    if (Button* b = m_buttonShowMedalDialog.Get())
        b->onClick.Set(this, [this] {
            if (!m_bCanOpenRoom) return;
            DailyUi::Sound(BasicSound::Tap);
            // Hides the badge at once; the stored count behind it is reset when the room is
            // created.
            DailyUi::ActiveOf(m_SpriteRedIcon, false);
            if (UIMgr* ui = UIMgr::Current()) ui->OpenUIDialog(Kestrel::eUIClassName::MedalRoomDailog);
        });
}

void MedalBar::SetData(float width, bool isCurMonth, int nType) {
    barWidth = width;
    m_bIsCurMonth = isCurMonth;
    // Types 1 and 2 show the bar without access to the room. The click handler tests the same flag
    // again.
    m_bCanOpenRoom = nType != 1 && nType != 2;
    if (Button* b = m_buttonShowMedalDialog.Get()) b->interactable(m_bCanOpenRoom);
    if (nType == 1) RefreshMedalBarUI(true);
    // Scales the whole bar evenly to the wanted width: a layout 720 wide asked for 360 gets 0.5. A
    // width of zero is left unscaled, as it can't be divided by.
    if (auto* rt = RectTransform::Of(&Owner()); rt && rt->sizeDelta().x > 0) {
        const float s = width / rt->sizeDelta().x;
        Owner().SetLocalScale({s, s, 1});
    }
    RefreshMedalBarUI(isCurMonth);
}

// Must run before FlyToFill and FillBarAni, which use the month and day count set here. The month
// also has to be chosen before GetThisMonthRecord is called below.
void MedalBar::RefreshMedalBarUI(bool isCurMonth) {
    m_bIsCurMonth = isCurMonth;
    std::tie(playYear, playMonth) = ShownMonth(isCurMonth);
    dayCountInMonth = ChallengeCalendar::DaysInMonth(playYear, playMonth);
    const int badge = NewMedalCount();
    SetText(m_TextRedIconText, std::to_string(badge));
    DailyUi::ActiveOf(m_SpriteRedIcon, badge != 0);
    SetText(m_TextLastOneTrophx, std::to_string(dayCountInMonth));
    const int n = GetThisMonthRecord();
    SetText(m_TextGrownText, std::to_string(n) + "/" + std::to_string(dayCountInMonth));
    if (Slider* s = m_SpriteFillObj.Get()) s->value(Medals::BarValue(n, dayCountInMonth));
}

// Counts crowns for the month the bar shows, which is the previous one when isCurMonth was false.
int MedalBar::GetThisMonthRecord() const {
    DataManager* data = DataManager::S();
    return data ? data->GetMedalCrowns(playYear, playMonth) : 0;
}

// Moves the object to the point on the bar that matches the stored record, with one formula for
// each third. Up to 10 crowns x is measured from the start point; above that it comes from fixed
// coordinates, so moving the bar means adjusting those constants too. For 15 crowns x is 0.12 +
// 0.056 * 5 = 0.4.
void MedalBar::FlyToFill(SceneObject& o) {
    const int n = GetThisMonthRecord();
    SceneObject* start = m_StartPoint.Get();
    if (!start) return;
    const Vec3 p = start->Position();
    float x = p.x + 0.053f * static_cast<float>(n);
    if (n >= 11 && n <= 20)
        x = 0.12f + 0.056f * static_cast<float>(n - 10);
    else if (n > 20 && dayCountInMonth > 20)
        x = 0.68f + 0.61f * static_cast<float>(n - 20) / static_cast<float>(dayCountInMonth - 20);
    Tweens::Move(o, {x, p.y, p.z}, 0.5).SetTarget(&o);
}

void MedalBar::FillBarAni() {
    Active(m_SpriteParticle, true);
    // Animates to one more than the stored record, so it fits a crown that is not yet saved. With
    // 9 stored in a 30-day month the text becomes "10/30" and the slider runs to 0.33.
    const int m = GetThisMonthRecord() + 1;
    SetText(m_TextGrownText, std::to_string(m) + "/" + std::to_string(dayCountInMonth));
    Slider* s = m_SpriteFillObj.Get();
    if (!s) return;
    // The tween lasts a second, during which the slider or the bar may be destroyed; the handles
    // turn its steps into no-ops then.
    Handle<Slider> h(s);
    Handle<MedalBar> self(this);
    Tweens::To<float>([h] { return h ? h->value() : 0.f; },
                      [h](float v) {
                          if (h) h->value(v);
                      },
                      Medals::BarValue(m, dayCountInMonth), 1.0)
        .SetTarget(&s->Owner())
        .OnComplete([self] {
            if (auto* b = self.Get()) Active(b->m_SpriteParticle, false);
        });
}

void MedalBar::TrophxGetAni(int id) {
    // Ids count from 1 while the array counts from 0; anything outside the range is ignored.
    if (id < 1 || id > static_cast<int>(m_SpriteTrophx.size())) return;
    SceneObject* medal = m_SpriteTrophx[static_cast<size_t>(id - 1)].Get();
    if (!medal) return;
    Handle<SceneObject> h(medal);
    // The shrink starts only after the growth has finished, and looks the medal up again because
    // it may be gone by then.
    Tweens::Scale(*medal, 1.5f, 0.3).SetTarget(medal).OnComplete([h] {
        if (SceneObject* m = h.Get()) Tweens::Scale(*m, 1.f, 0.3).SetTarget(m);
    });
}

// ====================================================================== room

void MedalCell::isSelected(bool value) {
    // Changes only the flag and the marker, never the callback, so the dialog can set it on all
    // cells without triggering a selection.
    m_isSelected = value;
    DailyUi::ActiveOf(m_imageSelected, value);
}

void MedalCell::OnStart() {
    if (Button* b = m_buttonMainButton.Get())
        b->onClick.Set(this, [this] {
            DailyUi::Sound(BasicSound::Tap);
            // Tapping the cell that is already selected makes the sound but doesn't reload the
            // details.
            if (!m_isSelected && selectedCallback) selectedCallback(*this);
        });
}

void MedalCell::SetMedalDate(int y, int m, int crownCount) {
    // The dialog reads this year and month back from the cell when it is tapped, so they must
    // match what is drawn.
    year = y;
    month = m;
    const int days = ChallengeCalendar::DaysInMonth(y, m);
    SetText(m_textDate, DailyUi::MonthTitle(m));
    SetText(m_textMedalInfo, std::to_string(crownCount) + "/" + std::to_string(days));
    SetMedalSprite(m_imageMedal.Get(), Medals::Level(crownCount, days));
}

// The icon shows the medal already won, while the text names the next one and the crowns still
// missing. With 12 of 30 the icon is 1 and the text gets 12, 30, 8 and the silver term; with 25 of
// 30 it gets 5 and the gold term. iconIndex may be null.
std::string MedalRoomDialog::DetailText(int n, int days, int* iconIndex) {
    if (n == days) {
        if (iconIndex) *iconIndex = 3;
        return UIKit::Tr("Won All Medals");
    }
    int target = 10, icon = 0;
    std::string term = "BronzeTrophy";
    if (n >= 20) {
        target = days;
        term = "GoldTrophy";
        icon = 2;
    } else if (n >= 10) {
        target = 20;
        term = "SilverTrophy";
        icon = 1;
    }
    if (iconIndex) *iconIndex = icon;
    // The order of the list fixes the markers in the translation: {0} crowns, {1} days, {2}
    // missing, {3} medal name.
    return Format(UIKit::Tr("More Medal"),
                  {std::to_string(n), std::to_string(days), std::to_string(target - n), UIKit::Tr(term)});
}

void MedalRoomDialog::OnCreate() {
    if (PlayerStorageMgr* s = PlayerStorageMgr::S()) s->newMedalCount(0);
    DataManager* data = DataManager::S();
    m_listMedal = data ? data->GetMedalList() : std::vector<std::string>{};
    const Utils::DateTime now = Utils::Now();
    todayYear = selectedYear = now.year;
    todayMonth = selectedMonth = now.month;
    // Starts from the current month, so with no usable entry the room offers just that one.
    m_nMinYear = now.year;
    m_nMinMonth = now.month;
    bool any = false;
    for (const std::string& entry : m_listMedal) {
        auto parts = Utils::Split(entry, '-');
        if (parts.size() != 3) continue;
        int y = 0, m = 0;
        // std::stoi throws on text that is no number or is too large; such an entry is skipped and
        // the others still count.
        try {
            y = std::stoi(parts[0]);
            m = std::stoi(parts[1]);
        } catch (...) {
            continue;
        }
        if (m < 1 || m > 12) continue;
        // The first valid entry replaces the current-month default; after that only an earlier
        // month does, comparing the year before the month.
        if (!any || y < m_nMinYear || (y == m_nMinYear && m < m_nMinMonth)) {
            m_nMinYear = y;
            m_nMinMonth = m;
            any = true;
        }
    }
    if (Button* b = m_buttonClose.Get())
        b->onClick.Set(this, [] {
            DailyUi::Sound(BasicSound::CloseDialog);
            if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(Kestrel::eUIClassName::MedalRoomDailog);
        });
    if (Button* b = m_buttonLastYear.Get())
        b->onClick.Set(this, [this] {
            DailyUi::Sound(BasicSound::Tap);
            // No limit is checked here or in the next handler: ShowYear hides the arrow that would
            // leave the range.
            ShowYear(m_nCurrentYear - 1);
        });
    if (Button* b = m_buttonNextYear.Get())
        b->onClick.Set(this, [this] {
            DailyUi::Sound(BasicSound::Tap);
            ShowYear(m_nCurrentYear + 1);
        });
}

void MedalRoomDialog::OnStart() {
    ShowYear(todayYear);
    ShowDetail(selectedYear, selectedMonth);
}

int MedalRoomDialog::CrownsOf(int year, int month) const {
    DataManager* data = DataManager::S();
    return data ? data->GetMedalCrowns(year, month) : 0;
}

// The year has to be stored before RefreshCells, which takes it from the field. Each arrow shows
// only while there is a year to go to, between the earliest entry and today.
void MedalRoomDialog::ShowYear(int year) {
    m_nCurrentYear = year;
    SetText(m_textShowYear, std::to_string(year));
    RefreshCells();
    DailyUi::ActiveOf(m_buttonLastYear, m_nMinYear < year);
    DailyUi::ActiveOf(m_buttonNextYear, year < todayYear);
}

void MedalRoomDialog::RefreshCells() {
    SceneObject* content = m_goMedalContent.Get();
    // The cells are created once and reused for each year; later calls only refill, move and hide
    // them.
    if (m_listMedalCells.empty() && content && Templates::Has(m_goMedalCell)) {
        for (int i = 0; i < ALL_MONTH; ++i) {
            SceneObject* o = Templates::Instantiate(m_goMedalCell, content);
            auto* cell = o ? o->GetComponent<MedalCell>() : nullptr;
            if (!cell) break;
            o->SetName("Month" + std::to_string(ALL_MONTH - i));
            cell->index = i;
            // Uses a handle, so a cell that outlives the dialog calls nothing.
            cell->selectedCallback = [self = Handle<MedalRoomDialog>(this)](MedalCell& c) {
                if (auto* d = self.Get()) d->OnCellSelected(c);
            };
            cell->isSelected(false);
            m_listMedalCells.emplace_back(cell);
        }
    }
    const int y = m_nCurrentYear;
    int shown = 0;
    float cellHeight = 150;
    for (auto& h : m_listMedalCells) {
        MedalCell* cell = h.Get();
        if (!cell) continue;
        cell->isSelected(false);
        cell->Owner().SetActive(false);
        // Index 0 stands for the highest month and the numbers count down from there, so later
        // months come first.
        const int m = ALL_MONTH - cell->index;
        bool in = false;
        // Together the four cases keep the months from the earliest entry up to today. If the
        // first is November 2023 and today is in March 2024, 2023 shows November and December, and
        // 2024 shows January to March.
        if (m_nMinYear < y && y < todayYear)
            in = true;
        else if (y == todayYear && y != m_nMinYear)
            in = m <= todayMonth;
        else if (y == todayYear && y == m_nMinYear)
            in = m_nMinMonth <= m && m <= todayMonth;
        else if (y == m_nMinYear && y < todayYear)
            in = m >= m_nMinMonth;
        if (!in) continue;
        cell->SetMedalDate(y, m, CrownsOf(y, m));
        // The selection is kept by date, not by cell, so it reappears when the player pages back
        // to its year.
        cell->isSelected(y == selectedYear && m == selectedMonth);
        if (auto* rt = RectTransform::Of(&cell->Owner())) {
            cellHeight = rt->sizeDelta().y;
            // Only shown cells are counted, so the three columns have no gaps. With a height of
            // 150, the fifth cell (shown = 4) lands in column 1, row 1, at x 0 and y -172 - 75 =
            // -247.
            rt->anchoredPosition({-180.f + 180.f * static_cast<float>(shown % 3),
                                  -static_cast<float>(shown / 3) * (cellHeight + 22) - cellHeight / 2});
        }
        cell->Owner().SetActive(true);
        ++shown;
    }
    // Fits the scroll content to the started rows: 7 cells need 3 rows, 516 high at a cell height
    // of 150.
    if (auto* rt = content ? RectTransform::Of(content) : nullptr)
        rt->sizeDelta({rt->sizeDelta().x, (cellHeight + 22) * std::ceil(static_cast<float>(shown) / 3.f)});
}

void MedalRoomDialog::OnCellSelected(MedalCell& cell) {
    // Clears every cell first, so just one stays marked.
    for (auto& h : m_listMedalCells)
        if (MedalCell* c = h.Get()) c->isSelected(false);
    cell.isSelected(true);
    selectedYear = cell.year;
    selectedMonth = cell.month;
    ShowDetail(selectedYear, selectedMonth);
}

void MedalRoomDialog::ShowDetail(int year, int month) {
    const int days = ChallengeCalendar::DaysInMonth(year, month);
    const int n = CrownsOf(year, month);
    SetText(m_textDate, DailyUi::MonthTitle(month) + " " + std::to_string(year));
    int icon = 0;
    SetText(m_textContent, DetailText(n, days, &icon));
    SetMedalSprite(m_imageMedalIcon.Get(), icon);
    // The light goes with having at least the first medal, the same limit at which the icon leaves
    // 0.
    DailyUi::ActiveOf(m_imageLight, n >= 10);
}
