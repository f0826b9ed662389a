/*
 * Loads the guide step table for the chosen variant and answers questions about it. The variant
 * flag picks the table's name, ReadGuideJsonConfig loads the text once, and ParseTable turns it
 * into rows keyed by step id plus a list of key steps. Requests from screens to guide a button are
 * merely counted here. Progress is not kept in this class but in PlayerStorageMgr, which
 * ClickForceGuide and RefreshCurrentGuideData write to.
 */
#include "screens/GuideMgr.h"

#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoGameConfig.h"
#include "app/UIMgr.h"
#include "framework/JsonHelper.h"
#include "framework/Log.h"
#include "screens/GuideDialog.h"

namespace {

// Splits at semicolons and keeps empty pieces: "a;b" gives two entries, "a;" gives "a" and an
// empty one. An empty text gives no list at all, so callers test the optional first.
std::optional<std::vector<std::string>> SplitList(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(';', start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

// A missing key and an explicit null both give no value, which stays distinct from a text that is
// present but empty.
std::optional<std::string> OptionalText(const JsonData& row, const char* key) {
    if (!JsonHelper::ContainsKey(row, key)) return std::nullopt;
    const JsonData* value = JsonHelper::GetJsonData(row, key);
    if (!value || value->is_null()) return std::nullopt;
    return JsonHelper::GetString(row, key);
}

} // namespace

void GuideMgr::OnSingletonInit() {
    // The variant must be known before the table is read, since it decides which table is loaded.
    IsGuideVersion2 = QoGameConfig::IsForceGuideVersion2();
    ReadGuideJsonConfig();
    m_currentGuideStepData.Init();
}

void GuideMgr::RefreshVersionByCloud() {
    m_listKeyStepID.clear();
    m_dicGuideConfig.clear();
    // Without this reset ReadGuideJsonConfig would return at once and leave the table just cleared
    // empty.
    m_tableRead = false;
    IsGuideVersion2 = QoGameConfig::IsForceGuideVersion2();
    ReadGuideJsonConfig();
    m_currentGuideStepData.Init();
}

// Rows that are not objects are skipped, and an absent number counts as 0. The key step list is
// optional: a null pointer means the caller does not want it.
std::map<int, GuideMgr::GuideStepData> GuideMgr::ParseTable(const std::string& text,
                                                            std::vector<int>* keySteps) {
    std::map<int, GuideStepData> table;
    if (text.empty()) return table;
    std::optional<JsonData> parsed = JsonHelper::ToObject(text);
    if (!parsed || !parsed->is_array()) {
        Kestrel::Log::e("GuideMgr: the guide table is not a list; no guide steps");
        return table;
    }
    for (const JsonData& row : *parsed) {
        if (!row.is_object()) continue;
        GuideStepData data;
        data.id = JsonHelper::GetInt(row, "ID", 0);
        data.nextID = JsonHelper::GetInt(row, "NextID", 0);
        data.isKeyStep = JsonHelper::GetInt(row, "IsKeyStep", 0) == 1;
        data.showUIName = OptionalText(row, "ShowUIName");
        data.buttonName = OptionalText(row, "ButtonName");
        data.finishConditionType = SplitList(JsonHelper::GetString(row, "FinishConditionType"));
        data.finishConditionValue = SplitList(JsonHelper::GetString(row, "FinishConditionValue"));
        // Checked before the key step list is extended, so a repeated id cannot enter that list
        // twice. Rows without an ID all count as step 0, so the first of them is kept.
        if (table.count(data.id)) {
            Kestrel::Log::w("GuideMgr: guide step {0} is listed twice; the first is kept", data.id);
            continue;
        }
        if (data.isKeyStep && keySteps) keySteps->push_back(data.id);
        table.emplace(data.id, std::move(data));
    }
    return table;
}

void GuideMgr::ReadGuideJsonConfig() {
    if (m_tableRead) return;
    // Set before loading, so a missing or empty table is not tried again until
    // RefreshVersionByCloud clears the flag.
    m_tableRead = true;
    m_dicGuideConfig.clear();
    m_listKeyStepID.clear();
    const char* name = IsGuideVersion2 ? "GuideStepV2" : "GuideStep";
    std::optional<std::string> text = DataManager::LoadTableText(name);
    if (!text || text->empty()) return;
    m_dicGuideConfig = ParseTable(*text, &m_listKeyStepID);
}

void GuideMgr::RefreshCurrentGuideData(bool) {
    PlayerStorageMgr::S()->SaveGuideStep(-1, true, false);
}

bool GuideMgr::IsKeyStep(int stepId) const {
    for (int id : m_listKeyStepID)
        if (id == stepId) return true;
    return false;
}

std::string GuideMgr::GetGuideButtonName() const {
    return {};
}

// The screens ask for their guides with every parameter, but this game's guide layer shows
// nothing: the request is taken and no screen ever waits for a guide.
void GuideMgr::ProcessGuideStep(engine::Button* targetButton, bool, int, float, bool, float, float) {
    if (targetButton) ++m_guideRequests;
}

void GuideMgr::ProcessForceGuides(int forceGuideId, engine::Button* target, bool, int, float, engine::Vec2) {
    // The id is recorded even when there is no target, while the request count rises only with
    // one.
    lastForceGuideId = forceGuideId;
    if (target) ++m_guideRequests;
}

// Does nothing while the current step has the fresh id -1. Otherwise the stored step's row must
// have "forceClick" as its first condition type and the button's number as its first value. For
// button type 1, a value of "1;2" matches and "2;1" does not, as later entries are not looked at.
void GuideMgr::ClickForceGuide(int buttonType) {
    if (m_currentGuideStepData.id == -1) return;
    auto* storage = PlayerStorageMgr::S();
    auto it = m_dicGuideConfig.find(storage->guideStep());
    if (it == m_dicGuideConfig.end()) return;
    const GuideStepData& step = it->second;
    if (!step.finishConditionType || step.finishConditionType->empty() ||
        step.finishConditionType->front() != "forceClick")
        return;
    if (!step.finishConditionValue || step.finishConditionValue->empty() ||
        step.finishConditionValue->front() != std::to_string(buttonType))
        return;
    storage->SaveGuideStep(step.nextID, IsKeyStep(step.nextID), true);
    RefreshCurrentGuideData(false);
}
