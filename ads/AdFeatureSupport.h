#pragma once
// What the ad-rewarded buttons and dialogs share: holding the card table's game while a dialog is
// up, the test overlay of a slot's policy, and the watch for a no-ads purchase.
#include "engine/Object.h"

#include <functional>
#include <string>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace AdFeatures {

// TriggerGameUpdate with `on`: false holds the card table's game, true gives it back.
void SendGameUpdate(bool on);
// The object's rectangle, or null.
engine::RectTransform* RectOf(engine::SceneObject* object);
// The test overlay: its parent is shown only while the native test switch "TestADPolicy" is on,
// and then the text is filled.
void RefreshPolicyOverlay(engine::Text* text, const std::function<std::string()>& policy);

// Calls onNoAds once a no-ads bundle (or a kind derived from it) is bought, while watching.
class NoAdsPurchaseWatch {
public:
    ~NoAdsPurchaseWatch() { Stop(); }
    void Start(std::function<void()> onNoAds);
    void Stop();

private:
    bool m_watching = false;
};

} // namespace AdFeatures
