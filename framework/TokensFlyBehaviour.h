#pragma once
// The reward-token effect: a burst of tokens fades in at a start point with a count label, then
// the tokens fly one after another to a target, growing or shrinking to its size; callbacks report
// the first arrival and the end.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

#include <functional>
#include <vector>

class TokensFlyBehaviour : public engine::Component {
public:
    using FinishedCallback = std::function<void()>;
    using TokenArrivedCallback = std::function<void(float secondsUntilLast)>;

    FinishedCallback finishedCallback;
    TokenArrivedCallback tokenArrivedCallback;
    engine::SpritePtr tokenSprite;
    int tokensNum = 0;
    engine::Vec3 startPosition;
    engine::Vec3 endPosition;
    engine::Vec2 startRectTransformSize;
    engine::Vec2 endRectTransformSize;
    engine::Handle<engine::SceneObject> customTokenObject;
    std::vector<engine::Handle<engine::Image>> m_tokenObjs; // the token slots
    engine::Handle<engine::Text> m_tokensNumText;
    engine::Handle<engine::SceneObject> m_contentObj;

    void OnCreate() override;
    void OnStart() override;
    void FlyPhase();

private:
    int UsedCount() const;
    void Finish();
};
