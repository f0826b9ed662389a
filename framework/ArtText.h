#pragma once
// A string shown as a row of picture characters.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

#include <string>
#include <vector>

enum class ArtTextAlign { Center = 0, Left = 1, Right = 2 };

struct ArtCharacter {
    engine::SpritePtr sprite;
    std::string character; // one character
};

class ArtText : public engine::Component {
public:
    std::string mText;
    engine::Color mTextColor{1, 1, 1, 1};
    ArtTextAlign align = ArtTextAlign::Center;
    float gapX = 0;
    std::vector<ArtCharacter> artChars;

    const std::string& text() const { return mText; }
    // Rebuilds only when the text differs.
    void text(const std::string& value);
    engine::Color textColor() const { return mTextColor; }
    void textColor(engine::Color c);
    // Always rebuilds.
    void SetText(const std::string& value);

    void OnStart() override { SetText(mText); }

    // The template of one picture character (an object with a canvas image).
    static constexpr const char* kCharTemplate = "artChar";
};
