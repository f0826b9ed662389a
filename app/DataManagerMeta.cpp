// The data store's retention services that the end of a deal and the result screen call: the
// daily-task claim offer and the one-time guide records.
#include "app/DataManager.h"
#include "app/DataManagerKeys.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoGameConfig.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Utils.h"
#include "meta/DailyTaskDialog.h"
#include "meta/FunctionMgr.h"
#include "meta/TaskDailySign.h"

#include <algorithm>

namespace {
using namespace DataManagerKeys;
} // namespace

// Offers unclaimed daily-task rewards and decides which one-time guides are still due. The
// caller's continuation is handed to the dialog if there is something to claim and is otherwise
// run at once, so a chain of steps can go on either way. Each guide has a query and a matching
// finish call that records it in memory and in the settings store, after which the query returns
// false.
void DataManager::ProcessDailyTask(float delay, std::function<void()> callback) {
    if (GetUnclaimedDailyTaskCount() > 0) {
        DailyTaskDialog::Show(true, delay, std::move(callback));
        return;
    }
    if (callback) callback();
}

// The win counts must match exactly, so ForcePlay is due at one win and no longer at two, even if
// it was not shown. A missing player storage counts as 0 wins. A guide without a case here depends
// on the record alone.
bool DataManager::NeedShowForceGuide(ConstData::eForceGuides guide) {
    const int wins = PlayerStorageMgr::S() ? PlayerStorageMgr::S()->totalWinCount() : 0;
    switch (guide) {
    case ConstData::eForceGuides::ForcePlay:
        if (wins != 1) return false;
        break;
    case ConstData::eForceGuides::DailySignDoubleAD: {
        TaskDailySign* sign = TaskDailySign::S();
        if (!sign || !sign->HasGuideFunction()) return false;
        break;
    }
    case ConstData::eForceGuides::ResultDoubleAD:
        if (wins != 2) return false;
        break;
    case ConstData::eForceGuides::InGameSpinFreeAD:
        if (wins != 3) return false;
        break;
    }
    return !Utils::ArrayContains(m_listForceGuides, std::to_string(static_cast<int>(guide)));
}

void DataManager::FinishForceGuide(ConstData::eForceGuides guide) {
    const std::string id = std::to_string(static_cast<int>(guide));
    if (Utils::ArrayContains(m_listForceGuides, id)) return;
    m_listForceGuides.push_back(id);
    SetStringArray(kAdGuideList, ",", m_listForceGuides);
}

void DataManager::ClearForceGuides() {
    m_listForceGuides.clear();
    PlayerPrefsMgr::DeleteKey(kAdGuideList, true);
    PlayerPrefsMgr::Save();
}

namespace {
// End serves as the count, so it must stay the last enumerator, with the ids running from 0
// without gaps.
constexpr int kFunctionExtraGuideCount = static_cast<int>(ConstData::eFunctionExtraGuideID::End);

bool FunctionExtraGuidesOn() {
    // The order matters: FunctionMgr::S() is dereferenced only when guide mode is on.
    return QoGameConfig::IsFunctionGuideMode() && FunctionMgr::S()->IsFunctionVersion2;
}
} // namespace

bool DataManager::NeedShowFunctionExtraGuide(ConstData::eFunctionExtraGuideID guide) {
    if (!FunctionExtraGuidesOn()) return false;
    // The flags are read from the settings store on the first query and served from memory until
    // the list is emptied; 0 means not shown yet.
    if (m_listFunctionExtraGuide.empty()) {
        for (int i = 0; i < kFunctionExtraGuideCount; ++i)
            m_listFunctionExtraGuide.push_back(
                PlayerPrefsMgr::GetInt(kFunctionExGuidePrefix + std::to_string(i), 0));
    }
    const int id = static_cast<int>(guide);
    if (id < 0 || id >= static_cast<int>(m_listFunctionExtraGuide.size())) return false;
    return m_listFunctionExtraGuide[static_cast<size_t>(id)] == 0;
}

void DataManager::FinishFunctionExtraGuide(ConstData::eFunctionExtraGuideID guide) {
    // Only after a query since the last entry of the game scene, and only while still due.
    if (!FunctionExtraGuidesOn() || m_listFunctionExtraGuide.empty()) return;
    // This query also rejects ids outside the list, which keeps the index below within bounds.
    if (!NeedShowFunctionExtraGuide(guide)) return;
    const auto id = static_cast<size_t>(guide);
    m_listFunctionExtraGuide[id] += 1;
    PlayerPrefsMgr::SetInt(kFunctionExGuidePrefix + std::to_string(id), m_listFunctionExtraGuide[id], true);
    PlayerPrefsMgr::Save();
}
