#pragma once
// The art the game controller and the end-of-game screens take from the art registry.
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

class GameArt {
public:
    // The template of the win animation to play now (the one just bought or picked, else a
    // random one among those selected); empty when the registry names none.
    static std::string WinAnimationTemplate();
    static std::shared_ptr<engine::Sprite> ExpIcon();
    static std::shared_ptr<engine::Sprite> CoinIcon();
};
