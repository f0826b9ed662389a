#pragma once
// Fades the sprites, world texts, canvas texts and images of an object (and its children) between
// two opacities, a number of turns or endlessly, on game time.
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"

#include <vector>

class FadeAction : public engine::Component {
public:
    std::vector<engine::Handle<engine::SpriteRenderer>> srList;
    std::vector<engine::Handle<engine::TextMesh>> tmList;
    std::vector<engine::Handle<engine::Text>> txList;
    std::vector<engine::Handle<engine::Image>> imgList;
    int times = 0; // turns left; -1 endless
    bool fading = false;
    bool fadeChild = true;
    float fadeTime = 1;
    float minOpacity = 0;
    float maxOpacity = 1;
    bool restore = true;
    float oldAlpha = 1;
    float startDelay = 0;
    bool isStart = false;
    float fadeSpeed = 0;
    // A glow is ambient: it moves in steps, a few a second (none by default: every frame).
    engine::AmbientSteps steps;

    // fadeSpeed from the opacity range and the fade time; a fade time of 0 or less ends the fade.
    void SetFadeSpeed();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    bool FirstAlpha(float& alpha) const;
    void SetAll(float alpha, bool onlyDifferent);
};
