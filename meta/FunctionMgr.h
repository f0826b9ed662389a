#pragma once
// The feature gating: in the function-guide variant of the A/B test the home-screen features open
// one after another as the player's experience level grows. The table of opening levels is read
// from the data bundle ("Function", or "FunctionV2" for the second table version); outside
// function-guide mode nothing is locked.
#include "framework/Singleton.h"
#include "table/ConstData.h"

#include <map>
#include <optional>
#include <string>

class FunctionMgr : public Kestrel::TSingleton<FunctionMgr> {
public:
    struct FunctionData {
        int id = 0;
        ConstData::eFunctions eFunctionID = static_cast<ConstData::eFunctions>(0);
        std::string name;
        int openLevel = 0;
    };

    bool IsFunctionVersion2 = false;

    void OnSingletonInit() override;
    // Re-reads the A/B gating variant, drops the loaded table and loads again.
    void RefreshVersionByCloud();

    // False when gating is off or the feature has no row; else the experience level is below the
    // row's opening level.
    bool IsLockFunction(ConstData::eFunctions eFunctionID);
    // 0 when gating is off or the feature has no row; else the row's opening level.
    int GetUnLockFunctionLevel(ConstData::eFunctions eFunctionID);

private:
    void ReadFunctionJsonConfig();
    const FunctionData* Row(ConstData::eFunctions eFunctionID);

    std::optional<std::map<ConstData::eFunctions, FunctionData>> m_dicFunctionConfig;
};
