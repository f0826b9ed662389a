/*
 * Builds the table's background layer and keeps its two pictures in step with the game. A theme
 * event puts up the selected item's own sprite at once, then a coroutine waits for a fuller
 * picture from the request source and replaces it. A status event shows or hides the home picture.
 * The shown item, the coroutine handle and the request belong together, so a change of item lets
 * go of all three before a new load starts.
 */
#include "table/GameBackGround.h"

#include "app/DataManager.h"
#include "app/UIKit.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "shop/ShopItemBackground.h"
#include "table/GameMgr.h"

using Kestrel::ePropertyMessage;
using Kestrel::eUICommonMessage;
using Kestrel::EventSystem;
using Kestrel::ObjectArray;
using Kestrel::OnEvent;

void GameBackGround::SetRequestSource(RequestSource source) {
    s_requestSource = std::move(source);
}

GameBackGround* GameBackGround::EnsureInScene() {
    auto& rt = engine::Runtime::Get();
    if (auto* existing = rt.FindComponent<GameBackGround>()) return existing;
    engine::SceneObject* canvas = rt.Find("Canvas");
    if (!canvas) return nullptr;
    engine::Runtime::BuildScope scope;
    engine::SceneObject* root = UIKit::Stretched("GameBackGround", canvas);
    root->SetAsFirstSibling();
    auto* raw = root->AddComponent<engine::RawImage>();
    raw->texture(UIKit::TableTexture());
    raw->raycastTarget(false);
    // The home picture stands where the city scene of the home screen stands (the square above
    // the bottom bar, behind its home menu): the logo in the upper part, the title under it and
    // above the journey's progress bar. With a city on show the city covers both whole; without
    // one nothing of the home menu lies over them.
    engine::SceneObject* home = UIKit::Rect("HomeImage", root, {0.5f, 0}, {0.5f, 0}, {0, 655}, {180, 236});
    auto* homeImage = home->AddComponent<engine::Image>(); // its logo comes when it shows
    homeImage->raycastTarget(false);
    // The title is a child of the home picture, so switching that one object on or off takes both
    // along.
    engine::SceneObject* title = UIKit::Rect("Title", home, {0.5f, 0}, {0.5f, 0}, {0, -36}, {580, 56});
    engine::Text* titleText = UIKit::AddText(title, UIKit::Tr("Klondike Solitaire"), 40, UIKit::kWhite,
                                             engine::TextAnchor::MiddleCenter, true);
    titleText->raycastTarget(false);
    UIKit::FitWidth(titleText, 580);
    home->SetActive(false);
    auto* bg = root->AddComponent<GameBackGround>();
    bg->m_RawImageBG = raw;
    bg->m_homeImageBg = homeImage;
    return bg;
}

void GameBackGround::OnCreate() {
    auto* bus = EventSystem::S();
    bus->Register(ePropertyMessage::ChangeTheme, OnEvent(this, &GameBackGround::recvChangeTheme));
    bus->Register(eUICommonMessage::ChangeStatus, OnEvent(this, &GameBackGround::recvChangeStatus));
}

void GameBackGround::OnDestroy() {
    auto* bus = EventSystem::S();
    bus->UnRegister(ePropertyMessage::ChangeTheme, OnEvent(this, &GameBackGround::recvChangeTheme));
    bus->UnRegister(eUICommonMessage::ChangeStatus, OnEvent(this, &GameBackGround::recvChangeStatus));
    // A load still pending has nowhere to put its picture once the component goes.
    if (m_loadBgRequest) m_loadBgRequest->Abort();
}

void GameBackGround::recvChangeTheme(int, const ObjectArray&) {
    auto* data = DataManager::S();
    if (!data) return;
    auto selected = std::dynamic_pointer_cast<ShopItemBackground>(data->GetSelectedShopBackground());
    // Picking the shown item again must not clear its sprite or restart its load. When nothing is
    // selected the test is passed over, so the old item is still released below.
    if (selected && selected == m_oldBackgroundItem) return;
    if (m_oldBackgroundItem) {
        // The coroutine stops before its request is aborted; the other way round it could wake on
        // the abort and put the old item's picture over the new one.
        m_loadBgRoutine.Stop();
        if (m_loadBgRequest) m_loadBgRequest->Abort();
        m_oldBackgroundItem->ClearItemResourceSprite();
        m_loadBgRoutine = engine::RoutineHandle();
        m_loadBgRequest = nullptr;
    }
    // No texture is set on this path, so the image keeps the one it had.
    if (!selected) {
        m_oldBackgroundItem = nullptr;
        return;
    }
    m_oldBackgroundItem = selected;
    if (auto* raw = m_RawImageBG.Get()) {
        auto sprite = selected->itemResourceSprite();
        if (sprite) raw->texture(sprite->GetTexture());
    }
    m_loadBgRoutine = StartRoutine(LoadBackgroundAsync(selected));
}

engine::Routine GameBackGround::LoadBackgroundAsync(std::shared_ptr<ShopItemBackground> item) {
    std::shared_ptr<BackgroundRequest> request;
    // Index 0 never asks for a load. A missing source or a null request ends the same way, with
    // the sprite that recvChangeTheme has already put up.
    if (item && item->index != 0 && s_requestSource) request = s_requestSource(*item);
    m_loadBgRequest = request;
    if (!request) co_return;
    co_await engine::WaitDone(request);
    // The image is looked up after the wait, since it may have gone meanwhile; a null texture
    // leaves the first picture standing.
    if (auto texture = request->Texture())
        if (auto* raw = m_RawImageBG.Get()) raw->texture(texture);
    m_loadBgRoutine = engine::RoutineHandle();
    m_loadBgRequest = nullptr;
}

void GameBackGround::recvChangeStatus(int, const ObjectArray&) {
    // The event's arguments are ignored and the state is read from the manager. No manager counts
    // as no game, so the home picture shows.
    auto* mgr = GameMgr::Peek();
    bool inGame = mgr && mgr->IsInGame();
    if (!m_homeImageBg) return;
    m_homeImageBg->Owner().SetActive(!inGame);
    // the logo's pixels are held only while it shows
    m_homeImageBg->sprite(inGame ? nullptr : engine::Sprite::Create(UIKit::LogoTexture(), "home_logo"));
}
