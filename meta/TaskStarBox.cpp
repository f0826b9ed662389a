/*
 * Counts the stars won in levels and turns them into boxes that belong to cities. Two pairs of
 * counters drive it: real and displayed stars for the city journey, and overload real and
 * displayed stars for the coin boxes after the last city. LevelWin raises the real side; a pop-up
 * lets the displayed side follow star by star, with ShowStarFlyToBox and OnStarFlown taking turns
 * until nothing is pending. GetDisplayedRewardInfo derives the current box from the displayed
 * counters and caches it, so the flow sets the refresh flag after it counts a star.
 */
#include "meta/TaskStarBox.h"

#include "app/DataManager.h"
#include "app/JvJsonHelper.h"
#include "app/QoConst.h"
#include "app/QoResourcesLoader.h"
#include "engine/Log.h"
#include "framework/EventSystem.h"
#include "framework/Messages.h"
#include "framework/Singleton.h"
#include "meta/StarBoxDialogs.h"
#include "meta/TaskCityMgr.h"

#include <climits>
#include <cmath>

namespace {
// Far past any journey: the city of stars beyond a table whose last boxes hold no stars.
constexpr int kNoFurtherCity = INT_MAX / 2;
} // namespace

void TaskStarBox::OnStart() {
    m_rewardInfosOfConfigFile.clear();
    m_rewardInfosOfLastGroup.clear();
    m_allDefinedStarNums = m_requiredStarsOfConfigFile = 0;
    m_maxStarNumsPerBox = m_maxCityIndexOfConfigFile = 0;
    m_currentDisplayedRewardInfo = nullptr;
    m_needRefreshDisplayedRewardInfo = true;
    m_loaded = false;
    LoadLocalData();
}

void TaskStarBox::LoadLocalData() {
    if (m_loaded) return;
    QoResourcesLoader* loader = QoResourcesLoader::S();
    LoadTable(loader ? loader->LoadText(QoConst::kABDatas, kStarBoxInfo).value_or("") : "");
}

// Consecutive rows with one CityIndex form a group, and a change of city starts the next. Rows of
// city 0 with 3 and 5 stars and of city 1 with 5, 5 and 5 give 23 stars in all, a last city of 1
// and a last group of three boxes at 5 stars. The examples below use this table.
void TaskStarBox::LoadTable(const std::string& text) {
    m_rewardInfosOfConfigFile.clear();
    m_rewardInfosOfLastGroup.clear();
    m_allDefinedStarNums = m_requiredStarsOfConfigFile = m_maxStarNumsPerBox = m_maxCityIndexOfConfigFile = 0;
    m_needRefreshDisplayedRewardInfo = true;
    // Set even if the text is empty or broken, so LoadLocalData does not try again before the next
    // OnStart; the callers then find an empty box list.
    m_loaded = true;
    if (text.empty()) return;
    auto rows = Jv::JsonHelper::ToObject(text);
    if (!rows || !rows->is_array()) return;
    size_t groupStart = 0;
    int groupCity = 0;
    auto closeGroup = [&](size_t end) {
        for (size_t i = groupStart; i < end; ++i)
            m_rewardInfosOfConfigFile[i]->totalBoxesOfCity = static_cast<int>(end - groupStart);
    };
    for (const auto& row : *rows) {
        if (!row.is_object()) continue;
        auto box = std::make_shared<RewardInfo>();
        box->cityIndex = Jv::JsonHelper::GetInt(row, "CityIndex", 0);
        int type = Jv::JsonHelper::GetInt(row, "RewardType", 0);
        box->rewardType = type >= 0 && type <= 4 ? static_cast<RewardType>(type) : RewardType::None;
        box->rewardData = box->cityIndex;
        // A negative count would make the running sums fall, so it becomes 0. A box without stars
        // is passed over when stars are placed.
        box->requireStarNums = std::max(0, Jv::JsonHelper::GetInt(row, "RequireNums", 0));
        m_allDefinedStarNums += box->requireStarNums;
        m_requiredStarsOfConfigFile += box->requireStarNums;
        size_t at = m_rewardInfosOfConfigFile.size();
        if (at > 0 && box->cityIndex == groupCity) {
            box->boxIndex = static_cast<int>(at - groupStart);
        } else {
            // The box count of a city is known only when the next city begins, so it is written
            // back to the finished group here.
            closeGroup(at);
            groupStart = at;
            groupCity = box->cityIndex;
            box->boxIndex = 0;
        }
        m_rewardInfosOfConfigFile.push_back(box);
    }
    // No later row closes the last group.
    closeGroup(m_rewardInfosOfConfigFile.size());
    if (m_rewardInfosOfConfigFile.empty()) return;
    const RewardInfo& last = *m_rewardInfosOfConfigFile.back();
    m_maxCityIndexOfConfigFile = last.cityIndex;
    // Cities past the table repeat the last group, and its last box sets the stars counted for
    // each repeated box.
    m_maxStarNumsPerBox = last.requireStarNums;
    for (size_t i = groupStart; i < m_rewardInfosOfConfigFile.size(); ++i)
        m_rewardInfosOfLastGroup.push_back(m_rewardInfosOfConfigFile[i]);
}

// The number of cities is also the first index past the journey. Without a city manager it is 0,
// so the comparisons with it treat the journey as finished.
int TaskStarBox::JourneyLength() {
    TaskCityMgr* cities = TaskCityMgr::S();
    return cities ? static_cast<int>(cities->GetAllCityInfos().size()) : 0;
}

// Maps a star total to the city whose boxes those stars are filling. 4 stars pass the 3-star box
// and leave 1, still city 0; 8 stars start city 1. From 23 on, a repeated city costs 3 * 5 = 15,
// so 23 to 37 give city 2 and 38 gives city 3.
int TaskStarBox::CityOfStars(int stars) const {
    const int perCity = static_cast<int>(m_rewardInfosOfLastGroup.size()) * m_maxStarNumsPerBox;
    if (stars < m_allDefinedStarNums) {
        // Within the table: the city of the box the stars are in.
        int left = stars;
        for (const auto& box : m_rewardInfosOfConfigFile) {
            if (left < box->requireStarNums) return box->cityIndex;
            left -= box->requireStarNums;
        }
        return m_maxCityIndexOfConfigFile;
    }
    if (perCity <= 0) return kNoFurtherCity; // a last city of empty boxes: nothing comes after it
    return m_maxCityIndexOfConfigFile + 1 +
           static_cast<int>(std::floor(double(stars - m_allDefinedStarNums) / double(perCity)));
}

void TaskStarBox::LevelWin() {
    TaskCityMgr* cities = TaskCityMgr::S();
    if (!cities || cities->GetCityUnlockType() != TaskCityMgr::CityUnlockType::StarBox) return;
    LoadLocalData();
    if (m_rewardInfosOfConfigFile.empty()) return;
    const int n = JourneyLength();
    // With the journey complete, the star goes to the coin boxes instead.
    if (CityOfStars(realStars()) >= n) {
        overloadRealStars(overloadRealStars() + 1);
        return;
    }
    // The journey has room again while coin stars are counted. A part-filled coin box is finished
    // first; at an exact multiple of kCoinBoxStars both overload counters return to 0 and this win
    // becomes a real star.
    if (overloadRealStars() > 0) {
        if (overloadRealStars() % kCoinBoxStars != 0) {
            overloadRealStars(overloadRealStars() + 1);
            return;
        }
        overloadRealStars(0);
        overloadDisplayStars(0);
    }
    realStars(realStars() + 1);
}

TaskStarBox::RewardInfoPtr TaskStarBox::GetDisplayedRewardInfo() {
    LoadLocalData();
    if (m_rewardInfosOfConfigFile.empty()) return nullptr;
    // currentStarNums is fixed when the box is built, so the cached box holds only until the flag
    // is set.
    if (!m_needRefreshDisplayedRewardInfo && m_currentDisplayedRewardInfo)
        return m_currentDisplayedRewardInfo;
    m_needRefreshDisplayedRewardInfo = false;
    int a = displayedStars();
    const int D = m_allDefinedStarNums, P = m_maxStarNumsPerBox;
    const int G = static_cast<int>(m_rewardInfosOfLastGroup.size());
    if (a < D) {
        // Subtracting the filled boxes leaves the stars inside the current one: 10 stars minus 3
        // and 5 give city 1, box 0, with 2 of 5. The table's own entry is changed and returned,
        // not a copy.
        for (const auto& box : m_rewardInfosOfConfigFile) {
            if (a < box->requireStarNums) {
                box->currentStarNums = a;
                return m_currentDisplayedRewardInfo = box;
            }
            a -= box->requireStarNums;
        }
    }
    auto box = std::make_shared<RewardInfo>();
    const int w = CityOfStars(displayedStars());
    if (a >= D && w < JourneyLength() && overloadDisplayStars() <= 0 && G * P > 0) {
        // The G * P check above keeps the divisor from being 0. With 31 stars, 31 - 23 = 8: 8 % 15
        // / 5 is box 1, 8 % 5 is 3 stars, and w is city 2.
        const int k = ((a - D) % (G * P)) / P;
        const RewardInfo& repeat = *m_rewardInfosOfLastGroup[static_cast<size_t>(k)];
        box->cityIndex = w;
        box->boxIndex = k;
        box->rewardType = repeat.rewardType;
        box->totalBoxesOfCity = repeat.totalBoxesOfCity;
        box->requireStarNums = repeat.requireStarNums;
        box->rewardData = w;
        box->currentStarNums = (a - D) % P;
    } else {
        // City -1 marks a coin box that belongs to no city; the two city counts below then use the
        // city manager's displayed city. The fill is a remainder, so a box that has just been
        // completed gives way to an empty one.
        box->cityIndex = -1;
        box->boxIndex = 0;
        box->totalBoxesOfCity = kCoinBoxStars;
        box->rewardType = RewardType::Coins;
        box->rewardData = kCoinBoxCoins;
        box->requireStarNums = kCoinBoxStars;
        box->currentStarNums = overloadDisplayStars() % kCoinBoxStars;
    }
    return m_currentDisplayedRewardInfo = box;
}

// Stars needed before the first box of a city begins: 0 for city 0, 8 for city 1, 23 for city 2.
// City 4 lies past the table and needs 23 + 2 * 15 = 53.
int TaskStarBox::GetCityAppearNeededStars(int cityIndex) const {
    const int L = m_maxCityIndexOfConfigFile;
    if (cityIndex <= L) {
        int sum = 0;
        for (const auto& box : m_rewardInfosOfConfigFile) {
            if (box->cityIndex == cityIndex) return sum;
            sum += box->requireStarNums;
        }
        return sum;
    }
    return m_allDefinedStarNums +
           (cityIndex - L - 1) * m_maxStarNumsPerBox * static_cast<int>(m_rewardInfosOfLastGroup.size());
}

int TaskStarBox::GetCurrentCityTotalStars() {
    RewardInfoPtr box = GetDisplayedRewardInfo();
    const int n = JourneyLength();
    if (!box || box->cityIndex >= n) return 0;
    TaskCityMgr* cities = TaskCityMgr::S();
    const int c = box->cityIndex >= 0 ? box->cityIndex : (cities ? cities->GetDisplayedCityIndex() : 0);
    // The distance from this city's start to the next one's, 23 - 8 = 15 for city 1. The coin
    // remainder is added here and in GetCurrentCityCollectedStars alike.
    return GetCityAppearNeededStars(c + 1) - GetCityAppearNeededStars(c) +
           overloadDisplayStars() % kCoinBoxStars;
}

int TaskStarBox::GetCurrentCityCollectedStars() {
    RewardInfoPtr box = GetDisplayedRewardInfo();
    const int n = JourneyLength();
    if (!box || box->cityIndex >= n) return 0;
    TaskCityMgr* cities = TaskCityMgr::S();
    const int c = box->cityIndex >= 0 ? box->cityIndex : (cities ? cities->GetDisplayedCityIndex() : 0);
    // 10 displayed stars in city 1 give 10 - 8 = 2.
    return displayedStars() - GetCityAppearNeededStars(c) + overloadDisplayStars() % kCoinBoxStars;
}

void TaskStarBox::UpgradeToThisVersion() {
    LoadLocalData();
    TaskCityMgr* cities = TaskCityMgr::S();
    // Puts the player at the start of the city already shown. Both counters get the same value, so
    // no real star is pending and no box opens for the change.
    const int stars = GetCityAppearNeededStars(cities ? cities->GetDisplayedCityIndex() : 0);
    displayedStars(stars);
    realStars(stars);
    m_needRefreshDisplayedRewardInfo = true;
}

bool TaskStarBox::TestAddStars(int stars) {
    LoadLocalData();
    if (m_rewardInfosOfConfigFile.empty() || stars <= 0) return false;
    // Refused before anything is changed if the new total would lie past the last city.
    if (CityOfStars(realStars() + stars) >= JourneyLength()) return false;
    realStars(realStars() + stars);
    while (displayedStars() < realStars()) {
        RewardInfoPtr box = GetDisplayedRewardInfo();
        // Going star by star pays the boxes that are crossed. The test comes before the star is
        // counted, so a box of 5 pays when it holds 4.
        if (box && box->requireStarNums == box->currentStarNums + 1) GrantReward(*box, false, false);
        displayedStars(displayedStars() + 1);
        m_needRefreshDisplayedRewardInfo = true;
    }
    return true;
}

bool TaskStarBox::HasPendingStars() const {
    // Once coin stars exist they alone decide; the real pair is compared only while the overload
    // count is 0.
    if (overloadRealStars() > 0) return overloadRealStars() != overloadDisplayStars();
    return realStars() != displayedStars();
}

TaskStarBox::TaskProcessFinishedCallback& TaskStarBox::FlowCallback() {
    return m_autoPopupType == 0 ? showAppLaunchNotificationUICallback : showBackToHomeNotificationUICallback;
}

void TaskStarBox::ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) {
    ShowPopup(0, std::move(finishedCallback));
}

void TaskStarBox::ShowBackToHomeNotificationUI(TaskProcessFinishedCallback finishedCallback) {
    ShowPopup(1, std::move(finishedCallback));
}

void TaskStarBox::ShowPopup(int type, TaskProcessFinishedCallback callback) {
    m_autoPopupType = type;
    FlowCallback() = Once(std::move(callback));
    ShowStarFlyToBox(nullptr);
}

// One pending star at a time: it flies into the bar, the box it fills opens and pays, and the
// next pending star follows, so every box that the pending stars cross is opened.
void TaskStarBox::ShowStarFlyToBox(TaskProcessFinishedCallback finishedCallback) {
    // A null callback, as passed between the steps, keeps the one already stored. A given one goes
    // into the slot chosen by the last m_autoPopupType.
    if (finishedCallback) FlowCallback() = Once(std::move(finishedCallback));
    // The game quits (its dialogs are being destroyed): the pending stars wait for the next start.
    if (Kestrel::MonoSingleton::isApplicationQuit) return;
    LoadLocalData();
    const bool realPending = displayedStars() < realStars();
    const bool overloadPending = overloadDisplayStars() < overloadRealStars();
    if (m_rewardInfosOfConfigFile.empty() || (!realPending && !overloadPending)) {
        CatchUp();
        return;
    }
    // A dialog that does not open counts as a star that has landed. A round that goes on has
    // raised a displayed counter, so the calls between the two methods come to an end.
    if (!StarFlyToBoxDialog::Show([this] { OnStarFlown(); })) OnStarFlown();
}

void TaskStarBox::OnStarFlown() {
    if (Kestrel::MonoSingleton::isApplicationQuit) return;
    RewardInfoPtr box = GetDisplayedRewardInfo();
    if (box && box->requireStarNums > 0 && box->requireStarNums == box->currentStarNums + 1) {
        // This star fills the box, but it is not counted yet: OnRewardClosed does that, so an
        // abandoned box stays pending. The copy is needed because the original is shared with the
        // table or the cache, and a refresh can change it while the dialog is open.
        RewardInfo copy = *box;
        if (StarBoxRewardDialog::Show(
                copy, [this, copy](bool use) { OnRewardClosed(copy, use); }, [this] { OnRewardAbandoned(); }))
            return;
        // The reward is still handled without its dialog, but not put to use directly.
        OnRewardClosed(copy, false);
        return;
    }
    // Real stars go first; coin stars follow once the real ones are shown.
    if (displayedStars() < realStars())
        displayedStars(displayedStars() + 1);
    else if (overloadDisplayStars() < overloadRealStars())
        overloadDisplayStars(overloadDisplayStars() + 1);
    m_needRefreshDisplayedRewardInfo = true;
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RefreshStarBoxBar);
    ShowStarFlyToBox(nullptr);
}

void TaskStarBox::OnRewardClosed(const RewardInfo& box, bool directlyUse) {
    if (displayedStars() < realStars())
        displayedStars(displayedStars() + 1);
    else if (overloadDisplayStars() < overloadRealStars())
        overloadDisplayStars(overloadDisplayStars() + 1);
    // A coin box finished while the journey has grown again: real stars count from here on.
    const int over = overloadRealStars();
    // Applies when the last coin box is exactly full and fully shown. If the journey grows only
    // later, LevelWin makes the same reset.
    if (over > 0 && over % kCoinBoxStars == 0 && overloadDisplayStars() == over &&
        CityOfStars(realStars()) < JourneyLength()) {
        overloadRealStars(0);
        overloadDisplayStars(0);
    }
    m_needRefreshDisplayedRewardInfo = true;
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RefreshStarBoxBar);
    // Uses the box passed in, since the star is counted by now and GetDisplayedRewardInfo would
    // already give the next box.
    GrantReward(box, true, directlyUse);
    ShowStarFlyToBox(nullptr);
}

void TaskStarBox::OnRewardAbandoned() {
    // The star that fills the box stays pending: the next pop-up flies it and opens the box.
    m_needRefreshDisplayedRewardInfo = true;
    // While quitting, the stored callback is left uncalled; otherwise the flow has to go on
    // without the box.
    if (Kestrel::MonoSingleton::isApplicationQuit) return;
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RefreshStarBoxBar);
    InvokeAndClear(FlowCallback());
}

void TaskStarBox::GrantReward(const RewardInfo& box, bool notice, bool directlyUse) {
    DataManager* data = DataManager::S();
    if (box.rewardType == RewardType::Background || box.rewardType == RewardType::CardBack) {
        if (!data) return;
        const auto& items = box.rewardType == RewardType::Background ? data->GetAllShopBackgrounds()
                                                                     : data->GetAllShopCardBacks();
        // rewardData is the city index for these types, so a box of city 0 unlocks item 1, and
        // item 0 is not given out here. A city beyond the shop list is logged and gives nothing.
        const int at = box.rewardData + 1;
        if (at < 1 || at >= static_cast<int>(items.size())) {
            engine::Log::Warning("starbox", "no shop item " + std::to_string(at) + " for a box of city " +
                                                std::to_string(box.cityIndex));
            return;
        }
        data->UnlockShopItem(items[static_cast<size_t>(at)], notice, directlyUse);
    } else if (box.rewardType == RewardType::City) {
        // A city box opens the city after its own: one of city 2 unlocks city 3.
        if (TaskCityMgr* cities = TaskCityMgr::S()) cities->UnlockCity(box.cityIndex + 1, notice);
    }
}

// Ends the flow without touching the star counters: the bar is refreshed first, then the stored
// callback runs.
void TaskStarBox::CatchUp() {
    m_needRefreshDisplayedRewardInfo = true;
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RefreshStarBoxBar);
    InvokeAndClear(FlowCallback());
}
