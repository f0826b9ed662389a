#pragma once
// A stand-in interstitial for a run without the native ad front: a full screen that shows its
// token and, when closed, reports the dismissal to the native-message receiver as the SDK would.
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

#include <string>

class TestInterstitial : public engine::Component {
public:
    std::string token;
    engine::Handle<engine::Text> m_tokenText;
    engine::Handle<engine::Button> m_closeButton;

    // Builds one under the canvas (or at the top) with that token.
    static TestInterstitial* Create(engine::SceneObject* canvas, const std::string& token);

    void OnStart() override;
    void OnClickClose();
};
