/*
 * Animates, draws and drags one playing card through state that OnUpdate steps once per frame.
 * Placement calls record the resting place in oldPos and oldOrder; an animated one also raises a
 * flag, and OnUpdate carries the card there until FinishMove settles it and tells the listeners
 * and the GameManager. Turning works alike, with one countdown for the delay and one for the flip.
 * Temporary draw orders leave oldOrder alone, so a drag, a move or a shuffle can end by going back
 * to it. Touches are read last in the update, after the animations have advanced.
 */
#include "table/Card.h"

#include "engine/Particles.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "framework/MoveLoop.h"
#include "framework/Timer.h"
#include "table/CardArt.h"
#include "table/GameManager.h"
#include "table/TableGeometry.h"
#include "table/TableHooks.h"

#include <cmath>
#include <random>

namespace {

const char* SuitName(ConstData::eCardSuit suit) {
    switch (suit) {
    case ConstData::eCardSuit::Spade:
        return "Spade";
    case ConstData::eCardSuit::Heart:
        return "Heart";
    case ConstData::eCardSuit::Club:
        return "Club";
    case ConstData::eCardSuit::Diamond:
        return "Diamond";
    default:
        return "None";
    }
}

engine::SpriteRenderer* AddSprite(engine::SceneObject& parent, const char* name, engine::Vec3 pos) {
    auto* o = engine::SceneObject::Create(name, &parent);
    o->SetLocalPosition(pos);
    return o->AddComponent<engine::SpriteRenderer>();
}

// The refused card's shake: 0.25 s back and forth within 0.02 of its place at 1 unit a second,
// then still until the shake is taken off at 0.4 s.
constexpr float kShakeAmplitude = 0.02f;
constexpr float kShakeMoveTime = 0.25f;
constexpr double kShakeTime = 0.4;
constexpr float kShakeSpeed = 1.0f;

// Places a piece of the face by its top-left corner in the art's face pixels (the generated face
// is 168 x 236; a face of another size scales the layout).
void PlacePiece(engine::SpriteRenderer* piece, const engine::SpritePtr& face, engine::Vec2 topLeft) {
    // The piece's sprite and scale must be set first, since its size enters the position. Art
    // pixels count down from the top edge while local positions count up from the centre, hence
    // the half sizes. A 24 x 24 piece at {10, 10} on a 168 x 236 face, with scale 1 and 100 pixels
    // per unit for both, gets x = 10 + 12 - 84 = -62 and y = 118 - 22 = 96, so it goes to (-0.62,
    // 0.96).
    if (!piece || !face || !piece->sprite()) return;
    float ppu = face->PixelsPerUnit();
    float k = face->Size().x / 168.f;
    engine::Vec3 scale = piece->Owner().LocalScale();
    engine::Vec2 size = piece->sprite()->Size();
    float w = size.x * scale.x * piece->sprite()->PixelsPerUnit() / ppu;
    float h = size.y * scale.y * piece->sprite()->PixelsPerUnit() / ppu;
    float x = topLeft.x * k + w / 2 - face->Size().x / 2;
    float y = face->Size().y / 2 - (topLeft.y * k + h / 2);
    piece->Owner().SetLocalPosition({x / ppu, y / ppu, 0});
}

} // namespace

void Card::RegisterTemplate() {
    if (engine::Templates::Has(kTemplate)) return;
    engine::Templates::Register(kTemplate, [](engine::SceneObject& root) {
        auto* card = root.AddComponent<Card>();
        card->cardSR = root.AddComponent<engine::SpriteRenderer>();
        card->cardCollider = root.AddComponent<engine::BoxCollider2D>();
        card->cardCollider->size(TableGeometry::kCardBoxSize);
        card->cardCollider->offset(TableGeometry::kCardBoxOffset);
        // Number and suits hang under one child, so a single SetActive hides the whole face
        // content.
        auto* front = engine::SceneObject::Create("Front", &root);
        card->frontGO = front;
        card->numSR = AddSprite(*front, "Num", {-0.157f, 0.6f, 0});
        card->suitSR1 = AddSprite(*front, "Suit1", {-0.157f, 0.38f, 0});
        card->suitSR2 = AddSprite(*front, "Suit2", {0.05f, -0.2f, 0});
        card->grayCoverSpr = AddSprite(root, "Gray", {});
        card->grayCoverSpr->color({0, 0, 0, 0.5f});
        card->grayCoverSpr->Owner().SetActive(false);
        // A child of the root, not of Front, because it has to show while Front is switched off.
        auto* flip = engine::SceneObject::Create("Flip", &root);
        flip->AddComponent<engine::SpriteRenderer>();
        flip->AddComponent<engine::Tilt>();
        flip->SetActive(false);
        card->flipGO = flip;
    });
}

GameManager* Card::Manager() const {
    return GameManager::Instance();
}

float Card::flipAnimTime() {
    // At a time scale of 2 the flip takes 0.1 s. The scale is a divisor here, so it must not be
    // zero.
    return FLIP_ANIM_TIME / GameManager::TimeScale();
}

// ---------------------------------------------------------------- drawing

void Card::SetInfo(CardInfoPtr info) {
    cardInfo = std::move(info);
    // A null value is kept, but the name and the sprites stay as they were.
    if (!cardInfo) return;
    Owner().SetName(std::string(SuitName(cardInfo->cardSuit)) + "_" + std::to_string(cardInfo->cardNum));
    RefreshRes();
}

void Card::RefreshRes() {
    if (!cardInfo) return;
    const CardInfo& info = *cardInfo;
    if (auto* num = numSR.Get()) {
        num->sprite(CardArt::Get(CardArt::NumberName(info)));
        CardColor c = CardHelper::GetCardNumColor(info);
        num->color({c.r, c.g, c.b, c.a});
        float s = CardArt::SpriteScale(info.isLarge);
        num->Owner().SetLocalScale({s, s, 1});
        // These positions last only when PlacePiece returns early for want of a face or a sprite;
        // otherwise it overwrites them below.
        num->Owner().SetLocalPosition(info.isLarge ? engine::Vec3{-0.13f, 0.5f, 0}
                                                   : engine::Vec3{-0.157f, 0.6f, 0});
    }
    if (auto* s1 = suitSR1.Get()) s1->sprite(CardArt::Get(CardArt::SuitName(info, false)));
    if (auto* s2 = suitSR2.Get()) {
        s2->sprite(CardArt::Get(CardArt::SuitName(info, true)));
        float s = CardArt::SpriteScale(false);
        s2->Owner().SetLocalScale({s, s, 1});
    }
    auto back = CardArt::Get(CardArt::BackName());
    if (auto* f = flipGO.Get())
        if (auto* sr = f->GetComponent<engine::SpriteRenderer>()) sr->sprite(back);
    // isFront picks the body sprite, so it has to be up to date before a refresh.
    if (auto* body = cardSR.Get()) body->sprite(isFront ? CardArt::Get(CardArt::FrontName(info)) : back);
    // The pieces follow the face's own layout: the number at the top left, the small suit at the
    // top right, the large suit (or the court picture) below.
    auto face = CardArt::Get(CardArt::FrontName(info));
    // A court picture stands taller than wide; a grade without court pictures shows the large suit
    // of a J, Q or K where a number card has it, below the index.
    engine::SpritePtr big = suitSR2.Get() ? suitSR2->sprite() : nullptr;
    // The placeholder for the large suit is a 40 x 40 square and fails the height test, so a J
    // drawn with it is laid out at {29, 100} like a number card.
    bool court = info.cardNum >= 11 && big && big->Size().y > big->Size().x;
    PlacePiece(numSR.Get(), face, {10, 10});
    PlacePiece(suitSR1.Get(), face, {118, 16});
    PlacePiece(suitSR2.Get(), face, court ? engine::Vec2{22, 78} : engine::Vec2{29, 100});
    if (auto* cover = grayCoverSpr.Get()) cover->sprite(CardArt::Get(CardArt::FrontName(info)));
}

void Card::SetOrder(int order, bool realSet) {
    // An order owns three layers. Order 5 puts the body at 13, the pieces and the flip at 14 and
    // the cover at 15; order 6 begins at 16, so the parts of two cards never interleave.
    if (auto* body = cardSR.Get()) body->sortingOrder(ZORDERS_UNIT * order - 2);
    for (auto* sr : {numSR.Get(), suitSR1.Get(), suitSR2.Get()})
        if (sr) sr->sortingOrder(ZORDERS_UNIT * order - 1);
    if (auto* f = flipGO.Get())
        if (auto* sr = f->GetComponent<engine::SpriteRenderer>()) sr->sortingOrder(ZORDERS_UNIT * order - 1);
    if (auto* cover = grayCoverSpr.Get()) cover->sortingOrder(ZORDERS_UNIT * order);
    // Drags, moves and shuffles pass false, which keeps the resting order for their end.
    if (realSet) oldOrder = order;
}

bool Card::EnableGrayCover() const {
    return m_grayCover;
}

void Card::EnableGrayCover(bool on) {
    m_grayCover = on;
    if (auto* cover = grayCoverSpr.Get()) cover->Owner().SetActive(on);
}

std::vector<Card*> Card::GetSelfAndNextCards() {
    std::vector<Card*> run;
    // The cap of 53 ends the walk even if the nextCard links should form a ring.
    for (Card* c = this; c && run.size() < 53; c = c->nextCard.Get())
        run.push_back(c);
    return run;
}

// ---------------------------------------------------------------- placing and moving

void Card::SetStatus(CardStatus status, int column, engine::Vec3 pos, int order, int addOrder, bool bDealCard,
                     float fDelay, bool bMove, int nDestIndex) {
    // Comes before the new position is written, because taking the shake off moves the card as
    // well.
    StopShake();
    oldCardStatus = cardStatus;
    cardStatus = status;
    cardColumn = column;
    // Has to precede SetPos: a move still running is ended there, and FinishMove puts oldOrder
    // back, which must be the new order by then.
    SetOrder(order, true);
    SetPos(pos, bMove, addOrder, nDestIndex, bDealCard, fDelay);
}

void Card::SetPos(engine::Vec3 pos, bool anim, int addOrder, int nDestIndex, bool bDealCard, float fDelay) {
    // Ends the earlier move at its own target. That works because oldPos is overwritten only at
    // the end of this method; the earlier move's sparks and finish event go out before the new one
    // begins.
    if (m_corMove) FinishMove();
    if (anim) {
        // A card waiting for its delay is already drawn at the lifted order, though IsMoving stays
        // false until the timer fires.
        SetOrder(DRAG_ORDER + addOrder, false);
        m_nDestIndex = nDestIndex;
        if (bDealCard && fDelay > 0) {
            // A new delayed deal replaces the one still waiting, so the card does not start twice.
            if (m_nDealTimerID != -1)
                if (auto* t = Kestrel::Timer::Peek()) t->Cancel(m_nDealTimerID);
            // The timer may fire after the card is gone, so it holds a handle and not the bare
            // pointer.
            engine::Handle<Card> self(this);
            if (auto* timer = Kestrel::Timer::S())
                m_nDealTimerID = timer->Post2Scale(
                    [self](int) {
                        if (Card* c = self.Get()) {
                            // Forgets the fired timer, so that a later deal or OnDestroy does not
                            // cancel a stale id.
                            c->m_nDealTimerID = -1;
                            c->StartMove();
                        }
                    },
                    fDelay);
        } else {
            StartMove();
        }
    } else {
        Owner().SetLocalPosition(pos);
    }
    // The target OnUpdate moves towards, and the place a refused card returns to.
    oldPos = pos;
}

void Card::StartMove() {
    m_corMove = true;
}

void Card::FinishMove() {
    // Cleared before the event goes out, so a listener that calls SetPos starts a fresh move and
    // does not end this one a second time. Position and order are settled by then too.
    m_corMove = false;
    Owner().SetLocalPosition(oldPos);
    if (m_nDestIndex != -1) PlayDestParticles(m_nDestIndex);
    m_nDestIndex = -1;
    SetOrder(oldOrder, false);
    eventMoveFinished.Invoke(this);
    if (GameManager* gm = Manager()) gm->HandleTableCardMoved(*this, true);
}

// The foundation's sparks: its anchor's first child. An ace gives the foundation its suit's
// particles, which stay for the cards that follow it.
void Card::PlayDestParticles(int dest) {
    GameManager* gm = Manager();
    if (!gm || dest < 0 || dest >= GameManager::TOTAL_SUITS) return;
    engine::SceneObject* anchor = gm->destTransforms[dest].Get();
    if (!anchor || anchor->ChildCount() == 0) return;
    engine::SceneObject* effect = anchor->Child(0);
    auto* ps = effect->GetComponent<engine::ParticleSystem>();
    if (!ps) return;
    if (cardInfo && cardInfo->cardNum == 1)
        ps->sprite(CardArt::Get("particle_suit_" + std::to_string(static_cast<int>(cardInfo->cardSuit))));
    if (effect->ActiveSelf())
        ps->Play();
    else
        effect->SetActive(true);
}

void Card::StartShuffle(engine::Vec3 pos, int order) {
    if (m_corMove) FinishMove();
    // Drops an earlier flight, so that two tweens do not pull at the same card.
    engine::Tweens::KillTarget(Owner());
    SetOrder(order, false);
    oldPos = pos;
    m_bShuffling = true;
    double speed = GameManager::TimeScale();
    static std::mt19937 rng(std::random_device{}());
    // At a time scale of 1 the wait is up to 1.2 s and the flight 0.5 s, so a card lands between
    // 0.5 and 1.7 s after the call.
    double delay = std::uniform_real_distribution<double>(0.0, 1.2 * speed)(rng);
    engine::Handle<Card> self(this);
    engine::Tweens::LocalMove(Owner(), pos, 0.5 * speed)
        .SetDelay(delay)
        .SetEase(engine::Ease::InSine)
        .SetTarget(&Owner())
        .OnComplete([self] {
            Card* c = self.Get();
            if (!c) return;
            c->m_bShuffling = false;
            c->Owner().SetLocalPosition(c->oldPos);
            c->SetOrder(c->oldOrder, false);
        });
}

// ---------------------------------------------------------------- turning

void Card::SetFront(bool front, float delay, bool doFlip) {
    // A turn still waiting is carried out now, without a flip, while m_bFront still holds its
    // side.
    if (m_corFront) {
        m_corFront = false;
        SetFrontImmediately(m_bFront, false);
    }
    m_bFront = front;
    if (delay > 0) {
        m_corFront = true;
        m_frontLeft = delay;
    } else {
        SetFrontImmediately(front, doFlip);
    }
}

void Card::SetFrontImmediately(bool front, bool doFlip) {
    if (m_corFlip) FinishFlip();
    // The flip plays only from back to face; turning down, or repeating the present side, switches
    // the visuals at once. A running flip was finished above, so its event is not lost.
    bool turningUp = !isFront && front;
    isFront = front;
    if (turningUp && doFlip) {
        if (auto* f = flipGO.Get()) {
            f->SetActive(true);
            if (auto* tilt = f->GetComponent<engine::Tilt>()) tilt->angleY(0);
        }
        m_corFlip = true;
        m_flipLeft = flipAnimTime();
        // While the flip child shows the back turning, the body is transparent and the face
        // content off. FinishFlip brings both back through ApplyFaceVisuals.
        if (auto* body = cardSR.Get()) body->color({1, 1, 1, 0});
        if (auto* fr = frontGO.Get()) fr->SetActive(false);
    } else {
        ApplyFaceVisuals();
    }
    if (front) {
        // Redraws with isFront already true, so the body gets the face sprite of the card's grade.
        SetInfo(cardInfo);
        if (GameManager* gm = Manager()) gm->CheckAutoFinish();
    } else if (auto* body = cardSR.Get()) {
        body->sprite(CardArt::Get(CardArt::BackName()));
    }
    if (GameManager* gm = Manager()) gm->RefreshCardColliders();
}

void Card::ApplyFaceVisuals() {
    if (auto* fr = frontGO.Get()) fr->SetActive(isFront);
    if (auto* body = cardSR.Get()) body->color({1, 1, 1, 1});
}

void Card::FinishFlip() {
    m_corFlip = false;
    if (auto* f = flipGO.Get()) {
        // Back to flat, so the next flip does not start edge-on.
        if (auto* tilt = f->GetComponent<engine::Tilt>()) tilt->angleY(0);
        f->SetActive(false);
    }
    ApplyFaceVisuals();
    eventFlipFinished.Invoke(this);
}

// ---------------------------------------------------------------- shake

void Card::DoShake() {
    auto& hooks = TableHooks::Get();
    TableHooks::Call(hooks.playCardSound, std::string("Error"));
    TableHooks::Call(hooks.haptic, std::string("Error"));
    // A shake in progress goes on and is not restarted; only the sound and the haptic repeat. A
    // second loop would take its centre from a displaced x.
    if (Owner().GetComponent<MoveLoop>()) return;
    auto* loop = Owner().AddComponent<MoveLoop>();
    // The centre is where the card stands now, so it must be at rest: x = 0.5 gives a swing from
    // 0.48 to 0.52.
    const float x = Owner().LocalPosition().x;
    loop->velocityX = kShakeSpeed;
    loop->minX = x - kShakeAmplitude;
    loop->maxX = x + kShakeAmplitude;
    loop->timer = kShakeMoveTime;
    // StopShake may remove the loop before the timer fires; the handle is then empty and nothing
    // is destroyed.
    engine::Handle<MoveLoop> shake(loop);
    if (auto* timer = Kestrel::Timer::S())
        timer->Post2Scale(
            [shake](int) {
                if (MoveLoop* m = shake.Get()) engine::Runtime::Get().Destroy(m);
            },
            kShakeTime);
}

void Card::StopShake() {
    // Taking the shake off puts the card back where it rests.
    if (auto* loop = Owner().GetComponent<MoveLoop>()) engine::Runtime::Get().Destroy(loop);
}

bool Card::IsShaking() const {
    return Owner().GetComponent<MoveLoop>() != nullptr;
}

// ---------------------------------------------------------------- touch

void Card::TouchBegan(engine::Vec3, const engine::BoxCollider2D* hit) {
    GameManager* gm = Manager();
    // Every card sees the same touch in its own update, and comparing the hit collider with its
    // own picks the one that answers. Face-down cards never do, nor does any card while touchTimer
    // is above zero.
    touchedThis = isFront && hit && hit == cardCollider.Get() && gm && gm->touchTimer <= 0;
    if (!touchedThis) return;
    // The whole run is brought to rest first, so that the drag does not compete with a shake or a
    // move.
    for (Card* c : GetSelfAndNextCards()) {
        c->StopShake();
        if (c->m_corMove) c->FinishMove();
    }
    beginPos = Owner().LocalPosition();
    m_hasLastMouse = false;
    if (GameMgr* mgr = GameMgr::Peek(); mgr && mgr->isInTutorial) gm->HandleTouchBegan(*this);
}

void Card::TouchMoved(engine::Vec3 world) {
    // The first move event of a touch only records the finger; later ones shift the run by the
    // difference, so the card does not jump to the touch point.
    if (m_hasLastMouse) {
        engine::Vec3 scale{1, 1, 1};
        if (auto* container = Owner().Parent()) scale = container->LossyScale();
        engine::Vec3 d = world - lastMousePosition;
        // The finger moves in world units, the card in its parent's. With a parent scale of 2, a
        // finger step of 0.3 shifts the card by 0.15.
        engine::Vec3 local{d.x / scale.x, d.y / scale.y, d.z};
        int i = 0;
        for (Card* c : GetSelfAndNextCards()) {
            c->Owner().SetLocalPosition(c->Owner().LocalPosition() + local);
            c->SetOrder(DRAG_ORDER + i++, false);
        }
    }
    lastMousePosition = world;
    m_hasLastMouse = true;
}

void Card::TouchEnded() {
    touchedThis = false;
    m_hasLastMouse = false;
    lastMousePosition = {};
    std::vector<Card*> run = GetSelfAndNextCards();
    for (Card* c : run)
        c->SetOrder(c->oldOrder, false);
    GameManager* gm = Manager();
    if (!gm) return;
    if (GameMgr* mgr = GameMgr::Peek(); mgr && mgr->isInTutorial) gm->HandleTouchEnd(*this);
    engine::Vec3 d = Owner().LocalPosition() - beginPos;
    // Separates a drag from a tap by the distance from beginPos in local units: an offset of
    // (0.03, 0.04) is 0.05 and counts as a tap, (0.3, 0.4) is 0.5 and counts as a drop.
    bool drop = std::sqrt(d.x * d.x + d.y * d.y) > 0.1f;
    if (gm->TryPlaceCard(*this, drop)) return;
    int i = 0;
    for (Card* c : run) {
        // A refused drop glides home, each card lifted one order above the one before it; a
        // refused tap goes back at once.
        if (drop)
            c->SetPos(c->oldPos, true, i++, -1, false, 0);
        else
            c->Owner().SetLocalPosition(c->oldPos);
    }
    // Follows the reset above, because DoShake centres its swing on the current position.
    if (!drop) DoShake();
}

void Card::EndTouch() {
    if (touchedThis) TouchEnded();
}

void Card::OnApplicationPause(bool paused) {
    if (paused) EndTouch();
}

// ---------------------------------------------------------------- per frame

void Card::OnUpdate() {
    double dt = engine::Time::DeltaTime();
    if (m_corFront) {
        m_frontLeft -= dt;
        if (m_frontLeft <= 0) {
            m_corFront = false;
            // Starts the flip within this frame, so the flip step below already counts this
            // frame's time.
            SetFrontImmediately(m_bFront, true);
        }
    }
    if (m_corFlip) {
        m_flipLeft -= dt;
        if (auto* f = flipGO.Get())
            if (auto* tilt = f->GetComponent<engine::Tilt>()) {
                double total = flipAnimTime();
                // Turns from flat to edge-on. With 0.05 s left of 0.2 s the angle is 90 * 0.75 =
                // 67.5 degrees; the cap holds it at 90 when the last frame overshoots.
                tilt->angleY(static_cast<float>(90.0 * std::min(1.0, 1.0 - m_flipLeft / total)));
            }
        if (m_flipLeft <= 0) FinishFlip();
    }
    if (m_corMove) {
        engine::Vec3 p = Owner().LocalPosition();
        engine::Vec3 to = oldPos - p;
        float dist = to.Length();
        float step = static_cast<float>(10.0 * GameManager::TimeScale() * dt);
        // Finishing once the step covers the distance prevents an overshoot. At a time scale of 1
        // and a frame of 0.016 s the step is 0.16 units. The tiny limit ends a move that is
        // practically there even when no time has passed.
        if (dist <= step || dist < 1e-5f)
            FinishMove();
        else
            Owner().SetLocalPosition(p + to * (step / dist));
    }
    GameManager* gm = Manager();
    // Only touch input is held back here; the animations above keep running behind an open dialog.
    if (!gm || !gm->CanHandleTouch() || TableHooks::Get().OpenDialogs() != 0) return;
    const auto& t = gm->Touch();
    if (t.began)
        TouchBegan(t.world, t.hit);
    else if (t.moved && touchedThis)
        TouchMoved(t.world);
    else if (t.ended && touchedThis)
        TouchEnded();
}

void Card::OnDestroy() {
    // -1 means no deal timer is pending. While the application quits, the timer is left alone.
    if (m_nDealTimerID != -1 && !m_bApplicationQuit)
        if (auto* t = Kestrel::Timer::Peek()) t->Cancel(m_nDealTimerID);
    m_nDealTimerID = -1;
}
