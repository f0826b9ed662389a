/*
 * Runs the star box from the flying star to the paid reward. StarFlyToBoxDialog hops a star from
 * the bottom panel to the progress bar, whose AddStars fills the slider before the dialog reports
 * back. StarBoxRewardDialog then flies a chest from the bar to the middle and, on a claim, passes
 * the reward object to StarBoxClaimingDialog or, for a city, opens NewCityDialog. Each step hands
 * on a callback that is moved out before it runs, so it fires once. Tweens hold handles, since a
 * dialog can close while they play, and each input block needs its release.
 */
#include "meta/StarBoxDialogs.h"

#include "app/DataManager.h"
#include "app/ResMgr.h"
#include "app/UIMgr.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/Messages.h"
#include "framework/SFXMgr.h"
#include "meta/BonusChestBehaviour.h"
#include "meta/NewCityDialog.h"
#include "meta/TaskCityMgr.h"
#include "online/TaskBackup.h"
#include "screens/BottomPanel.h"
#include "shop/ShopItem.h"
#include "table/GameUi.h"

#include <algorithm>
#include <random>

using namespace engine;
using Kestrel::eUIClassName;
using Kestrel::eUICommonMessage;

namespace {
void SetShown(const Handle<SceneObject>& o, bool on) {
    if (SceneObject* p = o.Get()) p->SetActive(on);
}
float Uniform(float a, float b) {
    // One generator, seeded at the first call and kept for all later ones.
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<float>(a, b)(generator);
}
void BlockPanel(bool on) {
    if (UIMgr* ui = UIMgr::Current()) ui->TriggerBlockPanel(on, nullptr);
}
} // namespace

void BackupAfterClaim() {
    if (TaskBackup* backup = TaskBackup::S()) backup->BackupWithDeviceID();
}

// ------------------------------------------------------------------------------------ the bar

void StarBoxProgressBar::OnCreate() {
    s_current = Handle<StarBoxProgressBar>(this);
    auto* bus = Kestrel::EventSystem::S();
    // The same object and method pair is built again in OnDestroy to take the listener off, so
    // both places must change together.
    bus->Register(eUICommonMessage::RefreshStarBoxBar, Kestrel::OnEvent(this, &StarBoxProgressBar::Recv));
    bus->Register(eUICommonMessage::CityUnlockTypeChanged, Kestrel::OnEvent(this, &StarBoxProgressBar::Recv));
}

void StarBoxProgressBar::OnDestroy() {
    // Cleared only while it still names this bar, so a newer bar created before this one is
    // destroyed keeps its place.
    if (s_current.Get() == this) s_current = {};
    auto* bus = Kestrel::EventSystem::S();
    bus->UnRegister(eUICommonMessage::RefreshStarBoxBar, Kestrel::OnEvent(this, &StarBoxProgressBar::Recv));
    bus->UnRegister(eUICommonMessage::CityUnlockTypeChanged,
                    Kestrel::OnEvent(this, &StarBoxProgressBar::Recv));
}

// Brings the bar in line with the task data. Outside star mode every child is hidden; without a
// box the slider is emptied; a box whose city index lies past the known cities shows the closing
// text instead of a count.
void StarBoxProgressBar::ReloadProgress() {
    TaskCityMgr* cities = TaskCityMgr::S();
    TaskStarBox* starBox = TaskStarBox::S();
    // All children are switched together first, and the lines below then hide single ones again,
    // so this order matters.
    const bool starMode = cities && cities->GetCityUnlockType() == TaskCityMgr::CityUnlockType::StarBox;
    for (size_t i = 0; i < Owner().ChildCount(); ++i)
        Owner().Child(i)->SetActive(starMode);
    if (!starMode || !starBox) return;
    Slider* slider = m_silderProgress.Get();
    Text* text = m_textStarInfo.Get();
    TaskStarBox::RewardInfoPtr box = starBox->GetDisplayedRewardInfo();
    const int n = static_cast<int>(cities->GetAllCityInfos().size());
    SetShown(m_goNextBoxCaption, box && box->cityIndex < n);
    if (!box) {
        if (slider) slider->value(0);
        if (text) text->Owner().SetActive(false);
        return;
    }
    if (box->cityIndex < n) {
        // 3 stars of 12 fill 0.25. A requirement of 0 gives an empty bar instead of a division by
        // zero, and surplus stars stop at 1.
        const float fill = box->requireStarNums > 0
                               ? std::clamp(float(box->currentStarNums) / box->requireStarNums, 0.f, 1.f)
                               : 0.f;
        if (slider) slider->value(fill);
        if (text) {
            text->Owner().SetActive(true);
            text->text(std::to_string(box->currentStarNums) + "/" + std::to_string(box->requireStarNums));
        }
        const int type = static_cast<int>(box->rewardType);
        if (Image* image = m_imageBox.Get()) {
            image->Owner().SetActive(true);
            // Types 1 to 4 use sprites 0 to 3; another type, or an empty slot, keeps the sprite
            // already shown.
            if (type >= 1 && type <= 4 && m_spriteOpenedBoxs[static_cast<size_t>(type - 1)])
                image->sprite(m_spriteOpenedBoxs[static_cast<size_t>(type - 1)]);
        }
        for (size_t i = 0; i < m_goBoxLevelsBase.size(); ++i) {
            const int at = static_cast<int>(i);
            // Lights run up to and including the current box, bases up to the city's total:
            // boxIndex 1 of 3 boxes shows lights 0 and 1 and bases 0, 1 and 2.
            if (i < m_goBoxLevelsLight.size()) SetShown(m_goBoxLevelsLight[i], at <= box->boxIndex);
            SetShown(m_goBoxLevelsBase[i], at < box->totalBoxesOfCity);
        }
    } else {
        if (slider) slider->value(0);
        if (text) {
            text->Owner().SetActive(true);
            text->text("To Be Continue...");
        }
        for (auto& h : m_goBoxLevelsBase)
            SetShown(h, false);
        for (auto& h : m_goBoxLevelsLight)
            SetShown(h, false);
    }
}

// Plays the gain of one star without changing the counted stars: it shows currentStarNums + 1, so
// it must run before the data itself counts that star.
void StarBoxProgressBar::AddStars(FinishedCallback finishedCallback, int) {
    m_finishedCallback = std::move(finishedCallback);
    TaskStarBox* starBox = TaskStarBox::S();
    TaskStarBox::RewardInfoPtr box = starBox ? starBox->GetDisplayedRewardInfo() : nullptr;
    Slider* slider = m_silderProgress.Get();
    auto finish = [self = Handle<StarBoxProgressBar>(this), box] {
        StarBoxProgressBar* bar = self.Get();
        if (!bar) return;
        if (Text* text = bar->m_textStarInfo.Get(); text && box)
            text->text(std::to_string(box->currentStarNums + 1) + "/" + std::to_string(box->requireStarNums));
        // Moved out and cleared before the call, so that a callback which starts another AddStars
        // does not lose the new one.
        auto callback = std::move(bar->m_finishedCallback);
        bar->m_finishedCallback = nullptr;
        if (callback) callback();
    };
    // With nothing to animate the callback still runs, at once, because the star flight waits for
    // it before it closes.
    if (!slider || !box || box->requireStarNums <= 0) {
        finish();
        return;
    }
    // With 4 stars of 10 the slider moves from where it stands to 0.5.
    const float target = std::clamp(float(box->currentStarNums + 1) / box->requireStarNums, 0.f, 1.f);
    Handle<Slider> h(slider);
    Tweens::To<float>([h] { return h ? h->value() : 0.f; },
                      [h](float v) {
                          if (h) h->value(v);
                      },
                      target, 0.3)
        .SetTarget(&Owner())
        .OnComplete(finish);
}

// Without its image the bar's own position stands in, so the flight always has a target.
Vec3 StarBoxProgressBar::GetPositionOfStar() const {
    return m_imageStar ? m_imageStar->Owner().Position() : Owner().Position();
}
Vec3 StarBoxProgressBar::GetPositionOfBox() const {
    return m_imageBox ? m_imageBox->Owner().Position() : Owner().Position();
}
void StarBoxProgressBar::HideBox() {
    if (Image* image = m_imageBox.Get()) image->Owner().SetActive(false);
}

// ---------------------------------------------------------------------------- the star flight

bool StarFlyToBoxDialog::Show(FinishedCallback finishedCallback) {
    // On false the callback is never called, and the caller has to carry on by itself.
    UIMgr* ui = UIMgr::Current();
    SceneObject* o = ui ? ui->OpenUIDialog(eUIClassName::StarFlyToBoxDialog) : nullptr;
    auto* dialog = o ? o->GetComponent<StarFlyToBoxDialog>() : nullptr;
    if (!dialog) return false;
    dialog->m_finishedCallback = std::move(finishedCallback);
    if (StarBoxProgressBar* bar = StarBoxProgressBar::S()) dialog->m_vec3StarPos = bar->GetPositionOfStar();
    return true;
}

void StarFlyToBoxDialog::OnStart() {
    m_nMoveStep = 0;
    m_nStarCount = 1;
    m_nMoveOverStarCount = 0;
    // This block is released in Done, or in OnDestroy when the dialog goes first.
    BlockPanel(true);
    Hop();
}

void StarFlyToBoxDialog::Hop() {
    SceneObject* star = m_imageStar ? &m_imageStar->Owner() : nullptr;
    BottomPanel* bottom = GameUi::Bottom();
    // The panel's own star is hidden while the flying one starts from its place; Done shows it
    // again.
    if (bottom) bottom->HideStar();
    if (!star) {
        Done();
        return;
    }
    star->SetPosition(bottom ? bottom->GetPositionOfStar() : Owner().Position());
    const Vec3 local = star->LocalPosition();
    auto& seq = Tweens::Sequence();
    // The star moves to local x 0 and rises by 40 to 56 units (80 times 0.5 to 0.7), while it
    // grows to a scale between 2.16 and 2.43.
    seq.Append(
        Tweens::LocalMove(*star, {0, local.y + 80 * Uniform(0.5f, 0.7f), 0}, 0.3).SetEase(Ease::OutBack));
    seq.Join(Tweens::Scale(*star, 2.7f * Uniform(0.8f, 0.9f), 0.3));
    seq.Join(Tweens::Rotate(*star, 0, 0.3).SetEase(Ease::OutQuad));
    seq.SetTarget(star);
    seq.OnComplete([self = Handle<StarFlyToBoxDialog>(this)] {
        StarFlyToBoxDialog* d = self.Get();
        SceneObject* s = d && d->m_imageStar ? &d->m_imageStar->Owner() : nullptr;
        if (!s) return;
        // A short punch of the scale.
        const Vec3 scale = s->LocalScale();
        const float r3 = Uniform(0.1f, 0.2f);
        // The scale jumps up by 0.1 to 0.2 and returns to the value read above, each way in a
        // hundredth of a second. Both handles are asked again at every stage.
        Tweens::Scale(*s, {scale.x + r3, scale.y + r3, scale.z}, 0.01).SetTarget(s).OnComplete([self, scale] {
            StarFlyToBoxDialog* d2 = self.Get();
            SceneObject* s2 = d2 && d2->m_imageStar ? &d2->m_imageStar->Owner() : nullptr;
            if (!s2) return;
            Tweens::Scale(*s2, scale, 0.01).SetTarget(s2).OnComplete([self] {
                if (StarFlyToBoxDialog* d3 = self.Get()) {
                    // With m_nStarCount at 1, the first finished hop starts the flight.
                    if (++d3->m_nMoveOverStarCount >= d3->m_nStarCount) d3->Fly();
                }
            });
        });
    });
}

void StarFlyToBoxDialog::Fly() {
    m_nMoveStep = 1;
    m_nMoveOverStarCount = 0;
    SceneObject* star = m_imageStar ? &m_imageStar->Owner() : nullptr;
    if (!star) {
        Done();
        return;
    }
    auto& seq = Tweens::Sequence();
    // This move is in world space, unlike the hop, because the target was read from the bar's
    // world position. The interval put in front delays all three tweens by 0.1, so the flight ends
    // after 0.6 seconds.
    seq.Append(Tweens::Move(*star, m_vec3StarPos, 0.5).SetEase(Ease::InBack));
    seq.Join(Tweens::Scale(*star, 1.f, 0.5));
    seq.Join(Tweens::Rotate(*star, 0, 0.5));
    seq.PrependInterval(0.1);
    seq.SetTarget(star);
    seq.OnComplete([self = Handle<StarFlyToBoxDialog>(this)] {
        StarFlyToBoxDialog* d = self.Get();
        if (!d) return;
        if (Image* image = d->m_imageStar.Get()) image->Owner().SetActive(false);
        // Done waits for the bar to fill; without a bar it follows at once, so that the input does
        // not stay blocked.
        if (StarBoxProgressBar* bar = StarBoxProgressBar::S())
            bar->AddStars(
                [self] {
                    if (StarFlyToBoxDialog* d2 = self.Get()) d2->Done();
                },
                1);
        else
            d->Done();
    });
}

void StarFlyToBoxDialog::Done() {
    if (m_done) return;
    // Set before the dialog is closed, so that OnDestroy does not release the input or run the
    // callback again. The callback runs while the input is still blocked, and the block is lifted
    // last.
    m_done = true;
    if (BottomPanel* bottom = GameUi::Bottom()) bottom->ShowStar();
    auto callback = std::move(m_finishedCallback);
    m_finishedCallback = nullptr;
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::StarFlyToBoxDialog);
    if (callback) callback();
    BlockPanel(false);
}

void StarFlyToBoxDialog::OnDestroy() {
    if (m_done) return;
    // Closed by another path: the input is given back and the pop-up still goes on, once.
    m_done = true;
    BlockPanel(false);
    if (auto callback = std::move(m_finishedCallback)) callback();
}

// ------------------------------------------------------------------------ the opening dialogs

Vec3 RewardBoxDialog::Bezier(const std::array<Vec3, 4>& p, float t) {
    // Cubic curve through the first and last points: t 0 gives p[0], t 1 gives p[3], and t 0.5
    // weighs the four by 1/8, 3/8, 3/8 and 1/8.
    const float u = 1 - t;
    auto mix = [&](float a, float b, float c, float d) {
        return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
    };
    return {mix(p[0].x, p[1].x, p[2].x, p[3].x), mix(p[0].y, p[1].y, p[2].y, p[3].y),
            mix(p[0].z, p[1].z, p[2].z, p[3].z)};
}

// The button is active at scale 0 during the delay, so it takes its place unseen and then grows.
void RewardBoxDialog::PopIn(Button* button, double delay) {
    if (!button) return;
    SceneObject& o = button->Owner();
    o.SetActive(true);
    o.SetLocalScale({0, 0, 1});
    Tweens::Scale(o, 1.f, 0.3).SetEase(Ease::OutBack).SetDelay(delay).SetTarget(&o);
}

// Creates the chest and starts its flight to the dialog's own position. Returns null when the
// container, the template or its behaviour is missing; the mask has begun to darken by then.
BonusChestBehaviour* RewardBoxDialog::OpenChest(Vec3 start, const std::string& tweenId,
                                                const std::function<void(BonusChestBehaviour&)>& dress) {
    if (Image* mask = m_maskImage.Get()) {
        mask->color({0, 0, 0, 0});
        Tweens::Color(*mask, {0, 0, 0, 0.8f}, 0.5).SetTarget(&mask->Owner());
    }
    SceneObject* container = m_goBoxContainer.Get();
    if (!container) return nullptr;
    m_animationStartPosition = start;
    std::string name = ResMgr::GetBonusBoxTemplate("BonusChest");
    if (name.empty()) name = "BonusChest";
    SceneObject* chest = Templates::Instantiate(name, container);
    auto* behaviour = chest ? chest->GetComponent<BonusChestBehaviour>() : nullptr;
    if (!behaviour) return nullptr;
    m_goBonusBox = Handle<SceneObject>(chest);
    // The chest gets its reward and callbacks here, before the container, hidden by OnOpened, is
    // shown.
    dress(*behaviour);
    m_reward = behaviour->goReward;
    container->SetActive(true);
    container->SetPosition(start);
    // Kept at scale 0 for about one frame, so the chest's first frame is not seen at the start
    // point.
    container->SetLocalScale({0, 0, 1});
    Tweens::DelayedCall(1.0 / 60, [c = Handle<SceneObject>(container)] {
        if (SceneObject* o = c.Get()) o->SetLocalScale({1, 1, 1});
    });
    const Vec3 p3 = Owner().Position();
    // The path leaves to the left and slightly down and comes in from the left and above. From (2,
    // -3) to (0, 0) the inner points are (1, -3.3) and (-1, 0.3), and the halfway point is (0.25,
    // -1.5).
    m_boxAppearBezierControl = {start, Vec3{start.x - 1, start.y - 0.3f, start.z},
                                Vec3{p3.x - 1, p3.y + 0.3f, p3.z}, p3};
    Handle<SceneObject> c(container);
    auto points = m_boxAppearBezierControl;
    // The flight waits 1.2 seconds and takes 0.8, so the chest arrives 2 seconds after opening;
    // the box sound comes at 1 second, before it moves.
    auto& flight = Tweens::To<float>([] { return 0.f; },
                                     [c, points](float t) {
                                         if (SceneObject* o = c.Get()) o->SetPosition(Bezier(points, t));
                                     },
                                     1.f, 0.8)
                       .SetEase(Ease::InOutSine)
                       .SetDelay(1.2)
                       .SetTarget(container);
    // The id lets OnSkip complete the flight by name.
    if (!tweenId.empty()) flight.SetId(tweenId);
    Tweens::DelayedCall(1.0, [] {
        if (SFXMgr* sfx = SFXMgr::S()) sfx->Effect(EffectSound::OpenBox);
    });
    return behaviour;
}

// On false neither callback is called. Otherwise a claim uses closeCallback and a close without
// one uses abandonCallback, never both.
bool StarBoxRewardDialog::Show(const TaskStarBox::RewardInfo& rewardInfo, CloseCallback closeCallback,
                               std::function<void()> abandonCallback) {
    UIMgr* ui = UIMgr::Current();
    SceneObject* o = ui ? ui->OpenUIDialog(eUIClassName::StarBoxRewardDialog) : nullptr;
    auto* dialog = o ? o->GetComponent<StarBoxRewardDialog>() : nullptr;
    if (!dialog) return false;
    dialog->m_rewardInfo = rewardInfo;
    dialog->m_closeCallback = std::move(closeCallback);
    dialog->m_abandonCallback = std::move(abandonCallback);
    return true;
}

void StarBoxRewardDialog::OnOpened() {
    QoDialog::OnOpened();
    // Copied into each handler, as this local is gone when a button is tapped. Cancel and Claim
    // both pass false, so only Use asks for the reward to be put to use.
    auto tap = [this](bool use) {
        if (SFXMgr* sfx = SFXMgr::S()) sfx->Basic(BasicSound::Tap);
        OnClaim(use);
    };
    if (Button* b = m_buttonUse.Get()) b->onClick.Set(this, [tap] { tap(true); });
    if (Button* b = m_buttonCancel.Get()) b->onClick.Set(this, [tap] { tap(false); });
    if (Button* b = m_buttonClaim.Get()) b->onClick.Set(this, [tap] { tap(false); });
    if (Button* b = m_buttonSkip.Get()) b->onClick.Set(this, [this] { OnSkip(); });
    for (Button* b : {m_buttonClaim.Get(), m_buttonUse.Get(), m_buttonCancel.Get()})
        if (b) b->Owner().SetActive(false);
    SetShown(m_goBoxContainer, false);
    TaskStarBox* starBox = TaskStarBox::S();
    SetShown(m_goTextSkip, false);
    // The hint follows the same limit as OnSkip: at 12 stars there is no hint and a tap on skip
    // does nothing, at 13 both work.
    if (starBox && starBox->GetCurrentCityTotalStars() > 12)
        if (SceneObject* hint = m_goTextSkip.Get()) {
            hint->SetActive(true);
            if (Text* t = hint->GetComponent<Text>()) {
                Color c = t->color();
                t->color({c.r, c.g, c.b, 0});
                Tweens::Fade(*t, 1.f, 0.5).SetDelay(0.3).SetTarget(hint);
            }
        }
    Vec3 start = Owner().Position();
    if (StarBoxProgressBar* bar = StarBoxProgressBar::S()) {
        // The flying chest starts where the bar's box stands and replaces it on screen;
        // ReloadProgress brings the box back when this dialog closes.
        start = bar->GetPositionOfBox();
        bar->HideBox();
    }
    Handle<StarBoxRewardDialog> self(this);
    // The lambda may capture by reference because OpenChest calls it before returning; the
    // callbacks stored in the chest outlive this method and hold a handle instead.
    OpenChest(start, kFlyBoxTweenId, [&](BonusChestBehaviour& chest) {
        chest.boxRewardInfo = m_rewardInfo;
        chest.showRewardOverCallBack = [self] {
            if (auto* d = self.Get()) d->OnShowRewardOver();
        };
        chest.showRewardOverWithoutCardCallBack = [self] {
            if (auto* d = self.Get()) d->OnShowRewardOverWithoutCard();
        };
    });
}

void StarBoxRewardDialog::OnShowRewardOver() {
    using T = TaskStarBox::RewardType;
    // Use and Cancel appear only for a background or card back, and only while the second shop
    // background has the status Normal or Selected. Otherwise the single Claim button appears.
    bool offerUse = false;
    if (m_rewardInfo.rewardType == T::Background || m_rewardInfo.rewardType == T::CardBack)
        if (DataManager* data = DataManager::S()) {
            const auto& backgrounds = data->GetAllShopBackgrounds();
            if (backgrounds.size() > 1) {
                auto status = backgrounds[1]->status();
                offerUse = status == ShopItem::ItemStatus::Normal || status == ShopItem::ItemStatus::Selected;
            }
        }
    if (offerUse) {
        PopIn(m_buttonCancel.Get(), 0.15);
        PopIn(m_buttonUse.Get(), 0);
    } else {
        PopIn(m_buttonClaim.Get(), 0);
    }
    SetShown(m_goTextSkip, false);
    // The amount of a coin reward is held by the chest, so it is copied here, before a tapped
    // claim takes its copy of m_rewardInfo.
    if (m_rewardInfo.rewardType == T::Coins)
        if (SceneObject* chest = m_goBonusBox.Get())
            if (auto* b = chest->GetComponent<BonusChestBehaviour>())
                m_rewardInfo.rewardData = b->randomCoinReward;
}

void StarBoxRewardDialog::OnShowRewardOverWithoutCard() {
    OnClaim(false);
}

void StarBoxRewardDialog::OnSkip() {
    SceneObject* chestObject = m_goBonusBox.Get();
    TaskStarBox* starBox = TaskStarBox::S();
    if (!chestObject || !starBox || starBox->GetCurrentCityTotalStars() < 13) return;
    SetShown(m_goTextSkip, false);
    auto* chest = chestObject->GetComponent<BonusChestBehaviour>();
    if (!chest) return;
    const std::string state = chest->CurrentState();
    // In any other state of the chest a tap changes nothing but the hint, and the button stays
    // usable.
    if (state != BonusChestBehaviour::kStateCard && state != BonusChestBehaviour::kStateCity) return;
    if (Button* skip = m_buttonSkip.Get()) skip->interactable(false);
    // The flight is completed before the chest is told to play from its end, so the chest is not
    // left halfway along the curve.
    Tweens::Complete(kFlyBoxTweenId);
    chest->PlayFromEnd();
}

void StarBoxRewardDialog::OnClaim(bool use) {
    if (m_claimed) return;
    // Set first, so that a second tap or the chest's own callback cannot claim again, and OnClosed
    // does not treat the claim as abandoned.
    m_claimed = true;
    for (Button* b : {m_buttonClaim.Get(), m_buttonUse.Get(), m_buttonCancel.Get()})
        if (b) b->interactable(false);
    // Copies and locals carry the claim from here on, because the callback runs from the next
    // dialog after this one has closed.
    TaskStarBox::RewardInfo box = m_rewardInfo;
    SceneObject* reward = m_reward.Get();
    CloseCallback callback = std::move(m_closeCallback);
    m_closeCallback = nullptr;
    // Dropped at the claim: from now on only the close callback may report.
    m_abandonCallback = nullptr;
    auto done = [callback, use] {
        if (callback) callback(use);
    };
    BackupAfterClaim();
    if (box.rewardType != TaskStarBox::RewardType::City) {
        // Opened before this dialog is closed, because it takes over the reward object, which
        // would otherwise go with its parent. If it cannot open, done runs at once and the flow
        // goes on.
        if (!StarBoxClaimingDialog::Show(reward, box, done)) done();
    } else {
        TaskCityMgr* cities = TaskCityMgr::S();
        // Without a city manager an empty CityInfo is passed.
        if (!NewCityDialog::Show(cities ? cities->GetNextCity() : Jv::CityInfo{}, done)) done();
    }
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::StarBoxRewardDialog);
}

void StarBoxRewardDialog::OnClosed() {
    QoDialog::OnClosed();
    // The box hidden at opening is shown again and the counts are read anew, whether or not the
    // reward was claimed.
    if (StarBoxProgressBar* bar = StarBoxProgressBar::S()) bar->ReloadProgress();
    // Gone without the player's claim (its scene ended, the game quits): the box is not counted
    // and its reward not granted in silence; it opens again in a later pop-up.
    if (!m_claimed) {
        m_claimed = true;
        m_closeCallback = nullptr;
        if (auto abandon = std::move(m_abandonCallback)) abandon();
    }
}

// --------------------------------------------------------------------------------- claiming

RewardClaimingDialog* RewardClaimingDialog::Open(eUIClassName name, SceneObject* rewardObject) {
    // Blocks the input before the dialog opens. A failed opening lifts the block here; after a
    // success, Claim lifts it at the end, so each caller has to go on to Run.
    UIMgr* ui = UIMgr::Current();
    if (!ui) return nullptr;
    ui->TriggerBlockPanel(true, nullptr);
    SceneObject* o = ui->OpenUIDialog(name);
    auto* dialog = o ? o->GetComponent<RewardClaimingDialog>() : nullptr;
    if (!dialog) {
        ui->TriggerBlockPanel(false, nullptr);
        return nullptr;
    }
    if (rewardObject) {
        // The reward leaves the dialog that showed it, so that one can close without taking it
        // along.
        rewardObject->SetParent(o, true);
        dialog->reward = Handle<SceneObject>(rewardObject);
    }
    return dialog;
}

void RewardClaimingDialog::Run(eUIClassName name, std::function<void(Vec3)> pay) {
    StartRoutine(Claim(name, std::move(pay)));
}

// Shrinks the reward from 0.3 seconds, pays at 0.4, and at 1.4 runs the close callback, then lifts
// the block and closes the dialog. Both parameters are taken by value, since a routine goes on
// after its caller has returned.
Routine RewardClaimingDialog::Claim(eUIClassName name, std::function<void(Vec3)> pay) {
    co_await WaitSeconds(0.3);
    Vec3 position = Owner().Position();
    if (SceneObject* r = reward.Get()) {
        // Read before the shrinking starts; without a reward object the dialog's own position is
        // paid from.
        position = r->Position();
        Tweens::Scale(*r, Vec3{0, 0, 1}, 0.1).SetEase(Ease::InOutCirc).SetTarget(r);
    }
    co_await WaitSeconds(0.1);
    pay(position);
    co_await WaitSeconds(1.0);
    auto callback = std::move(m_closeCallback);
    // The callback runs before the dialog closes, so whatever it opens is there when this one
    // leaves.
    m_closeCallback = nullptr;
    if (callback) callback();
    if (UIMgr* ui = UIMgr::Current()) {
        ui->TriggerBlockPanel(false, nullptr);
        ui->CloseUIDialog(name);
    }
}

void PlayAddItemAction(int itemKind, int itemIndex, Vec3 position) {
    DataManager* data = DataManager::S();
    if (!data) return;
    // Kind 1 means backgrounds, and any other value card backs.
    const auto& items = itemKind == 1 ? data->GetAllShopBackgrounds() : data->GetAllShopCardBacks();
    // An index outside the list sends no message.
    if (itemIndex < 0 || itemIndex >= static_cast<int>(items.size())) return;
    Kestrel::EventSystem::S()->Send(eUICommonMessage::PlayAddItemAction,
                                    {items[static_cast<size_t>(itemIndex)], position});
}

void PayCoinsWithAction(int coins, Vec3 position) {
    // The coins are booked before the message that plays them, so the balance does not depend on
    // the animation.
    if (DataManager* data = DataManager::S()) data->AddCoinWithoutUIRefresh(coins);
    Kestrel::EventSystem::S()->Send(eUICommonMessage::PlayAddCoinAction, {coins, position});
}

bool StarBoxClaimingDialog::Show(SceneObject* rewardObject, const TaskStarBox::RewardInfo& rewardInfo,
                                 CloseCallback closeCallback) {
    // The cast is unchecked: the template registered under this class name must carry a
    // StarBoxClaimingDialog.
    auto* dialog =
        static_cast<StarBoxClaimingDialog*>(Open(eUIClassName::StarBoxClaimingDialog, rewardObject));
    if (!dialog) return false;
    dialog->rewardInfo = rewardInfo;
    dialog->m_closeCallback = std::move(closeCallback);
    const TaskStarBox::RewardInfo box = rewardInfo;
    // The payment holds its own copy of the reward and needs nothing from the dialog. A city
    // reward pays nothing here, as OnClaim sends it to NewCityDialog.
    dialog->Run(eUIClassName::StarBoxClaimingDialog, [box](Vec3 position) {
        using T = TaskStarBox::RewardType;
        // The shop lists are read one place further on: rewardData 0 takes item 1, and item 0 is
        // left out.
        if (box.rewardType == T::Background) PlayAddItemAction(1, box.rewardData + 1, position);
        if (box.rewardType == T::CardBack) PlayAddItemAction(2, box.rewardData + 1, position);
        if (box.rewardType == T::Coins) PayCoinsWithAction(box.rewardData, position);
    });
    return true;
}
