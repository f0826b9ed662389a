#pragma once
// The panel and dialog manager of scene "game": every screen is opened and closed by its name.
//
// Templates are registered by name (UIMgr::RegisterTemplate, usually from the screen's
// FooTemplate.cpp) and copied under the scene object "Canvas" when opened. The manager keeps
// books of the persistent panels, the game panels, the sliding panels (0.3 s slide from the right)
// with the system panels, and the dialogs (stacked by sorting order in "PopupLayer"); it counts the
// requests for the full-screen touch blocker, announces every opening and closing on the event
// bus, moves the top bar between its main menu and a panel's sub-menu, and re-fits banner and
// cut-out layouts when the screen size changes.
#include "app/UIClassName.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "framework/EventSystem.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class Canvas;
class Tween;
} // namespace engine

class UIMgr : public engine::Component {
public:
    using eUIClassName = Kestrel::eUIClassName;
    using eUICommonClassName = Kestrel::eUICommonClassName;
    using OpenAction = std::function<void(engine::SceneObject* object)>;
    using Action = std::function<void()>;
    using TokenFinished = std::function<void()>;
    using TokenArrived = std::function<void(float secondsToLast)>;

    static constexpr double MOVE_PANEL_DURATION = 0.3;
    // The most coins one offer-wall message may add (an offer pays far less): a larger amount, zero
    // or a negative one is refused with an error line; the sum saturates as every coin change does.
    static constexpr int kMaxOfferWallCoins = 100000;
    // The names of the manager's own templates.
    static constexpr const char* kCoinFlyIconTemplate = "UIMgr/CoinFlyIcon";
    static constexpr const char* kTokensFlyTemplate = "UIMgr/TokensFly";
    static constexpr const char* kGrayPanelTemplate = "UIMgr/GrayPanel";
    static constexpr const char* kMedalBarTemplate = "UIMgr/MedalBar";

    // ---- the registry (process-wide; each manager copies it when it is created)
    // Registers the template builder under the screen's enumerator name.
    static void RegisterTemplate(eUIClassName name, std::function<void(engine::SceneObject&)> builder);
    static void RegisterCommonTemplate(eUICommonClassName name,
                                       std::function<void(engine::SceneObject&)> builder);
    // The engine template name of a screen ("" when none is registered).
    static std::string TemplateNameOf(eUIClassName name);

    // The live manager.
    static UIMgr* Current() { return s_current.Get(); }

    bool isEditor = false;

    // ---- persistent and game panels
    engine::SceneObject* OpenDontDestroyPanel(eUIClassName name, OpenAction openActionCallBack = nullptr,
                                              const Kestrel::ObjectArray& params = {});
    engine::SceneObject* OpenGamePanel(eUIClassName name, OpenAction openActionCallBack = nullptr,
                                       const Kestrel::ObjectArray& params = {});
    void CloseGamePanel(eUIClassName name);

    // ---- sliding and system panels
    engine::SceneObject* OpenUIPanel(eUIClassName name, OpenAction openActionCallBack = nullptr,
                                     bool bSystemPanel = false, const Kestrel::ObjectArray& params = {});
    void CloseUIPanel(eUIClassName name, bool bForceRemove = false, bool bSystemPanel = false);
    bool CloseLastOpenPanel();
    eUIClassName GetLastPanelEClassName() const;
    int openPanelCount() const { return static_cast<int>(m_listOpenNoSystemPanels.size()); }
    bool HaveOpenedUIPanel() const;
    engine::SceneObject* GetOpenedUIPanelByName(eUIClassName name) const;

    // ---- dialogs
    engine::SceneObject* OpenUIDialog(eUIClassName name, OpenAction openActionCallBack = nullptr,
                                      const Kestrel::ObjectArray& params = {});
    void CloseUIDialog(eUIClassName name);
    engine::SceneObject* GetOpenedDialogByName(eUIClassName name) const;
    int GetOpenedDialogCount() const;
    static std::string GetCommonUITemplateByName(eUICommonClassName name);

    // ---- the touch blocker
    void TriggerBlockPanel(bool bOpen, Action callBack);
    int blockTime() const { return m_nBlockTime; }

    // ---- shared effects
    void PlaySound(std::shared_ptr<engine::AudioClip> clip, engine::SceneObject* canvasObject = nullptr,
                   float volumeScale = 1, double delay = 0);
    void StopSound();
    float ShowGetCoinsFlyCoinsIconToTop(engine::Vec3 startPt, engine::Vec3 endPt, engine::SpritePtr spr);
    void ShowTokensFlyAnimation(int tokenCount, engine::SpritePtr sprite, engine::Vec3 startPosition,
                                engine::Vec3 endPosition, engine::Vec2 targetSize, TokenFinished finished,
                                TokenArrived arrived, engine::Vec2 startSize = {},
                                engine::SceneObject* customTokenObject = nullptr);
    void ShowNotEnoughCoin();
    void ShowGrayPanel(float lifeTime);
    void HideGrayPanel();
    engine::SceneObject* CreateMedalBar(engine::SceneObject* parent);

    // A placeholder interstitial with that token (a run without the native ad front).
    void OnShowEditorTestInterstitial(const std::string& token);

    // The scene object "Canvas" (looked up by name when not cached).
    engine::SceneObject* GetCanvas();

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    using Book = std::map<eUIClassName, engine::Handle<engine::SceneObject>>;

    engine::SceneObject* CreateUI(eUIClassName name);
    static engine::SceneObject* Booked(const Book& book, eUIClassName name);
    static engine::Canvas* PopupCanvas(engine::SceneObject* object);
    bool IsLivePanel(eUIClassName name) const; // booked and not sliding out
    void EnterSlide(eUIClassName name, engine::SceneObject* panel);
    void FinishClose(eUIClassName name);
    void ReleaseEnterBlock(eUIClassName name);
    void RemoveFromLists(eUIClassName name);
    void MoveTopMenu(bool bShowMainMenu, const std::string& title);
    void OnRestartApp(int key, const Kestrel::ObjectArray& params);
    void RefitScreen();
    // Forgets dialogs destroyed without the manager; gives the open popups the orders 1 .. n in
    // their present order.
    void PruneDialogs();
    void RepackPopups();
    void SpawnCoinIcon();

    static inline engine::Handle<UIMgr> s_current;

    std::map<eUIClassName, std::string> m_dicRegisteredUI;
    std::map<eUICommonClassName, std::string> m_dicRegisteredCommonUI;
    Book m_dicDontDestroyPanel;
    Book m_dicOpendPanel;
    std::vector<eUIClassName> m_listOpenPanels;
    std::vector<eUIClassName> m_listOpenNoSystemPanels;
    Book m_dicOpendDiglog;
    int m_popupCount = 0;
    int m_nBlockTime = 0;
    engine::Handle<engine::SceneObject> _goCanvas;
    int m_previousScreenWidth = 0;
    int m_previousScreenHeight = 0;
    // Panels sliding in (their block request still held) and sliding out.
    std::set<eUIClassName> m_enteringPanels;
    std::set<eUIClassName> m_closingPanels;
    bool m_registeredRestart = false;

    int flyIconIndex = 0;
    engine::Vec3 startPos;
    engine::Vec3 endPos;
    engine::SpritePtr m_spr;
};
