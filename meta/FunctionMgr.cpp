#include "meta/FunctionMgr.h"

#include "app/DataManager.h"
#include "app/QoGameConfig.h"
#include "engine/Log.h"
#include "framework/JsonHelper.h"

void FunctionMgr::OnSingletonInit() {
    IsFunctionVersion2 = QoGameConfig::IsFunctionVersion2();
    ReadFunctionJsonConfig();
}

void FunctionMgr::RefreshVersionByCloud() {
    IsFunctionVersion2 = QoGameConfig::IsFunctionVersion2();
    m_dicFunctionConfig.reset();
    ReadFunctionJsonConfig();
}

void FunctionMgr::ReadFunctionJsonConfig() {
    if (m_dicFunctionConfig) return;
    m_dicFunctionConfig.emplace();
    std::optional<std::string> text =
        DataManager::LoadTableText(IsFunctionVersion2 ? "FunctionV2" : "Function");
    if (!text || text->empty()) return;
    std::optional<JsonData> doc = JsonHelper::ToObject(*text);
    if (!doc || !doc->is_array()) {
        engine::Log::Warning("functions", "the feature table is not a JSON array: nothing is locked");
        return;
    }
    for (const JsonData& row : *doc) {
        FunctionData data;
        data.id = JsonHelper::GetInt(row, "ID", 0);
        data.eFunctionID = static_cast<ConstData::eFunctions>(data.id);
        data.name = JsonHelper::GetString(row, "Name");
        data.openLevel = JsonHelper::GetInt(row, "OpenLevel", 0);
        (*m_dicFunctionConfig)[data.eFunctionID] = data;
    }
}

const FunctionMgr::FunctionData* FunctionMgr::Row(ConstData::eFunctions eFunctionID) {
    if (!QoGameConfig::IsFunctionGuideMode()) return nullptr;
    ReadFunctionJsonConfig();
    auto it = m_dicFunctionConfig->find(eFunctionID);
    return it == m_dicFunctionConfig->end() ? nullptr : &it->second;
}

bool FunctionMgr::IsLockFunction(ConstData::eFunctions eFunctionID) {
    const FunctionData* row = Row(eFunctionID);
    if (!row) return false;
    DataManager* data = DataManager::S();
    int level = data ? data->Level() : 1;
    return level < row->openLevel;
}

int FunctionMgr::GetUnLockFunctionLevel(ConstData::eFunctions eFunctionID) {
    const FunctionData* row = Row(eFunctionID);
    return row ? row->openLevel : 0;
}
