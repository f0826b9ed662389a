#pragma once
// The art the game controller and the end-of-game screens take from the art registry.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
class AudioClip;
} // namespace engine

class GameArt {
public:
    // The template of the win animation to play now (the one just bought or picked, else a
    // random one among those selected); empty when the registry names none.
    static std::string WinAnimationTemplate();
    static std::shared_ptr<engine::Sprite> ExpIcon();
    static std::shared_ptr<engine::Sprite> CoinIcon();
    // The rising clips of consecutive foundation moves ("card_GotoDest_0" ... of the sound
    // bundle), loaded once; the clips the bundle lacks are left out.
    static const std::vector<std::shared_ptr<engine::AudioClip>>& FoundationSounds();
    static constexpr int kFoundationSoundCount = 5;
};
