/*
 * Loads the table of opening levels when the singleton starts and answers lock queries from it.
 * Both queries go through Row, whose null result means gating is off, no table is loaded or the
 * feature has no row; they then report unlocked and level 0. The version flag must be set before
 * loading, as it picks the table.
 */
#include "meta/FunctionMgr.h"

#include "app/DataManager.h"
#include "app/QoGameConfig.h"
#include "framework/JsonHelper.h"
#include "framework/Log.h"

void FunctionMgr::OnSingletonInit() {
    IsFunctionVersion2 = QoGameConfig::IsFunctionVersion2();
    ReadFunctionJsonConfig();
}

void FunctionMgr::RefreshVersionByCloud() {
    IsFunctionVersion2 = QoGameConfig::IsFunctionVersion2();
    // Without the reset the reader would return at once and keep the old table.
    m_dicFunctionConfig.reset();
    ReadFunctionJsonConfig();
}

void FunctionMgr::ReadFunctionJsonConfig() {
    if (m_dicFunctionConfig) return;
    // Created before reading, so a failed load leaves an empty table that is not tried again until
    // the next refresh.
    m_dicFunctionConfig.emplace();
    const char* name = IsFunctionVersion2 ? "FunctionV2" : "Function";
    std::optional<std::string> text = DataManager::LoadTableText(name);
    if (!text || text->empty()) {
        Kestrel::Log::e("FunctionMgr: table {0} is missing; nothing is locked", name);
        return;
    }
    std::optional<JsonData> parsed = JsonHelper::ToObject(*text);
    if (!parsed || !parsed->is_array()) {
        Kestrel::Log::e("FunctionMgr: table {0} is not a list; nothing is locked", name);
        return;
    }
    for (const JsonData& row : *parsed) {
        FunctionData data;
        data.id = JsonHelper::GetInt(row, "ID", 0);
        data.eFunctionID = static_cast<ConstData::eFunctions>(data.id);
        data.name = JsonHelper::GetString(row, "Name", "");
        data.openLevel = JsonHelper::GetInt(row, "OpenLevel", 0);
        (*m_dicFunctionConfig)[data.eFunctionID] = data;
    }
}

const FunctionMgr::FunctionData* FunctionMgr::Row(ConstData::eFunctions eFunctionID) const {
    if (!QoGameConfig::IsFunctionGuideMode() || !m_dicFunctionConfig) return nullptr;
    auto it = m_dicFunctionConfig->find(eFunctionID);
    return it == m_dicFunctionConfig->end() ? nullptr : &it->second;
}

bool FunctionMgr::IsLockFunction(ConstData::eFunctions eFunctionID) const {
    const FunctionData* row = Row(eFunctionID);
    if (!row) return false;
    DataManager* data = DataManager::S();
    // An opening level of 5 locks at level 4 and opens at 5. Without a DataManager nothing is
    // locked.
    return data && data->Level() < row->openLevel;
}

int FunctionMgr::GetUnLockFunctionLevel(ConstData::eFunctions eFunctionID) const {
    const FunctionData* row = Row(eFunctionID);
    return row ? row->openLevel : 0;
}
