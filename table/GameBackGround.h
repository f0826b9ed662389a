#pragma once
// The table background: the selected background item's picture behind the cards (the built-in
// picture at once, a city's full picture once its asynchronous load is done), and the home
// picture, shown exactly while no game is on.
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"
#include "framework/EventSystem.h"

#include <functional>
#include <memory>

class ShopItem;
class ShopItemBackground;

class GameBackGround : public engine::Component {
public:
    // A pending load of a city's full background.
    class BackgroundRequest : public engine::AsyncOperation {
    public:
        // The loaded picture; null when the load gave none (or no texture).
        virtual std::shared_ptr<engine::Texture> Texture() const = 0;
        virtual void Abort() = 0;
    };
    using RequestSource = std::function<std::shared_ptr<BackgroundRequest>(ShopItemBackground& item)>;
    // The loads of city backgrounds (none for the built-in background), joined at start-up to the
    // city bundles of the journey; without a source every item keeps the built-in picture.
    static void SetRequestSource(RequestSource source);

    // The background of the game scene, under the interface root "Canvas" behind everything else;
    // made when the scene has none.
    static GameBackGround* EnsureInScene();

    engine::Handle<engine::RawImage> m_RawImageBG;
    engine::Handle<engine::Image> m_homeImageBg;

    engine::Routine LoadBackgroundAsync(std::shared_ptr<ShopItemBackground> item);
    ShopItemBackground* ShownItem() const { return m_oldBackgroundItem.get(); }
    bool Loading() const { return m_loadBgRoutine.IsRunning(); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void recvChangeTheme(int, const Kestrel::ObjectArray&);
    void recvChangeStatus(int, const Kestrel::ObjectArray&);

    engine::RoutineHandle m_loadBgRoutine;
    std::shared_ptr<BackgroundRequest> m_loadBgRequest;
    std::shared_ptr<ShopItemBackground> m_oldBackgroundItem;
    static inline RequestSource s_requestSource;
};
