#pragma once
// The card-face page of the shop: a strip of the 22 grade tiles scrolled to the grade being
// unlocked, arrows to browse the grades, the 52 cards drawn at the grade shown (or covered by a
// lock), the buy button with the price of the next card and a button to the bag. A purchase plays
// the new-card animation in a dialog of its own.
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "table/CardInfo.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

class StartThumbnailCard;

// One card face drawn at the grade of its cardInfo.
class ShopCardFace : public engine::Component {
public:
    engine::Handle<engine::Image> m_cardFaceImage;
    engine::Handle<engine::Image> m_numImage;
    engine::Handle<engine::Image> m_suit1Image;
    engine::Handle<engine::Image> m_suit2Image;
    CardInfo cardInfo;

    void Reload();
};

// One card of the page's list.
class ShopCardFaceListCell : public engine::Component {
public:
    engine::Handle<ShopCardFace> m_shopCardFace;
    engine::Handle<engine::SceneObject> m_goLock;

    void SetFaceData(bool locked, int cardId, int grade);
};

// One grade tile of the strip, owned by the page.
struct CardFrontItem {
    engine::Handle<engine::SceneObject> m_goItem;
    engine::Handle<engine::Image> m_imageFrame;
    engine::Handle<engine::Text> m_textCount;
    engine::Handle<engine::Image> m_imageCardUnlockBack;
    std::array<engine::Handle<StartThumbnailCard>, 3> m_listThumbnailCards;
    engine::Handle<engine::Image> m_imageMask;
    engine::Handle<engine::Image> m_imageLocked;
    engine::Handle<engine::Slider> m_sliderCount;
    engine::Handle<engine::Image> m_imageSliderMask;
    int m_nGradeLevel = 0;

    void InitItem(int grade, engine::SceneObject* tile);
    void RefreshStatus(bool current);
    void RefreshCardCount();
    engine::Image* GetCardUnlockBack() { return m_imageCardUnlockBack.Get(); }
};

class ShopCardFaceList : public engine::Component {
public:
    static constexpr float kTileWidth = 180;
    static constexpr int kCards = 52;
    static constexpr int kPerRow = 7;

    engine::Handle<engine::Button> m_buttonBuy;
    engine::Handle<engine::SceneObject> m_goRedHint;
    engine::Handle<engine::Text> m_textPrice;
    engine::Handle<engine::Text> m_textFull;
    std::string m_goFrontIconItem; // the tile template
    engine::Handle<engine::SceneObject> m_goFrontIconParent;
    engine::Handle<engine::Button> m_buttonPreviewIcon;
    engine::Handle<engine::Button> m_buttonNextIcon;
    std::string m_goCell; // the card cell template
    engine::Handle<engine::ScrollRect> m_scrollRect;
    engine::Handle<engine::Button> m_buttonBag;
    std::map<int, CardFrontItem> m_dicFrontIcon;
    int m_nCurrentShowGrade = -1;

    void RefreshPrice();
    void Reload() { RefreshPrice(); }
    // The new-card animation, then the done action.
    void DoNewCardAnimation(int cardId, std::function<void()> done);
    void onClickBuyCardFace();
    void onChangeFront(int change);
    void RefreshGradeCards(bool firstTime);
    void BuyAnimationOver();
    engine::SceneObject* CardCell(int cardId);

    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowBuyGroup(bool shown);
    void MoveBagButton(bool toNextArrow);
    engine::Vec2 m_bagAtNext, m_bagAtBuy;
    // The bag button's size beside the buy button, and the arrow's size it takes in the arrow's place.
    engine::Vec2 m_bagSizeAtNext, m_bagSizeAtBuy;
    bool m_bMoving = false;
};

// The panel of the new-card dialog: a face-down card flies out of the grade's tile, turns over to
// show the raised card and flies into the list.
class ShopCardFaceNewCommingPanel : public engine::Component {
public:
    engine::SpritePtr previewSprite;
    engine::Vec3 animationStartPosition;
    engine::Vec3 animationEndPosition;
    int cardNo = 0;
    std::function<void()> finishedCallback;
    engine::Handle<engine::SceneObject> m_cardContainerObj;
    engine::Handle<engine::SceneObject> m_animatedCardObj;
    engine::Handle<engine::Image> m_maskImage;
    engine::Handle<engine::Button> m_buttonSkip;
    std::array<engine::Vec3, 4> m_animatedCardObjAppearBezierControl{};
    std::array<engine::Vec3, 4> m_animatedCardObjDisappearBezierControl{};
    std::function<void()> m_callBackFilpOverScroll;
    int m_nAnimationStatus = 0; // 0 flying in, 1 skipped to the turned card, 2 flying out
    std::shared_ptr<engine::Tween> m_tweenerAppear;
    std::shared_ptr<engine::Tween> m_tweenerDisappear;

    void DoAnimation(std::function<void()> flipOver);
    void OnClickButtonSkip();
    static engine::Vec3 Bezier(const std::array<engine::Vec3, 4>& p, float t);

    void OnStart() override;

private:
    void FlipFinished();
    void Finish();
    engine::Vec3 ToCanvas(engine::Vec3 world) const;
    bool m_bFinished = false;
};

// The turning card: its back, then its face at the card's highest grade. Its three sounds are
// timed from the start of the dialog (the card appears at 0.55 s, shines at 1.8 s, the seal is
// knocked at 4.7 s), and the face shows just after the knock, so that the dialog, which closes
// when the turned card has flown into the list, lives through all three.
class ShopCardFaceAnimation : public engine::Component {
public:
    static constexpr double kSoundTimes[3] = {0.55, 1.8, 4.7};
    // Seconds from the start of the dialog to the face.
    static constexpr double kFaceShowsAt = 4.8;

    engine::SpritePtr previewSprite;
    engine::Handle<engine::Image> m_cardBackObj;
    engine::Handle<engine::SceneObject> m_cardFaceContainerObj;
    engine::Handle<ShopCardFace> m_realShopCardTemplate;
    engine::Handle<engine::Image> m_imagePreview;
    int cardNo = 0;
    std::function<void()> cardAppearCallBack;
    // The face may show while enabled (the panel enables it when the card has arrived).
    bool playing = false;

    void OnCardAppear();
    void ForceSkip();
    void Prepare();

    void OnUpdate() override;

private:
    double m_elapsed = 0;
    int m_soundsPlayed = 0;
    bool m_bSkipped = false;
};
