#pragma once
// One entry of the more-games list: the game's icon (read from the picture the SDK downloaded),
// its name and a button that opens the game's store page. The panel's entries carry a "Free"
// button and an outlined name; the result screen's strip shows them plainer, icons 10 units lower.
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "native/MvCBItemMoreGame.h"

class MoreGameCell : public engine::Component {
public:
    static constexpr double kIconTimeoutSeconds = 10;

    engine::Handle<engine::Image> m_imageIcon;
    engine::Handle<engine::SceneObject> m_goShadow;
    engine::Handle<engine::Text> m_textName;
    engine::Handle<engine::Button> m_buttonOpen;
    engine::Handle<engine::Button> m_buttonFree;
    MvCBItemMoreGame m_pItemData;
    engine::SpritePtr m_pSpriteIcon;

    void InitData(const MvCBItemMoreGame& itemData, bool bShowButtonFree);
    // Tap sound; the front tracks the click and opens the game's store page.
    void OnClickOpen();
    bool IconLoading() const { return m_loading; }

    void OnDestroy() override;

private:
    engine::Routine LoadIcon(std::string path);
    bool m_loading = false;
};
