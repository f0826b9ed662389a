#include "table/GameArt.h"

#include "app/ResMgr.h"

std::string GameArt::WinAnimationTemplate() {
    auto* res = ResMgr::S();
    return res ? res->GetWinAnimation() : std::string();
}

std::shared_ptr<engine::Sprite> GameArt::ExpIcon() {
    auto* res = ResMgr::S();
    return res ? res->GetExpIcon().MakeSprite() : nullptr;
}

std::shared_ptr<engine::Sprite> GameArt::CoinIcon() {
    auto* res = ResMgr::S();
    return res ? res->GetCoinIcon().MakeSprite() : nullptr;
}
