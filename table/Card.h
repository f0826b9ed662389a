#pragma once
// One card on the table: a scene object from the card template with this component. It draws
// itself from its value, knows where it lies, moves and turns with small animations, shakes when
// a tap finds no place, and reads the touch screen: the card under the finger picks itself up,
// carries the cards lying on it while dragged, and on release asks the table engine to place it
// by the rules (a drop on what it overlaps, or a tap to the first place that takes it).
//
// Where a card lies is decided by the rules model that the table engine runs; SetStatus puts the
// card object where the model says it now lies.
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "klondike/CardStatus.h"
#include "table/CardInfo.h"

#include <vector>

class GameManager;

class Card : public engine::Component {
public:
    static constexpr int DRAG_ORDER = 53;
    static constexpr int ZORDERS_UNIT = 3;
    static constexpr float FLIP_ANIM_TIME = 0.2f;
    static constexpr const char* kTemplate = "Card";
    // Registers the card template: body, face content (number, corner and centre suit), grey
    // cover, the turning back and the touch box.
    static void RegisterTemplate();

    // ---- parts of the template
    engine::Handle<engine::SpriteRenderer> cardSR;
    engine::Handle<engine::SceneObject> frontGO;
    engine::Handle<engine::SpriteRenderer> numSR, suitSR1, suitSR2, grayCoverSpr;
    engine::Handle<engine::BoxCollider2D> cardCollider;
    engine::Handle<engine::SceneObject> flipGO;

    // ---- state
    engine::Handle<Card> nextCard;
    CardInfoPtr cardInfo;
    CardStatus oldCardStatus = CardStatus::None;
    CardStatus cardStatus = CardStatus::None;
    int cardColumn = -1;
    bool isFront = false;
    engine::Vec3 oldPos;
    int oldOrder = 0;
    bool touchedThis = false;
    engine::Vec3 beginPos;
    engine::Vec3 lastMousePosition;
    bool m_bApplicationQuit = false;

    engine::Event<Card*> eventMoveFinished;
    engine::Event<Card*> eventFlipFinished;

    // ---- operations
    // Keeps the value, names the object after it (Spade_1) and redraws.
    void SetInfo(CardInfoPtr info);
    void RefreshRes();
    // Puts the card where the model says it lies: status, column (foundation) or -1, at pos with
    // the resting order; bMove animates (after fDelay s with bDealCard), addOrder lifts it while
    // in flight. Leaving the card's old place is the model's business.
    void SetStatus(CardStatus status, int column, engine::Vec3 pos, int order, int addOrder, bool bDealCard,
                   float fDelay, bool bMove, int nDestIndex = -1);
    void SetPos(engine::Vec3 pos, bool anim, int addOrder, int nDestIndex, bool bDealCard, float fDelay);
    void SetFront(bool front, float delay, bool doFlip);
    void SetFrontImmediately(bool front, bool doFlip);
    void SetOrder(int order, bool realSet);
    int SortingOrder() const { return oldOrder; }
    // This card, then the card on it, and so on: the run it carries.
    std::vector<Card*> GetSelfAndNextCards();
    bool EnableGrayCover() const;
    void EnableGrayCover(bool on);
    static bool IsDifferentColor(int suit1, int suit2) { return (suit1 - suit2) % 2 != 0; }
    static float flipAnimTime();

    // Shake after a failed tap (restarted by a new shake), and its stop.
    void DoShake();
    void StopShake();
    bool IsShaking() const;
    bool IsMoving() const { return m_corMove; }
    bool IsFlipping() const { return m_corFlip; }
    bool HasPendingFront() const { return m_corFront; }
    // Ends a running move at once (the card jumps to its target).
    void FinishMove();
    // The shuffle's flight to a new resting place: a running move ends first; the card is drawn
    // at the temporary order while it flies (after a random delay), then takes its own order back.
    void StartShuffle(engine::Vec3 pos, int order);
    bool IsShuffling() const { return m_bShuffling; }
    // Ends a touch that is held on this card as if the finger was lifted.
    void EndTouch();

    int m_nDealTimerID = -1;
    int m_nDestIndex = -1;

    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { m_bApplicationQuit = true; }
    void OnDestroy() override;

private:
    friend class GameManager;
    void StartMove();
    void FinishFlip();
    void ApplyFaceVisuals();
    void TouchBegan(engine::Vec3 world, const engine::BoxCollider2D* hit);
    void TouchMoved(engine::Vec3 world);
    void TouchEnded();
    GameManager* Manager() const;
    void PlayDestParticles(int dest);

    bool m_corMove = false;
    bool m_corFront = false;
    bool m_bFront = false;
    double m_frontLeft = 0;
    bool m_corFlip = false;
    double m_flipLeft = 0;
    bool m_hasLastMouse = false;
    bool m_grayCover = false;
    bool m_bShuffling = false;
};
