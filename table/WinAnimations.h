#pragma once
// The 31 win animations: object templates named "WinAnimation_0" to "WinAnimation_30" (the names the art
// registry lists), each its own short animation of generated shapes (cards, suits, confetti, stars, rings,
// rays). A template's root carries the WinAnimationPlayer that moves its pieces; its child "Stage" carries
// the animator, whose clip shows the title and, at its end, calls the relay (WinAni3dEvents on the
// same object) by name. The templates are drawn for the table scale 0.9 in world units around the
// origin.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/World.h"

#include <string>
#include <vector>

class WinAnimations {
public:
    static constexpr int kCount = 31;
    // The sorting order of the first piece; the pieces and the title draw above the table's cards.
    static constexpr int kBaseSortingOrder = 20000;

    static std::string TemplateName(int index);
    // A short name of what the animation shows ("Card fountain").
    static const char* Title(int index);
    static float Duration(int index);
    // Registers the 31 templates (once per process).
    static void RegisterTemplates();
    // A copy of the template of that index at the top of the scene; null for an index outside 0..30.
    static engine::SceneObject* Instantiate(int index);
};

// Moves the pieces of one win animation: each piece's place, turn, size and alpha are a function
// of the animation's time, so the animation plays the same on every machine.
class WinAnimationPlayer : public engine::Component {
public:
    struct Piece {
        engine::Handle<engine::SceneObject> object;
        engine::Handle<engine::SpriteRenderer> sprite;
        engine::Handle<engine::TextMesh> text;
        engine::Color color{1, 1, 1, 1};
        float seed[4] = {0, 0, 0, 0}; // fixed random values in [0, 1)
        float baseScale = 1;
    };
    struct State {
        engine::Vec2 position;
        float rotation = 0;
        engine::Vec2 scale{1, 1};
        float alpha = 1;
    };

    int index = 0;
    float duration = 3;
    std::vector<Piece> pieces;

    float Time() const { return m_time; }
    // The state of piece i at time t.
    State Evaluate(int i, float t) const;

    void OnStart() override;
    void OnUpdate() override;

private:
    void Apply();
    float m_time = 0;
};
