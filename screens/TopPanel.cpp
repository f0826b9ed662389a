/*
 * Runs the bar at the top of the screen, switching between its menu, game and tutorial widgets and
 * keeping coins, name, level, score and time current. OnCreate wires the buttons and subscribes to
 * messages, OnDestroy unsubscribes, and a ChangeStatus message decides anew which groups show. At
 * the end of a game AutoShowMenu adds coins or starts the experience display, whose end is
 * announced by ProcessAddExpOver. Tweens and delayed callbacks can outlive the panel, so they hold
 * an engine::Handle to it and test that before use.
 */
#include "screens/TopPanel.h"

#include "app/CommonDialog.h"
#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoGameConfig.h"
#include "app/UIMgr.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/TextLayout.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/SFXMgr.h"
#include "framework/Timer.h"
#include "framework/Utils.h"
#include "meta/FunctionMgr.h"
#include "meta/TaskCityMgr.h"
#include "meta/Trophy.h"
#include "native/MvCB.h"
#include "native/MvSta.h"
#include "native/XkJni.h"
#include "screens/AccountRows.h"
#include "screens/GuideMgr.h"
#include "screens/ScreenNav.h"
#include "screens/UIFBMessengerInviteDialog.h"
#include "shop/BagPanel.h"
#include "shop/IAPMgr.h"
#include "shop/ShopItem.h"
#include "table/BestScoreDialog.h"
#include "table/GameMgr.h"
#include "table/GameUi.h"

#include <algorithm>
#include <memory>

using Kestrel::eGameMessage;
using Kestrel::eUIClassName;
using Kestrel::eUICommonMessage;
using Kestrel::EventSystem;
using Kestrel::ObjectArray;
using Kestrel::OnEvent;

namespace {

// Message arguments arrive as std::any. The pointer form of any_cast gives null on a type mismatch
// instead of throwing, so a missing first argument, or one that is not exactly an int (a float,
// say), yields the fallback.
int FirstInt(const ObjectArray& param, int fallback = 0) {
    if (param.empty()) return fallback;
    if (auto* v = std::any_cast<int>(&param[0])) return *v;
    return fallback;
}

// A step that needs no experience (need at or below 0) shows a full bar.
float Fraction(int cur, int need) {
    if (need <= 0) return 1;
    // The casts come before the division, as whole numbers would turn 30 of 120 into 0 instead of
    // 0.25. The clamp keeps the bar in range: 150 of 120 gives 1, and a negative progress gives 0.
    return std::clamp(static_cast<float>(cur) / static_cast<float>(need), 0.0f, 1.0f);
}

} // namespace

void TopPanel::OnCreate() {
    // Where each menu stands when it shows; the hidden one waits TOP_MOVE_OFFSETY above.
    if (m_goMainMenu) m_mainMenuY = m_goMainMenu->LocalPosition().y;
    // The shown height is saved from the position read before the lift. MoveTopMenu later tweens
    // to that absolute height, so saving the lifted one would leave the menu out of view.
    if (m_goSubMenu) {
        engine::Vec3 p = m_goSubMenu->LocalPosition();
        m_subMenuY = p.y;
        m_goSubMenu->SetLocalPosition({p.x, p.y + TOP_MOVE_OFFSETY, p.z});
    }
    // Skips a button the layout does not have, so every wire call below may be made without a
    // check of its own.
    auto wire = [this](engine::Handle<engine::Button>& button, void (TopPanel::*handler)()) {
        if (button) button->onClick.Set(this, [this, handler] { (this->*handler)(); });
    };
    wire(m_buttonTrophy, &TopPanel::onClickTrophy);
    // The level badge is the trophy standing on the trophy button.
    if (m_buttonTrophy && !m_trophyItem)
        m_trophyItem = m_buttonTrophy->Owner().GetComponentInChildren<TrophyItem>(true);
    wire(m_buttonName, &TopPanel::onClickName);
    for (auto& button : m_buttonCoinShops)
        wire(button, &TopPanel::onClickCoinShop);
    wire(m_buttonSetting, &TopPanel::onClickSetting);
    wire(m_buttonMessenger, &TopPanel::onClickMessenger);
    wire(m_buttonOnSale, &TopPanel::onClickOnSale);
    wire(m_buttonMoreGames, &TopPanel::onClickMoreGames);
    wire(m_buttonCityPreview, &TopPanel::onClickCityPreview);
    wire(m_buttonInGameBag, &TopPanel::onClickInGameBag);
    wire(m_buttonInGameStat, &TopPanel::onClickInGameStat);
    wire(m_buttonTest, &TopPanel::onClickTest);
    wire(m_buttonClose, &TopPanel::onClickClose);
    wire(m_buttonCloudLogin, &TopPanel::onClickCloudLogin);
    RefreshTestButton();
    if (m_textTest) m_textTest->text("Test\n" + MvSta::GetABVersion());
    Listen(true);
}

// One list serves both directions: a message added here is subscribed in OnCreate and removed
// again in OnDestroy. The handlers are bound to this object, so they must be gone before it is.
void TopPanel::Listen(bool on) {
    auto* bus = EventSystem::S();
    auto hook = [bus, on](auto id, const Kestrel::OnEvent& handler) { bus->Listen(id, handler, on); };
    hook(eUICommonMessage::ChangeStatus, OnEvent(this, &TopPanel::recvChangeStatus));
    hook(eUICommonMessage::PlayAddCoinAction, OnEvent(this, &TopPanel::recvPlayAddCoins));
    hook(eUICommonMessage::RefreshCoins, OnEvent(this, &TopPanel::recvRefreshCoins));
    hook(eUICommonMessage::RefreshName, OnEvent(this, &TopPanel::recvRefreshName));
    hook(eUICommonMessage::RefreshBagNew, OnEvent(this, &TopPanel::recvRefreshBagNew));
    hook(eUICommonMessage::RefreshCity, OnEvent(this, &TopPanel::RecvRefreshCity));
    hook(eUICommonMessage::RefreshFBMessengerIcon, OnEvent(this, &TopPanel::recvRefreshFBMessengerIcon));
    hook(eUICommonMessage::UpdateMoreGameIconFinish, OnEvent(this, &TopPanel::recvUpdateMoreGameIconFinish));
    hook(eUICommonMessage::RefreshMoreGameAddCoinHint,
         OnEvent(this, &TopPanel::recvRefreshMoreGameAddCoinHint));
    hook(eUICommonMessage::ShowClosePanelHintFinger, OnEvent(this, &TopPanel::recvShowClosePanelHintFinger));
    hook(eGameMessage::Move, OnEvent(this, &TopPanel::recvMove));
    hook(eGameMessage::ChangeScore, OnEvent(this, &TopPanel::recvChangeScore));
    hook(eGameMessage::RefreshTime, OnEvent(this, &TopPanel::recvRefreshTime));
    hook(eGameMessage::RefreshGameStatRedPoint, OnEvent(this, &TopPanel::recvRefreshGameStatRedPoint));
    if (IAPMgr* iap = IAPMgr::instance()) {
        if (!on) {
            iap->eventPurchaseSuccessed.Remove(this);
        } else {
            iap->eventPurchaseSuccessed.Set(this, [this](const IAPData& data) {
                // Purchases other than the no-ad bundle leave the offer icon and this subscription
                // as they are.
                if (!dynamic_cast<const IAPNoADBundle*>(&data)) return;
                if (IAPMgr* mgr = IAPMgr::instance()) mgr->eventPurchaseSuccessed.Remove(this);
                GameUi::SetActive(m_goOnSale, false);
            });
        }
    }
}

void TopPanel::OnDestroy() {
    Listen(false);
}

void TopPanel::OnStart() {
    // World position at which flying coins land, read by recvPlayAddCoins. It is taken here at
    // start and not measured again for each flight.
    if (m_imageCoin) m_vecTopCoinIconPosition = m_imageCoin->Owner().Position();
    if (auto* data = DataManager::S()) WriteCoins(data->CoinNum());
    // The message handlers double as plain refresh methods. This one and RecvRefreshCity ignore
    // both arguments, so an id of 0 and an empty list will do.
    recvRefreshName(0, {});
    refreshExp(0);
    RefreshInGameBagHint();
    RecvRefreshCity(0, {});
}

// ---------------------------------------------------------------- status

void TopPanel::recvChangeStatus(int, const ObjectArray&) {
    // Without a game manager the panel counts as being in the menu.
    auto* mgr = GameMgr::Peek();
    bool inGame = mgr && mgr->IsInGame();
    bool tutorial = mgr && mgr->isInTutorial;
    // The finger is cleared first because the in-game branch below may raise it again through
    // ShowInGameBagHint; clearing it afterwards would wipe that hint.
    GameUi::SetActive(m_goHintFinger, false);
    // Only a status change sets this flag here. AutoShowMenu shows the main menu during a game
    // without touching it, which is how AutoHideMenu knows that the menu was only borrowed.
    m_bInMenu = !inGame;
    GameUi::SetActive(m_goMainMenu, !inGame);
    GameUi::SetActive(m_goSubMenu, !inGame);
    GameUi::SetActive(m_goOtherMenu, !inGame);
    GameUi::SetActive(m_goInGame, inGame && !tutorial);
    GameUi::SetActive(m_goInTutorial, inGame && tutorial);
    // This line and the next undo what AutoShowMenu may have left behind: a hidden settings button
    // and coin shop buttons that do not react.
    if (m_buttonSetting) m_buttonSetting->Owner().SetActive(true);
    SetButtonCoinShopIsInteractable(true);
    if (!inGame) {
        recvRefreshName(0, {});
        refreshExp(0);
        RefreshOnSale();
        RefreshMessenger();
        RefreshTestButton();
        RefreshMoreGames();
    } else if (!tutorial) {
        refreshExp(0);
        // The readouts are reset through their own handlers. The zero has to be wrapped as an int
        // in std::any, since that is the type FirstInt looks for.
        recvMove(0, ObjectArray{std::any(0)});
        recvChangeScore(0, ObjectArray{std::any(0)});
        recvRefreshTime(0, ObjectArray{std::any(0)});
        GameUi::SetActive(m_goInGameStatRedPoint, false);
        // The statistics button, together with its parent group, stays hidden until the player has
        // a first win.
        int wins = PlayerStorageMgr::S()->totalWinCount();
        if (m_buttonInGameStat && m_buttonInGameStat->Owner().Parent())
            m_buttonInGameStat->Owner().Parent()->SetActive(wins != 0);
        ShowInGameBagHint();
        GameUi::SetActive(m_goInGameBag, !FunctionMgr::S()->IsLockFunction(ConstData::eFunctions::Bag));
    }
}

void TopPanel::ForceHideInGame() {
    GameUi::SetActive(m_goInGame, false);
    GameUi::SetActive(m_goHintFinger, false);
}

// Shows a gain on the main menu. During a game it first brings that menu up, with settings hidden
// and the coin shops disabled so that the player cannot wander off; in the menu it goes straight
// to the gain. AutoHideMenu is the counterpart.
void TopPanel::AutoShowMenu(eAddType addType, int addValue) {
    if (!m_bInMenu) {
        GameUi::SetActive(m_goMainMenu, true);
        if (m_buttonSetting) m_buttonSetting->Owner().SetActive(false);
        SetButtonCoinShopIsInteractable(false);
        GameUi::SetActive(m_goCityLabel, false);
    }
    switch (addType) {
    case eAddType::COIN:
        if (auto* data = DataManager::S()) data->AddCoin(addValue, true);
        break;
    case eAddType::EXP:
        // For a positive gain refreshExp sees to it that the chain continues once the display is
        // done. For 0 or less it merely redraws the bar and announces nothing, hence the separate
        // call below.
        refreshExp(addValue);
        // Nothing to animate: the end-of-game chain goes on at once.
        if (addValue <= 0) FinishExpStep();
        break;
    case eAddType::NONE:
        break;
    }
}

void TopPanel::AutoHideMenu() {
    // In the menu state the main menu belongs on screen, so there is nothing to put away.
    if (m_bInMenu) return;
    GameUi::SetActive(m_goMainMenu, false);
    if (m_buttonSetting) m_buttonSetting->Owner().SetActive(true);
    SetButtonCoinShopIsInteractable(true);
    RecvRefreshCity(0, {});
}

void TopPanel::SetButtonCoinShopIsInteractable(bool b) {
    for (auto& button : m_buttonCoinShops)
        if (button) button->interactable(b);
}

void TopPanel::SetCloseButtonInteractable(bool b) {
    if (m_buttonClose) m_buttonClose->interactable(b);
}

void TopPanel::TriggerGameTopMenuButton(bool bEnable) {
    if (m_buttonInGameBag) m_buttonInGameBag->interactable(bEnable);
    if (m_buttonInGameStat) m_buttonInGameStat->interactable(bEnable);
}

void TopPanel::GuideForceClickClose(float fDelay) {
    // The finished tour names no button, so this shows nothing in practice.
    GuideMgr* guides = GuideMgr::S();
    if (guides->GetGuideButtonName() != "Close" || !m_buttonClose) return;
    guides->ProcessGuideStep(m_buttonClose.Get(), true, 180, fDelay, false, 0, 0);
}

// Swaps the two menus in two halves: one leaves upwards, and its completion starts the other
// coming down. The side menu slides during the whole time. With a duration of 0.4 that is 0.2 out,
// 0.2 in and 0.4 sideways. The title is translated and written only when the submenu is asked for.
void TopPanel::MoveTopMenu(bool bShowMainMenu, float duration, const std::string& panelTitle) {
    m_mainMenuShown = bShowMainMenu;
    float half = duration / 2;
    float canvasWidth = Utils::GetCanvasSize().x;
    engine::Handle<TopPanel> self(this);
    // To the places of the asked state, whatever moves were under way: a second call for the same
    // state, or one that comes before the last one ended, leaves the menus where they belong.
    if (m_goMainMenu) engine::Tweens::KillTarget(*m_goMainMenu);
    if (m_goSubMenu) engine::Tweens::KillTarget(*m_goSubMenu);
    const float mainShown = m_mainMenuY, subShown = m_subMenuY;
    if (!bShowMainMenu) {
        if (m_textTitle) m_textTitle->text(engine::Localization::Translate(panelTitle));
        if (m_goMainMenu) {
            engine::Tweens::LocalMoveY(*m_goMainMenu, mainShown + TOP_MOVE_OFFSETY, half)
                .OnComplete([self, half, subShown] {
                    // The second half starts later, when the panel or the submenu may already be
                    // gone.
                    if (!self || !self->m_goSubMenu) return;
                    engine::Tweens::LocalMoveY(*self->m_goSubMenu, subShown, half);
                });
        }
        // One full canvas width to the left puts the side menu off screen; the way back below ends
        // at x 0, which is its resting place.
        if (m_goOtherMenu) engine::Tweens::LocalMoveX(*m_goOtherMenu, -canvasWidth, duration);
    } else {
        if (m_goSubMenu) {
            engine::Tweens::LocalMoveY(*m_goSubMenu, subShown + TOP_MOVE_OFFSETY, half)
                .OnComplete([self, half, mainShown] {
                    if (!self || !self->m_goMainMenu) return;
                    engine::Tweens::LocalMoveY(*self->m_goMainMenu, mainShown, half);
                });
        }
        if (m_goOtherMenu) engine::Tweens::LocalMoveX(*m_goOtherMenu, 0, duration);
    }
}

// ---------------------------------------------------------------- level bar

void TopPanel::SetLevelText(int level) {
    if (m_textLevel) m_textLevel->text("Lv." + std::to_string(level));
}

void TopPanel::RefreshTrophyBadge(int level) {
    // Levels below 1 get the badge of level 1.
    if (TrophyItem* trophy = m_trophyItem.Get()) trophy->RefreshTrophy(std::max(1, level));
}

// Has two modes. With 0 or less it draws the stored level and progress at once. With a positive
// gain it opens the best-score dialog to show the gain and leaves the bar as it is;
// OnWinAddExpShown then moves the bar and books the experience.
void TopPanel::refreshExp(int nAddValue) {
    auto* data = DataManager::S();
    if (!data) return;
    int level = data->Level();
    int exp = data->Exp();
    // Experience values are running totals, so the start of the level is taken off both sides. If
    // the level starts at 100, the next at 250 and the player has 160, then cur is 60, need is 150
    // and the bar stands at 0.4.
    int base = data->GetLevelExp(level);
    int cur = exp - base;
    int need = data->GetNextLevelNeedExp() - base;
    if (nAddValue <= 0) {
        // At the top level the bar is full whatever the totals say.
        if (m_sliderExp) m_sliderExp->value(level >= DataManager::kMaxLevel ? 1.0f : Fraction(cur, need));
        SetLevelText(level);
        RefreshTrophyBadge(level);
        return;
    }
    engine::Handle<TopPanel> self(this);
    engine::Vec3 target = m_buttonTrophy ? m_buttonTrophy->Owner().Position() : engine::Vec3{};
    bool shown = false;
    // The setup callback writes to a local by reference and the flag is read right after the call,
    // so this relies on OpenDialog running the callback before it returns. A dialog without a
    // BestScoreDialog component leaves the flag false and takes the fallback below.
    GameUi::OpenDialog(GameUi::Dialog::BestScoreDialog, [&](engine::SceneObject* dialog) {
        auto* best = dialog ? dialog->GetComponent<BestScoreDialog>() : nullptr;
        if (!best) return;
        shown = true;
        // Level, cur and need are copied as they stand before the gain, and OnWinAddExpShown does
        // its sums from these old values.
        best->ShowWinAddExp(nAddValue, target, [self, nAddValue, level, cur, need](bool skipped) {
            if (self) self->OnWinAddExpShown(nAddValue, skipped, level, cur, need);
        });
    });
    if (!shown) {
        // No dialog to show the gain: keep it and let the chain go on.
        engine::Log::Warning("top bar", "experience display cannot be opened");
        // Booked before the redraw, so that refreshExp(0) already draws the new total.
        data->PayWinExp(nAddValue);
        refreshExp(0);
        FinishExpStep();
    }
}

// Runs when the best-score dialog has shown the gain, which is not yet booked at that point. It
// either moves the bar within the level or plays a level-up, and jumps straight to the end state
// if the player skipped the display or there is no slider.
void TopPanel::OnWinAddExpShown(int nAddValue, bool skipped, int level, int cur, int need) {
    auto* data = DataManager::S();
    if (!data) return;
    engine::Handle<TopPanel> self(this);
    // Reaching the limit exactly counts as a level-up: with cur 60 and need 150, a gain of 90
    // levels up, while a gain of 50 takes the bar to 110 / 150, about 0.73. A player at the top
    // level, or a step with no positive need, never enters the level-up branch.
    bool levelUp = cur + nAddValue >= need && need > 0 && level <= DataManager::kMaxLevel - 1;
    if (!levelUp) {
        float to = level >= DataManager::kMaxLevel ? 1.0f : Fraction(cur + nAddValue, need);
        if (skipped || !m_sliderExp) {
            if (m_sliderExp) m_sliderExp->value(to);
            FinishExpStep();
        } else {
            engine::Handle<engine::Slider> slider = m_sliderExp;
            // Waits 0.5 seconds, then moves the bar for 0.3. The getter and setter hold the
            // slider's own handle, so they do not depend on the panel still being there.
            engine::Tweens::To<float>([slider] { return slider ? slider->value() : 0.0f; },
                                      [slider](float v) {
                                          if (slider) slider->value(v);
                                      },
                                      to, 0.3)
                .SetDelay(0.5)
                .SetTarget(&Owner())
                .OnComplete([self] {
                    if (self) self->FinishExpStep();
                });
        }
    } else {
        // The bar ends on the level the gain reaches, also when it spans several levels, so the
        // badge says what the level-up notice says.
        data->PayWinExp(nAddValue);
        // Read after the booking, so it is the level really reached: from level 3 a large gain may
        // give 5. The lower bound of level + 1 makes the display go up by at least one level.
        const int reached = std::max(data->Level(), level + 1);
        // Progress inside the reached level. If level 5 starts at 400, level 6 at 600 and the
        // total is now 450, the need is 200, the progress 50, and the bar finally rests at 0.25.
        const int fakeNeed = data->GetLevelExp(reached + 1) - data->GetLevelExp(reached);
        const int fakeCur = data->Exp() - data->GetLevelExp(reached);
        auto openLevelUp = [self] {
            if (!self) return;
            // The level-up dialog sends ProcessAddExpOver when it goes; without it the chain goes on.
            if (!GameUi::OpenDialog(GameUi::Dialog::LevelUpDialog, nullptr)) self->FinishExpStep();
        };
        const float second = reached >= DataManager::kMaxLevel ? 1.0f : Fraction(fakeCur, fakeNeed);
        if (skipped || !m_sliderExp) {
            SetLevelText(reached);
            RefreshTrophyBadge(reached);
            if (m_sliderExp) m_sliderExp->value(second);
            openLevelUp();
        } else {
            engine::Handle<engine::Slider> slider = m_sliderExp;
            auto get = [slider] { return slider ? slider->value() : 0.0f; };
            auto set = [slider](float v) {
                if (slider) slider->value(v);
            };
            // The bar plays in two runs: first to full, then, with the new level and badge in
            // place, from 0 up to its resting place. A gain across several levels still shows a
            // single fill. The notice opens after the second run.
            engine::Tweens::To<float>(get, set, 1.0f, 0.3)
                .SetDelay(0.5)
                .SetTarget(&Owner())
                .OnComplete([self, get, set, reached, second, openLevelUp] {
                    if (!self) return;
                    self->SetLevelText(reached);
                    self->RefreshTrophyBadge(reached);
                    set(0);
                    engine::Tweens::To<float>(get, set, second, 0.2)
                        .SetTarget(&self->Owner())
                        .OnComplete(openLevelUp);
                });
        }
        // The gain was already booked at the top of this branch; without this return the line
        // below would pay it a second time.
        return;
    }
    data->PayWinExp(nAddValue);
}

// Tells the end-of-game chain that the experience step is over. When the level-up dialog opens it
// sends this message itself, so calling this as well would announce the step twice.
void TopPanel::FinishExpStep() {
    EventSystem::S()->Send(eGameMessage::ProcessAddExpOver);
}

// ---------------------------------------------------------------- coins, name, readouts

void TopPanel::WriteCoins(int coins) {
    for (auto& text : m_textCoins)
        if (text) text->text(std::to_string(coins));
}

void TopPanel::recvRefreshCoins(int, const ObjectArray&) {
    if (auto* data = DataManager::S()) WriteCoins(data->CoinNum());
}

// Expects the number of coins as an int and, optionally, a start point as a Vec3. The number only
// drives the flight; the amounts written come from DataManager, so no coins are added here.
void TopPanel::recvPlayAddCoins(int, const ObjectArray& param) {
    if (param.empty()) return;
    auto* data = DataManager::S();
    if (!data) return;
    int count = FirstInt(param);
    // Nothing to fly, also when the first argument is not an int: write the owned amount and let
    // other listeners refresh. This panel hears RefreshCoins too, but its handler only writes
    // texts, so the message does not go round in circles.
    if (count <= 0) {
        WriteCoins(data->CoinNum());
        EventSystem::S()->Send(eUICommonMessage::RefreshCoins);
        return;
    }
    engine::Vec3 start{0, 0, 1};
    if (param.size() > 1) {
        if (auto* v = std::any_cast<engine::Vec3>(&param[1])) start = *v;
    }
    UIMgr* ui = UIMgr::Current();
    engine::Handle<TopPanel> self(this);
    auto finished = [self] {
        if (!self) return;
        if (auto* d = DataManager::S()) self->WriteCoins(d->CoinNum());
        EventSystem::S()->Send(eUICommonMessage::RefreshCoins);
    };
    // With no UIMgr to play the flight, the closing step still runs, so texts and listeners end up
    // current.
    if (!ui) {
        finished();
        return;
    }
    // Used as the token size when the bar has no coin icon to measure.
    engine::Vec2 size{40, 40};
    if (m_imageCoin)
        if (auto* rt = engine::RectTransform::Of(&m_imageCoin->Owner())) size = rt->Size();
    // On each arrival every coin text counts from what it shows up to the coins now owned.
    auto arrived = [self](float actionTime) {
        if (!self) return;
        auto* d = DataManager::S();
        if (!d) return;
        for (size_t i = 0; i < self->m_textCoins.size(); ++i) {
            engine::Handle<engine::Text> text = self->m_textCoins[i];
            if (!text) continue;
            int from = 0;
            try {
                // Throws on an empty or non-numeric text; the handler then starts from the owned
                // amount, so that text shows the final number without counting.
                from = std::stoi(text->text());
            } catch (...) {
                from = d->CoinNum();
            }
            // The running value needs a home that lasts as long as the tween and keeps its
            // fractions. The local variables are gone by then and the text holds only whole
            // numbers, so both closures share this float.
            auto shown = std::make_shared<float>(static_cast<float>(from));
            // Runs for at least 0.05 seconds, even when the action time passed in is zero or
            // negative.
            engine::Tweens::To<float>([shown] { return *shown; },
                                      [shown, text](float v) {
                                          *shown = v;
                                          // Adding 0.5 before the cast rounds to the nearest coin:
                                          // 119.6 shows as 120, where the cast alone would cut it
                                          // to 119.
                                          if (text) text->text(std::to_string(static_cast<int>(v + 0.5f)));
                                      },
                                      static_cast<float>(d->CoinNum()), std::max(0.05f, actionTime))
                .SetEase(engine::Ease::Linear)
                .SetTarget(&self->Owner());
        }
    };
    ui->ShowTokensFlyAnimation(count, m_imageCoin ? m_imageCoin->sprite() : nullptr, start,
                               m_vecTopCoinIconPosition, size, finished, arrived);
}

void TopPanel::recvRefreshName(int, const ObjectArray&) {
    if (!m_textName) return;
    if (auto* s = PlayerStorageMgr::S()) m_textName->text(s->name());
}

void TopPanel::recvMove(int, const ObjectArray& param) {
    if (m_textMove)
        m_textMove->text(engine::Localization::Translate("Moves:") + "\n" + std::to_string(FirstInt(param)));
}

void TopPanel::WriteScore(int score) {
    if (m_textScore)
        m_textScore->text(engine::Localization::Translate("Score:") + "\n" + std::to_string(score));
}

// Counts the score from the value now shown to the new one in 0.1 seconds. A message without an
// int counts it to 0.
void TopPanel::recvChangeScore(int, const ObjectArray& param) {
    int to = FirstInt(param);
    engine::Handle<TopPanel> self(this);
    // Stops an earlier count, so that two tweens never write the same text in turn. m_nScore keeps
    // the value reached: if a count to 50 is stopped at 37 by a new score of 60, the new one runs
    // from 37 to 60.
    engine::Tweens::Kill("TopPanelScore");
    engine::Tweens::To<float>([self] { return self ? static_cast<float>(self->m_nScore) : 0.0f; },
                              [self](float v) {
                                  if (!self) return;
                                  // The cast cuts towards zero, so the half is added with the sign
                                  // of the value: 12.6 becomes 13 and -12.6 becomes -13.
                                  self->m_nScore = static_cast<int>(v + (v >= 0 ? 0.5f : -0.5f));
                                  self->WriteScore(self->m_nScore);
                              },
                              static_cast<float>(to), 0.1)
        .SetEase(engine::Ease::Linear)
        .SetId("TopPanelScore")
        .SetTarget(&Owner())
        .OnComplete([self, to] {
            if (!self) return;
            // Ends on the exact whole number, also for large scores that a float cannot hold
            // precisely.
            self->m_nScore = to;
            self->WriteScore(to);
        });
}

void TopPanel::recvRefreshTime(int, const ObjectArray& param) {
    if (m_textTime)
        m_textTime->text(engine::Localization::Translate("Time:") + "\n" +
                         DataManager::GetMinSecString(FirstInt(param)));
}

// ---------------------------------------------------------------- shortcuts and gating

void TopPanel::recvRefreshBagNew(int, const ObjectArray&) {
    RefreshInGameBagHint();
}

void TopPanel::RefreshInGameBagHint() {
    if (auto* data = DataManager::S()) GameUi::SetActive(m_goInGameBagRedHint, data->GetBagHasNew());
}

void TopPanel::RecvRefreshCity(int, const ObjectArray&) {
    TaskCityMgr* cities = TaskCityMgr::S();
    // Without a city manager a default CityInfo stands in, and the test below decides on it like
    // on any other city.
    Jv::CityInfo city = cities ? cities->GetDisplayedCity() : Jv::CityInfo{};
    engine::SceneObject* labelParent = m_textCityLabel ? m_textCityLabel->Owner().Parent() : nullptr;
    bool show = city.isOriginalCity() && !city.cityCode.empty();
    if (labelParent) labelParent->SetActive(show);
    if (show && m_textCityLabel) {
        // The label's inline icon is the flag of the city's country.
        if (auto flag = Jv::DataMgr::S().GetCountryInfoByCode(city.countryCode).GetCountryFlagSprite())
            engine::TextIcons::Register("Flag", flag);
        // The icon is registered under its name before the text that refers to it is written.
        m_textCityLabel->text("#Flag# " + city.name());
    }
    if (m_buttonCityPreview && m_buttonCityPreview->Owner().Parent())
        m_buttonCityPreview->Owner().Parent()->SetActive(
            !FunctionMgr::S()->IsLockFunction(ConstData::eFunctions::CityPreview));
}

void TopPanel::RefreshOnSale() {
    int wins = PlayerStorageMgr::S()->totalWinCount();
    // The offer needs a device that supports purchases, at least 4 wins and a player who does not
    // own the ad-free state yet.
    GameUi::SetActive(m_goOnSale, XkJni::IsIAPSupported() && wins > 3 && !XkJni::IsIAPNoAD());
}

void TopPanel::RefreshMessenger() {
    QoGameConfig* config = QoGameConfig::Current();
    // A missing configuration counts as sharing being open.
    bool open = config ? config->GetShareIsOpen() : true;
    auto* s = PlayerStorageMgr::S();
    // The icon shows from the 6th win on and stays away for the rest of a day on which an
    // invitation was already shared, as the saved day then equals today's date string.
    GameUi::SetActive(m_goMessenger, open && s->lastMessengerShareDay() != Utils::Now().DateString() &&
                                         s->totalWinCount() > 5);
}

void TopPanel::RefreshTestButton() {
    if (!m_buttonTest) return;
    // The whole group around the button is switched when there is one, so no empty frame stays
    // behind; a button without a parent is switched itself.
    engine::SceneObject* group = m_buttonTest->Owner().Parent();
    (group ? group : &m_buttonTest->Owner())->SetActive(XkJni::IsTestOn("TestButton"));
}

void TopPanel::RefreshMoreGames() {
    auto* data = DataManager::S();
    bool show = data && data->CanShowMoreGameIcon(false);
    GameUi::SetActive(m_goMoreGames, show);
    if (show) recvRefreshMoreGameAddCoinHint(0, {});
}

void TopPanel::recvRefreshFBMessengerIcon(int, const ObjectArray&) {
    RefreshMessenger();
}

void TopPanel::recvUpdateMoreGameIconFinish(int, const ObjectArray&) {
    RefreshMoreGames();
}

void TopPanel::recvRefreshMoreGameAddCoinHint(int, const ObjectArray&) {
    // The coin hint is up only until the day's first visit, matching the reward that
    // onClickMoreGames pays.
    GameUi::SetActive(m_goMoreGameCoinHint, !PlayerStorageMgr::S()->todayOpenedMoreGame());
}

void TopPanel::recvRefreshGameStatRedPoint(int, const ObjectArray&) {
    GameUi::SetActive(m_goInGameStatRedPoint, false);
}

void TopPanel::PlaceHintFingerUnder(const engine::SceneObject& button) {
    if (!m_goHintFinger) return;
    // 60 units of the bar below the button (units of the canvas, not of the world).
    engine::Vec3 p = button.Position();
    // The world position is brought into the space of the finger's parent before the offset is
    // taken off. A button found at (100, -30) there puts the finger at (100, -90).
    if (engine::SceneObject* parent = m_goHintFinger->Parent()) p = parent->InverseTransformPoint(p);
    m_goHintFinger->SetLocalPosition({p.x, p.y - 60, 0});
}

void TopPanel::recvShowClosePanelHintFinger(int, const ObjectArray&) {
    // Applies to the menu only, since in a game the same finger serves the bag hint. A finger that
    // is already up is left where it is.
    if (!m_bInMenu || !m_goHintFinger || m_goHintFinger->ActiveSelf()) return;
    if (m_buttonClose) PlaceHintFingerUnder(m_buttonClose->Owner());
    m_goHintFinger->SetActive(true);
}

namespace {
// The selected item of a kind is its first one and the kind has an item not seen yet.
bool FirstSelectedAndNew(const DataManager::ShopItemPtr& selected, bool hasNew) {
    return selected && selected->index == 0 && hasNew;
}
} // namespace

void TopPanel::ShowInGameBagHint() {
    // The hint needs guide mode, the second function version and an unlocked bag; recvChangeStatus
    // hides the bag button while the bag is locked, so the finger would have nothing to point at.
    if (!QoGameConfig::IsFunctionGuideMode()) return;
    FunctionMgr* functions = FunctionMgr::S();
    if (!functions->IsFunctionVersion2 || functions->IsLockFunction(ConstData::eFunctions::Bag)) return;
    auto* data = DataManager::S();
    if (!data) return;
    // The first background at 3 wins and the first card back at 5 lead to the bag once, while the
    // player still shows the first item of that kind and a new one waits.
    using Guide = ConstData::eFunctionExtraGuideID;
    // The win counts are matched exactly: at 4 wins no finger appears, even if a new background is
    // still waiting.
    const int wins = PlayerStorageMgr::S()->totalWinCount();
    bool due = false;
    if (wins == 3)
        due = data->NeedShowFunctionExtraGuide(Guide::InGameOpenBagForBackGround) &&
              FirstSelectedAndNew(data->GetSelectedShopBackground(), data->GetShopBackgroundsHasNew());
    else if (wins == 5)
        due = data->NeedShowFunctionExtraGuide(Guide::InGameOpenBagForCardBack) &&
              FirstSelectedAndNew(data->GetSelectedShopCardBack(), data->GetShopCardBacksHasNew());
    if (!due || !m_goHintFinger) return;
    // The finger points at the in-game bag button.
    if (m_buttonInGameBag) PlaceHintFingerUnder(m_buttonInGameBag->Owner());
    m_goHintFinger->SetActive(true);
}

// ---------------------------------------------------------------- buttons

void TopPanel::onClickTrophy() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    ScreenNav::SlideIn(eUIClassName::TrophyPanel);
}

void TopPanel::onClickName() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    ScreenNav::OpenDialog(eUIClassName::NameDialog);
}

void TopPanel::onClickCoinShop() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    // Where purchases are not supported, the same button leads to the free coins instead.
    ScreenNav::OpenDialog(XkJni::IsIAPSupported() ? eUIClassName::CoinShopDialog
                                                  : eUIClassName::FreeCoinsDialog);
}

void TopPanel::onClickSetting() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    ScreenNav::SlideIn(eUIClassName::SettingPanel);
}

void TopPanel::onClickMessenger() {
    UIFBMessengerInviteDialog::Show(
        m_buttonMessenger ? engine::RectTransform::Of(&m_buttonMessenger->Owner()) : nullptr, false);
}

void TopPanel::onClickOnSale() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    ScreenNav::OpenDialog(eUIClassName::IAPMegaBundleDialog);
}

void TopPanel::onClickMoreGames() {
    auto* storage = PlayerStorageMgr::S();
    if (storage->todayOpenedMoreGame()) {
        SFXMgr::S()->Basic(BasicSound::OpenDialog);
        ScreenNav::SlideIn(eUIClassName::MoreGamePanel);
        return;
    }
    // The first visit of the day pays 20 coins; the list opens when the coins have flown.
    if (auto* data = DataManager::S()) data->AddCoin(kMoreGameDailyCoins, true);
    // Marked at once, so a later click today goes straight to the list and pays nothing.
    storage->todayOpenedMoreGame(true);
    GameUi::SetActive(m_goMoreGames, false);
    auto* timer = Kestrel::Timer::S();
    if (!timer) return;
    // Comes after the timer check on purpose: the timer callback is what lifts this block again,
    // so without a timer it would stay on.
    if (UIMgr* ui = UIMgr::Current()) ui->TriggerBlockPanel(true, nullptr);
    engine::Handle<TopPanel> self(this);
    timer->Post2Scale(
        [self](int) {
            // The UIMgr is looked up afresh, as the current one may have changed during the 0.8
            // seconds. Lifting the block and opening the list do not depend on this panel; only
            // bringing the icon back does.
            if (UIMgr* ui = UIMgr::Current()) ui->TriggerBlockPanel(false, nullptr);
            SFXMgr::S()->Basic(BasicSound::OpenDialog);
            ScreenNav::SlideIn(eUIClassName::MoreGamePanel);
            if (self) GameUi::SetActive(self->m_goMoreGames, true);
        },
        0.8);
}

void TopPanel::onClickCityPreview() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    ScreenNav::SlideIn(eUIClassName::CityPreviewPanel);
}

void TopPanel::onClickInGameBag() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    // The bag opened from the finger shows the page the finger was about: the backgrounds at 3
    // wins, the card backs at 5.
    const bool hinted = m_goHintFinger && m_goHintFinger->ActiveSelf();
    const int wins = PlayerStorageMgr::S()->totalWinCount();
    // Whether the finger was up is read before it is hidden at the end, and it is copied into the
    // callback with the win count. Without the finger, a player with 3 wins gets the bag on its
    // usual page.
    ScreenNav::OpenDialog(eUIClassName::InGameBagDialog, [hinted, wins](engine::SceneObject* o) {
        auto* bag = o ? o->GetComponent<BagPanel>() : nullptr;
        if (!bag || !hinted) return;
        if (wins == 3) bag->SetDefaultSelectedPage(0);
        if (wins == 5) bag->SetDefaultSelectedPage(1);
    });
    GameUi::SetActive(m_goHintFinger, false);
}

void TopPanel::onClickInGameStat() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    ScreenNav::OpenDialog(eUIClassName::DailyStatisticsDialog);
    GameUi::SetActive(m_goInGameStatRedPoint, false);
}

void TopPanel::onClickTest() {
    // The developer menu is for test devices only.
    if (!XkJni::IsTestOn("TestButton")) return;
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    ScreenNav::OpenDialog(eUIClassName::TestDialog);
}

void TopPanel::onClickClose() {
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    GameUi::SetActive(m_goHintFinger, false);
    UIMgr* ui = UIMgr::Current();
    // Closing the shop, the bag or the challenge calendar here ends its one-time close guide.
    if (ui)
        if (auto* data = DataManager::S()) {
            using Guide = ConstData::eFunctionExtraGuideID;
            // Asked before CloseLastOpenPanel below, while the panel about to close is still the
            // last one.
            switch (ui->GetLastPanelEClassName()) {
            case eUIClassName::DailyChallengePanel:
                data->FinishFunctionExtraGuide(Guide::CloseDailyChallengePanel);
                break;
            case eUIClassName::BagPanel:
                data->FinishFunctionExtraGuide(Guide::CloseBagPanel);
                break;
            case eUIClassName::ShopPanel:
                data->FinishFunctionExtraGuide(Guide::CloseShopPanel);
                break;
            default:
                break;
            }
        }
    if (ui) ui->CloseLastOpenPanel();
    // The guide is told about every click on this button, also when there was no UIMgr to close a
    // panel.
    GuideMgr::S()->ClickForceGuide(1);
}

void TopPanel::onClickCloudLogin() {
    AccountRows::LoginAndBackup();
}
