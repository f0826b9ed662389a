/*
 * Runs a card game for coins tied to an interstitial ad. ButtonFlipCard offers it within a daily
 * limit and opens UIFlipCardDialog. The dialog fixes the amounts when created, then routines
 * started together reveal the cards, stack them face down, shuffle and deal them, each waiting for
 * its own moment on one timetable. OnPick reveals the chosen card and starts the ad, and
 * OnClickClaim pays; m_bPicked and m_bDone keep either from happening twice. A card's index ties
 * it to its amount through the shuffle.
 */
#include "ads/FlipCard.h"

#include "ads/ADMgr.h"
#include "ads/AdFeatureSupport.h"
#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoGameConfig.h"
#include "app/UIMgr.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/EventSystem.h"
#include "framework/SFXMgr.h"
#include "framework/Utils.h"
#include "native/TAData.h"
#include "native/XkJni.h"

#include <cmath>

using engine::Ease;
using engine::Tweens;
using engine::Vec3;
using Kestrel::eGameMessage;

namespace {

using AdFeatures::RectOf;
using AdFeatures::SendGameUpdate;

int TodayFlips() {
    auto* storage = PlayerStorageMgr::S();
    return storage ? storage->todayFlipCardCount() : 0;
}

} // namespace

// ---- UIAdRewardCard

void UIAdRewardCard::OnStart() {
    if (m_buttonMain) {
        m_buttonMain->interactable(false);
        m_buttonMain->onClick.Set(this, [this] { OnClick(); });
    }
    if (m_imageLight) m_imageLight->Owner().SetActive(false);
}

void UIAdRewardCard::SetData(int index, bool faceUp, int coins, engine::SpritePtr icon,
                             ClickCallback callback) {
    m_index = index;
    m_isOpen = faceUp;
    m_coins = coins;
    m_clickCallback = std::move(callback);
    if (m_imageRewardIcon) {
        m_imageRewardIcon->sprite(std::move(icon));
        m_imageRewardIcon->SetNativeSize();
    }
    if (m_textRewardValue) m_textRewardValue->text(std::to_string(coins));
    ShowFace();
}

void UIAdRewardCard::ShowFace() {
    if (m_rtCardBack) m_rtCardBack->SetActive(!m_isOpen);
    if (m_rtCardFront) m_rtCardFront->SetActive(m_isOpen);
}

// Turns the card over by squashing its height to 0.2 in 0.25 s, swapping the face at the thinnest
// point and growing back to 1 in another 0.25 s. It toggles m_isOpen, so the result depends on how
// often it ran: in the dialog the first flip shows the face, the second hides it and the third
// reveals it.
void UIAdRewardCard::Filp(float pivotHeight, double delay) {
    engine::SceneObject* content = m_rtContent.Get();
    if (!content) return;
    if (auto* rt = RectOf(content)) {
        const float h = rt->sizeDelta().y;
        const float oldPivot = rt->pivot().y;
        rt->pivot({0.5f, pivotHeight});
        Vec3 p = content->LocalPosition();
        // Moving the pivot alone would shift the card, so the position is corrected by the same
        // distance. For height 200 and a pivot going from 0.5 to 0.9, y grows by 0.4 * 200 = 80.
        p.y += (pivotHeight - oldPivot) * h;
        content->SetLocalPosition(p);
    }
    engine::Handle<UIAdRewardCard> self(this);
    Tweens::DelayedCall(delay + 0.1, [] {
        SFXMgr::S()->Effect(EffectSound::FlipADCard);
    }).SetTarget(&Owner());
    const Vec3 s = content->LocalScale();
    Tweens::Scale(*content, Vec3{s.x, 0.2f, s.z}, 0.25)
        .SetDelay(delay)
        .SetEase(Ease::InSine)
        .OnComplete([self] {
            UIAdRewardCard* c = self.Get();
            engine::SceneObject* o = c ? c->m_rtContent.Get() : nullptr;
            if (!o) return;
            c->m_isOpen = !c->m_isOpen;
            c->ShowFace();
            const Vec3 now = o->LocalScale();
            Tweens::Scale(*o, Vec3{now.x, 1, now.z}, 0.25).SetEase(Ease::OutSine);
        });
}

// Lets a dealt card wander around a small square. It first recentres the pivot and position that
// the stacking flip changed, then moves to the corner given by the index and goes round from
// there. Both sequences carry the same id, so one Kill in OnClick stops them together.
void UIAdRewardCard::Drift() {
    engine::SceneObject* content = m_rtContent.Get();
    if (!content) return;
    if (auto* rt = RectOf(content)) rt->pivot({0.5f, 0.5f});
    content->SetLocalPosition({0, 0, 0});
    // The last corner repeats the first, so a round from any start has five legs of 1 s, four
    // along sides of 8 units and one standing still, and ends where it began.
    static const engine::Vec2 kTargets[5] = {{4, 4}, {4, -4}, {-4, -4}, {-4, 4}, {4, 4}};
    const int start = m_index % 5;
    const std::string id = "AdRewardCardAction1_" + std::to_string(m_index);
    auto& seq = Tweens::Sequence();
    seq.SetId(id).SetTarget(content);
    seq.Append(Tweens::LocalMove(*content, {kTargets[start].x, kTargets[start].y, 0}, std::sqrt(2.0) * 0.65)
                   .SetEase(Ease::InSine));
    auto& loop = Tweens::Sequence();
    loop.SetId(id).SetTarget(content);
    for (int k = 1; k <= 5; ++k) {
        const engine::Vec2 t = kTargets[(start + k) % 5];
        loop.Append(Tweens::LocalMove(*content, {t.x, t.y, 0}, 1.0).SetEase(Ease::Linear));
    }
    // The delay equals the length of the first move, about 0.92 s, so the round begins when the
    // card has reached its corner.
    loop.SetLoops(-1).SetDelay(std::sqrt(2.0) * 0.65);
}

void UIAdRewardCard::ActiveClick(bool b) {
    if (m_buttonMain) m_buttonMain->interactable(b);
}

void UIAdRewardCard::Flash() {
    engine::Image* light = m_imageLight.Get();
    if (!light) return;
    engine::Handle<engine::Image> l(light);
    const std::string id = "AdRewardCardAction2_" + std::to_string(m_index);
    // A flip takes 0.25 + 0.25 = 0.5 s, so a wait of 0.51 s brings the light up just after the
    // face is fully shown. It then fades in over 1 s and pulses between full and half.
    Tweens::DelayedCall(0.51, [l, id] {
        engine::Image* img = l.Get();
        if (!img) return;
        img->Owner().SetActive(true);
        img->color({1, 1, 1, 0});
        Tweens::Fade(*img, 1, 1.0).SetEase(Ease::Linear).OnComplete([l, id] {
            engine::Image* i2 = l.Get();
            if (!i2) return;
            auto& seq = Tweens::Sequence();
            seq.SetId(id).SetTarget(&i2->Owner());
            seq.Append(Tweens::Fade(*i2, 0.5f, 1.0).SetEase(Ease::Linear));
            seq.Append(Tweens::Fade(*i2, 1.f, 1.0).SetEase(Ease::Linear));
            seq.SetLoops(-1);
        });
    }).SetTarget(&Owner());
}

void UIAdRewardCard::OnClick() {
    // The drift moves the same content object whose position the flip corrects, so it is stopped
    // before the callback starts the reveal.
    Tweens::Kill("AdRewardCardAction1_" + std::to_string(m_index));
    if (m_clickCallback) m_clickCallback(*this);
}

// ---- UIFlipCardDialog

std::array<int, UIFlipCardDialog::kCards> UIFlipCardDialog::Amounts(int todayFlips) {
    // The day's count walks through three rows in turn: 4 flips give row 1. The second modulo
    // keeps a negative count in range, with -1 giving row 2.
    const int row = ((todayFlips % 3) + 3) % 3;
    std::array<int, kCards> out{};
    for (int k = 0; k < kCards; ++k)
        out[k] = kAdRewardValueDefine[kAdRewardOrderDefine[row][k]];
    return out;
}

std::mt19937& UIFlipCardDialog::Random() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

void UIFlipCardDialog::OnCreated() {
    QoDialog::OnCreated();
    // The same row rule as in Amounts. Amount and icon are taken through one value index, so they
    // stay matched. Both are fixed at creation, and a later change of the day's count does not
    // touch them.
    const int row = ((TodayFlips() % 3) + 3) % 3;
    for (int k = 0; k < kCards; ++k) {
        const int value = kAdRewardOrderDefine[row][k];
        m_adRewards[k] = kAdRewardValueDefine[value];
        m_usingSpriteAdRewards[k] = m_spriteAdRewards[value];
    }
}

// Notes where the cards and the title belong, moves them to their entry places, and starts the
// routines that bring them in. The order matters: once the cards have been moved, their layout can
// no longer be read from them.
void UIFlipCardDialog::OnOpened() {
    QoDialog::OnOpened();
    engine::Handle<UIFlipCardDialog> self(this);
    for (int k = 0; k < kCards; ++k)
        if (UIAdRewardCard* card = m_cards[k].Get())
            card->SetData(k, false, m_adRewards[k], m_usingSpriteAdRewards[k], [self](UIAdRewardCard& c) {
                if (UIFlipCardDialog* d = self.Get()) d->OnPick(c);
            });

    const float h = Utils::GetCanvasSize().y;
    std::array<engine::Vec2, kCards> at{};
    for (int k = 0; k < kCards; ++k) {
        UIAdRewardCard* card = m_cards[k].Get();
        auto* rt = card ? RectOf(&card->Owner()) : nullptr;
        m_cardOriginalPositions[k] = rt ? rt->anchoredPosition() : engine::Vec2{};
        m_cardOriginalScales[k] = card ? card->Owner().LocalScale().x : 1.f;
    }
    at[0] = {0, 0};
    at[1] = {m_cardOriginalPositions[0].x, h / 2};
    at[2] = {m_cardOriginalPositions[3].x, -h / 2};
    at[3] = {m_cardOriginalPositions[4].x, -h / 2};
    at[4] = {m_cardOriginalPositions[1].x, h / 2};
    for (int k = 0; k < kCards; ++k) {
        UIAdRewardCard* card = m_cards[k].Get();
        if (!card) continue;
        if (auto* rt = RectOf(&card->Owner())) rt->anchoredPosition(at[k]);
        card->Owner().SetLocalScale({0, 0, 1});
        card->Owner().SetLocalRotation(180);
    }
    if (engine::SceneObject* title = m_rtTitle.Get()) {
        title->SetActive(false);
        if (auto* rt = RectOf(title)) {
            m_titleOriginalPisition = rt->anchoredPosition();
            // Puts the title beyond the canvas edge: with a canvas height of 1000 and a title
            // height of 120 that is 500 + 60 = 560. The height is read before the next line
            // overwrites it.
            rt->anchoredPosition({m_titleOriginalPisition.x, h / 2 + rt->sizeDelta().y / 2});
            rt->sizeDelta({260, 123});
        }
    }
    for (engine::Button* b : {m_closeButton.Get(), m_claimButton.Get()})
        if (b) {
            b->Owner().SetActive(false);
            b->Owner().SetLocalScale({0, 0, 1});
        }
    if (engine::SceneObject* hint = m_textClickHint.Get()) {
        hint->SetActive(false);
        hint->SetLocalScale({0, 0, 1});
    }
    if (m_buttonRemoveAds) m_buttonRemoveAds->Owner().SetActive(false);
    if (m_closeButton) m_closeButton->onClick.Set(this, [this] { OnClickClose(); });
    if (m_claimButton) m_claimButton->onClick.Set(this, [this] { OnClickClaim(); });
    if (engine::Image* mask = m_imageClaimMask.Get()) {
        mask->Owner().SetActive(false);
        mask->color({0, 0, 0, 0});
    }
    // The waits inside the routines count from here, so they form one timetable: cards at 0, title
    // at 1.4, stacking at 3.0, dealing at 4.3 and taps at 5.4 s. Changing one wait or card delay
    // means checking the step after it.
    StartRoutine(TitleRoutine());
    StartRoutine(AppearRoutine());
    StartRoutine(CombineRoutine());
    StartRoutine(SeparateRoutine());
    StartRoutine(HintRoutine());
    SendGameUpdate(false);
}

engine::Routine UIFlipCardDialog::TitleRoutine() {
    co_await engine::WaitSeconds(1.4);
    engine::SceneObject* title = m_rtTitle.Get();
    if (title) {
        title->SetActive(true);
        title->SetLocalScale({0.5f, 1, 1});
        if (auto* rt = RectOf(title)) {
            Tweens::AnchorPos(*rt, m_titleOriginalPisition, 0.5).SetEase(Ease::OutBack);
            Tweens::SizeDelta(*rt, {600, 123}, 0.35).SetDelay(0.4).SetEase(Ease::InOutSine);
        }
        Tweens::Scale(*title, 1.f, 0.45).SetDelay(0.4).SetEase(Ease::OutBack);
    }
    if (engine::Button* close = m_closeButton.Get()) {
        // OnClickClose refuses once a card is picked, so the close button is not brought in after
        // that.
        if (!m_bPicked) {
            close->Owner().SetActive(true);
            Tweens::Scale(close->Owner(), 1.f, 0.3).SetDelay(1.0).SetEase(Ease::InOutQuad);
        }
    }
}

engine::Routine UIFlipCardDialog::AppearRoutine() {
    for (int i = 0; i < kCards; ++i) {
        UIAdRewardCard* card = m_cards[i].Get();
        if (!card) continue;
        engine::SceneObject& o = card->Owner();
        const double d = m_cardAppearDelay[i];
        const float s = m_cardOriginalScales[i];
        Tweens::Scale(o, Vec3{s, s, 1}, 0.5).SetDelay(d).SetEase(Ease::InOutSine);
        if (auto* rt = RectOf(&o))
            Tweens::AnchorPos(*rt, m_cardOriginalPositions[i], 0.55).SetDelay(d).SetEase(Ease::InOutSine);
        engine::Handle<UIAdRewardCard> c(card);
        Tweens::Rotate(o, 0, 0.5).SetDelay(d).SetEase(Ease::InOutSine).OnComplete([c] {
            if (UIAdRewardCard* cc = c.Get()) cc->Filp(0.5f, 0);
        });
    }
    co_return;
}

engine::Routine UIFlipCardDialog::CombineRoutine() {
    co_await engine::WaitSeconds(3.0);
    static constexpr float kPivots[kCards] = {0.5f, 0.9f, 0.1f, 0.1f, 0.9f};
    for (int i = 0; i < kCards; ++i) {
        UIAdRewardCard* card = m_cards[i].Get();
        auto* rt = card ? RectOf(&card->Owner()) : nullptr;
        if (!rt) continue;
        engine::Handle<UIAdRewardCard> c(card);
        const float pivot = kPivots[i];
        Tweens::DelayedCall(m_cardCombineDelay[i], [c, pivot] {
            if (UIAdRewardCard* cc = c.Get()) cc->Filp(pivot, 0);
        }).SetTarget(&card->Owner());
        Tweens::AnchorPos(*rt, {0, 0}, 0.5).SetDelay(m_cardCombineDelay[i]).SetEase(Ease::InOutSine);
    }
}

engine::Routine UIFlipCardDialog::SeparateRoutine() {
    co_await engine::WaitSeconds(4.3);
    std::uniform_int_distribution<int> any(0, kCards - 1);
    // Shuffles the card handles while the cards are stacked face down in the centre. m_adRewards
    // is left alone, because each card keeps its index: a card with index 3 may now stand at slot
    // 0 and is still worth m_adRewards[3].
    for (int i = 0; i < kCards; ++i)
        std::swap(m_cards[i], m_cards[any(Random())]);
    for (int i = 0; i < kCards; ++i) {
        UIAdRewardCard* card = m_cards[i].Get();
        auto* rt = card ? RectOf(&card->Owner()) : nullptr;
        if (!rt) continue;
        engine::Handle<UIAdRewardCard> c(card);
        Tweens::AnchorPos(*rt, m_cardOriginalPositions[i], 0.6)
            .SetDelay(m_cardSeparateDelay[i])
            .SetEase(Ease::InOutQuart)
            .OnComplete([c] {
                if (UIAdRewardCard* cc = c.Get()) cc->Drift();
            });
    }
    SFXMgr::S()->Card(CardSound::DealOneRow);
}

engine::Routine UIFlipCardDialog::HintRoutine() {
    // A card with no delay arrives at 4.3 + 0.6 = 4.9 s, which leaves 0.5 s for the longest deal
    // delay before taps are allowed.
    co_await engine::WaitSeconds(5.4);
    if (m_bPicked) co_return;
    if (engine::SceneObject* hint = m_textClickHint.Get()) {
        hint->SetActive(true);
        Tweens::Scale(*hint, 1.f, 0.3).SetEase(Ease::InOutQuad);
    }
    for (auto& c : m_cards)
        if (UIAdRewardCard* card = c.Get()) card->ActiveClick(true);
}

// Settles the game on the first tapped card; later calls end at the guard. The reward is stored
// here but paid by OnClickClaim, and it does not depend on how the ad goes.
void UIFlipCardDialog::OnPick(UIAdRewardCard& picked) {
    if (m_bPicked) return;
    m_bPicked = true;
    if (engine::SceneObject* hint = m_textClickHint.Get()) {
        engine::Handle<engine::SceneObject> h(hint);
        Tweens::Scale(*hint, Vec3{0, 0, 1}, 0.3).OnComplete([h] {
            if (h) h->SetActive(false);
        });
    }
    for (int i = 0; i < kCards; ++i) {
        UIAdRewardCard* card = m_cards[i].Get();
        if (!card) continue;
        card->ActiveClick(false);
        if (card == &picked) {
            // Uses index() and not i, because i counts slots after the shuffle.
            m_reward = m_adRewards[card->index()];
        } else {
            // The other cards follow slot by slot, from 0.65 s for slot 0 to 1.25 s for slot 4.
            card->Filp(0.5f, (i + 1) * 0.15 + 0.5);
        }
    }
    if (engine::Image* mask = m_imageClaimMask.Get()) {
        mask->Owner().SetActive(true);
        Tweens::Color(*mask, {0, 0, 0, 0.5f}, 0.3);
        picked.Owner().SetParent(&mask->Owner(), true);
    }
    picked.Owner().SetLocalRotation(0);
    if (auto* rt = RectOf(&picked.Owner()))
        Tweens::AnchorPos(*rt, {0, 60}, 0.3).SetDelay(0.2).SetEase(Ease::InOutSine);
    Tweens::Scale(picked.Owner(), Vec3{1.2f, 1.2f, 1}, 0.3).SetDelay(0.2).SetEase(Ease::InOutSine);
    picked.Filp(0.5f, 0);
    picked.Flash();

    const int slot = interstitialADID;
    if (engine::Button* claim = m_claimButton.Get()) {
        claim->Owner().SetActive(true);
        claim->Owner().SetLocalScale({0, 0, 1});
        claim->Owner().SetAsLastSibling();
        // The ad is requested 0.6 s after the pick, once the reveal has ended at 0.5 s and as the
        // claim button begins to grow. Without a claim button no ad is started. The slot is
        // copied, so the function does not read it from the dialog.
        Tweens::DelayedCall(0.6, [slot] {
            TAData::Event::Send(TAData::Event::ad_should_show(slot, "fullscreen"));
            ADMgr::S()->ShowInterstitialAD(slot, 0.3f);
        }).SetTarget(&Owner());
        Tweens::Scale(claim->Owner(), 1.f, 0.3).SetDelay(0.6).SetEase(Ease::InOutQuad);
    }
    QoGameConfig* config = QoGameConfig::Current();
    if (m_buttonRemoveAds && !XkJni::IsIAPNoAD() && config && config->GetRemoveAdsButtonIsActive()) {
        m_buttonRemoveAds->Owner().SetActive(true);
        m_buttonRemoveAds->Owner().SetLocalScale({0, 0, 1});
        m_buttonRemoveAds->Owner().SetAsLastSibling();
        Tweens::Scale(m_buttonRemoveAds->Owner(), 1.f, 0.3).SetDelay(1.1);
    }
    if (engine::Image* light = m_imageClaimLight.Get()) {
        light->Owner().SetActive(true);
        light->color({1, 1, 1, 0});
        Tweens::Fade(*light, 1, 0.5).SetDelay(0.4);
    }
    if (m_closeButton) m_closeButton->Owner().SetActive(false);
}

// Pays once, and only after a pick. The day's count rises here, so leaving without a pick uses up
// no flip.
void UIFlipCardDialog::OnClickClaim() {
    if (!m_bPicked || m_bDone) return;
    m_bDone = true;
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    if (auto* storage = PlayerStorageMgr::S()) storage->todayFlipCardCount(storage->todayFlipCardCount() + 1);
    // Reward and callback are taken into locals before the dialog closes, so the lines after that
    // do not touch members that may be gone.
    const int reward = m_reward;
    CloseCallback call = std::move(closeCallback);
    closeCallback = nullptr;
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(Kestrel::eUIClassName::FlipCardDialog);
    if (DataManager* data = DataManager::S()) data->AddCoin(reward, true);
    if (call) call();
}

// Works only before a pick. Here the callback runs before the dialog is closed, in OnClickClaim
// after it.
void UIFlipCardDialog::OnClickClose() {
    if (m_bPicked || m_bDone) return;
    m_bDone = true;
    CloseCallback call = std::move(closeCallback);
    closeCallback = nullptr;
    if (call) call();
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(Kestrel::eUIClassName::FlipCardDialog);
}

void UIFlipCardDialog::OnClosed() {
    QoDialog::OnClosed();
    SendGameUpdate(true);
}

// ---- ButtonFlipCard

int ButtonFlipCard::DailyMaximum() {
    QoGameConfig* config = QoGameConfig::Current();
    return config ? config->GetOneDayMaxFlipCardCount() : 3;
}

void ButtonFlipCard::OnCreate() {
    m_isActive = false;
    m_adId = position == Position::Game ? kGameSlot : kHomeSlot;
    // The resting place, before the first showing moves the button there.
    if (m_buttonContent)
        if (auto* rt = RectOf(&m_buttonContent->Owner())) m_contentPosition = rt->anchoredPosition();
    if (m_buttonContent) {
        m_buttonContent->onClick.Set(this, [this] { OnClickButton(); });
        m_buttonContent->interactable(false);
        m_buttonContent->Owner().SetActive(false);
    }
    RefreshTestOverlay();
}

void ButtonFlipCard::OnEnable() {
    Active();
    engine::Handle<ButtonFlipCard> self(this);
    if (m_adFillCallbackId != -1) ADMgr::S()->RemoveAdFillChangedListener(m_adFillCallbackId);
    // A change in interstitial fill asks again only while the button is active; a frozen one just
    // updates its overlay.
    m_adFillCallbackId = ADMgr::S()->AddAdFillChangedListener([self](ADMgr::AdType kind) {
        ButtonFlipCard* b = self.Get();
        if (!b || kind != ADMgr::AdType::Interstitial) return;
        b->RefreshTestOverlay();
        if (b->m_isActive) b->QueryIsExist();
    });
    m_noAdsWatch.Start([this] { Freeze(); });
}

void ButtonFlipCard::OnDisable() {
    if (m_bApplicationQuit) return;
    if (m_adFillCallbackId != -1) ADMgr::S()->RemoveAdFillChangedListener(m_adFillCallbackId);
    m_adFillCallbackId = -1;
    m_noAdsWatch.Stop();
    Freeze();
}

bool ButtonFlipCard::isShown() const {
    return m_buttonContent && m_buttonContent->Owner().ActiveSelf();
}

// Starts offering the button if level and daily limit allow. With a limit of 3, a call after three
// claimed flips returns without arming it.
void ButtonFlipCard::Active() {
    RefreshTestOverlay();
    ADMgr* ads = ADMgr::S();
    if (ads->currentLevel() < ads->GetADOpenLevel(m_adId)) {
        if (m_buttonContent) m_buttonContent->Owner().SetActive(false);
        return;
    }
    if (TodayFlips() >= DailyMaximum()) return;
    CancelInvoke();
    m_isActive = true;
    if (m_buttonContent) {
        // Hidden first, because ShowFlipCardButton returns early for a visible button and would
        // leave the old remaining count on it.
        m_buttonContent->Owner().SetActive(false);
        m_buttonContent->interactable(false);
    }
    QueryIsExist();
}

// Owners of the no-ads purchase get the button even without an interstitial.
void ButtonFlipCard::QueryIsExist() {
    if (ADMgr::S()->AskForAnInterstitial(m_adId, false) || XkJni::IsIAPNoAD())
        ShowFlipCardButton();
    else
        HideFlipCardButton();
}

void ButtonFlipCard::ShowFlipCardButton() {
    RefreshTestOverlay();
    if (!m_buttonContent || isShown()) return;
    if (auto* rt = RectOf(&m_buttonContent->Owner())) rt->anchoredPosition(m_contentPosition);
    m_buttonContent->Owner().SetActive(true);
    m_buttonContent->interactable(true);
    // One flip used out of 3 shows 2. The number is written only at the moment of showing.
    if (m_textRemaining) m_textRemaining->text(std::to_string(DailyMaximum() - TodayFlips()));
}

void ButtonFlipCard::HideFlipCardButton() {
    RefreshTestOverlay();
    if (isShown()) m_buttonContent->Owner().SetActive(false);
}

void ButtonFlipCard::Freeze() {
    CancelInvoke();
    RefreshTestOverlay();
    m_isActive = false;
    if (m_buttonContent) m_buttonContent->Owner().SetActive(false);
}

void ButtonFlipCard::OnClickButton() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    // Takes the button away before the dialog opens. Closing the dialog does not bring it back, as
    // the callback below only cancels pending calls; that is left to Active.
    Freeze();
    UIMgr* ui = UIMgr::Current();
    if (!ui) return;
    const int slot = m_adId;
    engine::Handle<ButtonFlipCard> self(this);
    ui->OpenUIDialog(Kestrel::eUIClassName::FlipCardDialog, [slot, self](engine::SceneObject* o) {
        auto* dialog = o ? o->GetComponent<UIFlipCardDialog>() : nullptr;
        if (!dialog) return;
        // OnPick starts the ad for this slot, so it has to be set before a card is tapped.
        dialog->interstitialADID = slot;
        dialog->closeCallback = [self] {
            if (ButtonFlipCard* b = self.Get()) b->CancelInvoke();
        };
    });
}

void ButtonFlipCard::RefreshTestOverlay() {
    AdFeatures::RefreshPolicyOverlay(m_textPolicyInfo.Get(), [this] { return policyText(); });
}

// Reports the first state that applies, in the order level, daily limit, cooldown, policy.
std::string ButtonFlipCard::policyText() const {
    ADMgr* ads = ADMgr::S();
    if (ads->currentLevel() < ads->GetADOpenLevel(m_adId)) return "Card Inactive";
    if (TodayFlips() >= DailyMaximum()) return "Card 3 Times";
    if (ads->GetInterstitialADType(m_adId) == ADMgr::AdType::CoolDownTime) return "Card Cooldown";
    return "Card Policy: " + ads->GetUsingFullADPolicyIndexInTest(m_adId);
}
