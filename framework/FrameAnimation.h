#pragma once
// A flip-book of sprites on the object's sprite renderer, a number of cycles or endlessly.
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/World.h"

#include <vector>

class FrameAnimation : public engine::Component {
public:
    std::vector<engine::SpritePtr> sprites;
    float interval = 0.1f;
    int times = 0; // cycles left; -1 endless
    float timer = 0;
    int frameNO = 0;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;

    void OnCreate() override {
        spriteRenderer =
            engine::Handle<engine::SpriteRenderer>(Owner().GetComponent<engine::SpriteRenderer>());
    }
    void OnStart() override { Show(frameNO); }
    void OnUpdate() override;

private:
    void Show(int frame);
};
