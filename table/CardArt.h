#pragma once
// The card table names its card art and asks for it here, and only here: the face background of
// a grade, the number and suit sprites of a card, the selected card back. The art registry answers
// through the resolver; without one (or for a name it does not know) a plain placeholder of the
// right size stands in, so the table always draws and measures the same.
#include "engine/Sprite.h"
#include "table/CardInfo.h"

#include <functional>
#include <string>

class CardArt {
public:
    using Resolver = std::function<engine::SpritePtr(const std::string& name)>;
    static void SetResolver(Resolver resolver);
    static engine::SpritePtr Get(const std::string& name);

    static std::string FrontName(const CardInfo& info);
    static std::string NumberName(const CardInfo& info);
    static std::string SuitName(const CardInfo& info, bool big);
    // The selected card back.
    static std::string BackName();
    // Scale of the number sprite (large-print or not) and of the big suit sprite.
    static float SpriteScale(bool large) { return large ? 1.2f : 1.0f; }
};
