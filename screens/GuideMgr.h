#pragma once
// The guide layer: the step table of the guided tour (read from the data bundle, one of two
// versions by the A/B test) and the requests of the screens to point a finger at a button. The
// guided tour itself is over at every start (the stored step is -1), so no step names a button
// and no step guide is shown; the one-time forced guides (the Play button of the first home
// screen, the sign-in's free doubling, the result's free coins) put up the guide dialog.
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/Singleton.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
}

class GuideMgr : public Kestrel::TSingleton<GuideMgr> {
public:
    // One row of the step table.
    struct GuideStepData {
        int id = -1;
        int nextID = 0;
        bool isKeyStep = false;
        std::optional<std::string> showUIName;
        std::optional<std::string> buttonName;
        std::optional<std::vector<std::string>> finishConditionType;
        std::optional<std::vector<std::string>> finishConditionValue;

        // A fresh row: id -1, everything else empty.
        void Init() { *this = GuideStepData{}; }
    };

    bool IsGuideVersion2 = false;

    void OnSingletonInit() override;
    // Drops the table, re-reads the A/B guide variant and reads the table again.
    void RefreshVersionByCloud();
    // Stores guide step -1 (no guide) as the key step, without announcing it.
    void RefreshCurrentGuideData(bool bLaunch);
    bool IsKeyStep(int stepId) const;
    // The button the current step points at; the tour is over, so always empty.
    std::string GetGuideButtonName() const;
    // A step guide on a button: taken, and nothing is shown (this game shows no guides).
    void ProcessGuideStep(engine::Button* targetButton, bool bRevertTarget, int maskAlpha,
                          float fDelayShowMask, bool bScaleAnimation, float fHandOffsetX, float fHandOffsetY);
    // A forced guide on a button: taken, and nothing is shown; the caller goes on at once.
    void ProcessForceGuides(int forceGuideId, engine::Button* target, bool revert, int maskAlpha, float delay,
                            engine::Vec2 handOffset);
    // The top bar's close button (type 1): ends a current step whose finish condition it is.
    void ClickForceGuide(int buttonType);

    // ---- for tests and the debug overlay
    const std::map<int, GuideStepData>& Table() const { return m_dicGuideConfig; }
    const std::vector<int>& KeySteps() const { return m_listKeyStepID; }
    const GuideStepData& CurrentStep() const { return m_currentGuideStepData; }
    int lastForceGuideId = -1;
    int GuideRequests() const { return m_guideRequests; }

    // Parses a step table's text; an unusable text gives an empty table (and a log line).
    static std::map<int, GuideStepData> ParseTable(const std::string& text, std::vector<int>* keySteps);

private:
    void ReadGuideJsonConfig();

    std::map<int, GuideStepData> m_dicGuideConfig;
    bool m_tableRead = false;
    std::vector<int> m_listKeyStepID;
    GuideStepData m_currentGuideStepData;
    int m_guideRequests = 0;
};
