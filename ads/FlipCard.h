/*
 * Declares a card round in which the dialog owns the state and the cards stay simple. A card holds
 * its own index, amount and open flag, and reports a tap through a callback that carries the card
 * itself, the same argument OnPick takes. Per-card data sits in parallel arrays of kCards entries,
 * so one index finds a card, its amount, its sprites, its original position and its delays.
 */
#pragma once
// The flip-card bonus: up to three times a day the player picks one of five shuffled cards and gets
// the coins it showed before the shuffle; an interstitial of the opening button's slot follows the
// pick. ButtonFlipCard is the entry on the home screen and in the game, UIFlipCardDialog the game,
// UIAdRewardCard one card.
#include "ads/AdFeatureSupport.h"
#include "app/QoDialog.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

#include <array>
#include <functional>
#include <random>
#include <string>

namespace engine {
// Forward declarations are enough here, since these widgets are named only as Handle arguments.
class Button;
class Image;
class Text;
} // namespace engine

class UIAdRewardCard : public engine::Component {
public:
    using ClickCallback = std::function<void(UIAdRewardCard& card)>;

    engine::Handle<engine::SceneObject> m_rtContent;
    engine::Handle<engine::SceneObject> m_rtCardBack;
    engine::Handle<engine::SceneObject> m_rtCardFront;
    engine::Handle<engine::Image> m_imageRewardIcon;
    engine::Handle<engine::Text> m_textRewardValue;
    engine::Handle<engine::Button> m_buttonMain;
    engine::Handle<engine::Image> m_imageLight;

    int index() const { return m_index; }
    int coins() const { return m_coins; }
    bool isOpen() const { return m_isOpen; }

    // The callback gets the card by reference, so one handler can serve all five cards and tell
    // them apart by index().
    void SetData(int index, bool faceUp, int coins, engine::SpritePtr icon, ClickCallback callback);
    void Filp(float pivotHeight, double delay);
    void Drift();
    void ActiveClick(bool b);
    void Flash();
    void OnClick();

    void OnStart() override;

private:
    void ShowFace();
    bool m_isOpen = false;
    int m_coins = 0;
    int m_index = 0;
    ClickCallback m_clickCallback;
};

class UIFlipCardDialog : public QoDialog {
public:
    using CloseCallback = std::function<void()>;
    // Sizes every per-card array below. Raising it without extending the tables still compiles:
    // the missing entries become 0, which means a zero amount, order entry or delay.
    static constexpr int kCards = 5;
    static constexpr std::array<int, kCards> kAdRewardValueDefine = {25, 50, 75, 100, 125};
    // Three rows of five, with each entry in 0 to 4 and so a valid index into
    // kAdRewardValueDefine. Read that way, row 0 gives 125, 25, 75, 50, 100, each amount once,
    // while row 2 gives 75, 25, 25, 25, 50. A new entry must stay below kCards.
    static constexpr int kAdRewardOrderDefine[3][kCards] = {
        {4, 0, 2, 1, 3}, {2, 0, 1, 0, 1}, {2, 0, 0, 0, 1}};

    CloseCallback closeCallback;
    int interstitialADID = 0;

    std::array<engine::Handle<UIAdRewardCard>, kCards> m_cards;
    std::array<engine::SpritePtr, kCards> m_spriteAdRewards;
    engine::Handle<engine::SceneObject> m_rtTitle;
    engine::Handle<engine::Button> m_closeButton;
    engine::Handle<engine::Button> m_claimButton;
    engine::Handle<engine::Image> m_imageClaimMask;
    engine::Handle<engine::Image> m_imageClaimLight;
    engine::Handle<engine::SceneObject> m_textClickHint;
    engine::Handle<engine::Button> m_buttonRemoveAds;

    // The amounts of cards 0 to 4 for the flip after `todayFlips` flips of the day.
    static std::array<int, kCards> Amounts(int todayFlips);
    // The shuffle's random source (tests seed it).
    static std::mt19937& Random();

    // A reference into the dialog: it must not outlive the dialog, and it reads all zeros until
    // the amounts are filled in.
    const std::array<int, kCards>& adRewards() const { return m_adRewards; }
    int reward() const { return m_reward; }
    bool picked() const { return m_bPicked; }

    void OnPick(UIAdRewardCard& card);
    void OnClickClaim();
    void OnClickClose();

    void OnCreated() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    engine::Routine TitleRoutine();
    engine::Routine AppearRoutine();
    engine::Routine CombineRoutine();
    engine::Routine SeparateRoutine();
    engine::Routine HintRoutine();

    std::array<int, kCards> m_adRewards{};
    std::array<engine::SpritePtr, kCards> m_usingSpriteAdRewards;
    // Static despite the m_ prefix, so all dialogs share these tables. Entries go by card index,
    // not by order of play: cards 1 and 3 have the shortest delay here, card 0 the longest.
    static constexpr std::array<double, kCards> m_cardAppearDelay = {0.5, 0.1, 0.3, 0.1, 0.3};
    static constexpr std::array<double, kCards> m_cardCombineDelay = {0, 0.2, 0.4, 0.6, 0.8};
    // Not in index order: card 3 has a shorter delay than card 2.
    static constexpr std::array<double, kCards> m_cardSeparateDelay = {0, 0.1, 0.3, 0.2, 0.4};
    engine::Vec2 m_titleOriginalPisition{};
    std::array<engine::Vec2, kCards> m_cardOriginalPositions{};
    std::array<float, kCards> m_cardOriginalScales{};
    int m_reward = 0;
    bool m_bPicked = false;
    bool m_bDone = false;
};

class ButtonFlipCard : public engine::Component {
public:
    enum class Position : int { Home = 0, Game = 1 };
    static constexpr int kHomeSlot = 43;
    static constexpr int kGameSlot = 44;

    engine::Handle<engine::Button> m_buttonContent;
    Position position = Position::Home;
    engine::Handle<engine::Text> m_textRemaining;
    engine::Handle<engine::Text> m_textPolicyInfo;

    static int DailyMaximum();

    void Active();
    void QueryIsExist();
    void ShowFlipCardButton();
    void HideFlipCardButton();
    void Freeze();
    void OnClickButton();

    int adId() const { return m_adId; }
    bool isActive() const { return m_isActive; }
    bool isShown() const;
    std::string policyText() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override { m_bApplicationQuit = true; }

private:
    void RefreshTestOverlay();
    // Starts on the home slot to agree with the default of position; the two have to be kept in
    // step.
    int m_adId = kHomeSlot;
    bool m_isActive = false;
    int m_adFillCallbackId = -1;
    engine::Vec2 m_contentPosition{};
    bool m_bApplicationQuit = false;
    // Held by value, so the watch lives exactly as long as the button.
    AdFeatures::NoAdsPurchaseWatch m_noAdsWatch;
};
