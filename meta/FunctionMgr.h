#pragma once
// The feature gating. In the function-guide variant of the A/B test the home-screen features open
// one after another as the player's experience level grows; the opening levels are the table
// "Function" (or "FunctionV2" in the table's second version) of the data bundle. Outside that
// variant nothing is locked, and a feature without a row is never locked.
#include "framework/Singleton.h"
#include "table/ConstData.h"

#include <map>
#include <optional>
#include <string>

class FunctionMgr : public Kestrel::TSingleton<FunctionMgr> {
public:
    struct FunctionData {
        int id = 0;
        ConstData::eFunctions eFunctionID{};
        std::string name;
        int openLevel = 0;
    };

    bool IsFunctionVersion2 = false;

    void OnSingletonInit() override;
    // Re-reads the A/B table version, drops the loaded table and loads it again.
    void RefreshVersionByCloud();

    // Locked: gating on, the feature has a row and the experience level is below its opening level.
    bool IsLockFunction(ConstData::eFunctions eFunctionID) const;
    // The opening level; 0 when gating is off or the feature has no row.
    int GetUnLockFunctionLevel(ConstData::eFunctions eFunctionID) const;

    // The loaded table (none before loading).
    const std::optional<std::map<ConstData::eFunctions, FunctionData>>& functionConfig() const {
        return m_dicFunctionConfig;
    }

private:
    void ReadFunctionJsonConfig();
    const FunctionData* Row(ConstData::eFunctions eFunctionID) const;

    std::optional<std::map<ConstData::eFunctions, FunctionData>> m_dicFunctionConfig;
};
