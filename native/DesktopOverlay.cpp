/*
 * Builds three hidden views under one canvas and then, on each update, makes them match the state
 * of the DesktopSdk in use. Sync is where a view is shown or hidden, where the changing texts and
 * the ad's bar are refreshed, and where input is held or released. The buttons do not touch the
 * views: they call the SDK, and the next Sync picks up the result. Find and Ensure share one
 * handle to the overlay.
 */
#include "native/DesktopOverlay.h"

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "native/DesktopSdk.h"

#include <algorithm>
#include <cmath>

namespace desktop {

using namespace engine;

namespace {

constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kSheet{0.97f, 0.97f, 0.98f, 1};
constexpr Color kInk{0.13f, 0.14f, 0.18f, 1};
constexpr Color kMuted{0.42f, 0.44f, 0.5f, 1};
constexpr Color kPayColour{0.1f, 0.45f, 0.85f, 1};
constexpr Color kCancelColour{0.84f, 0.85f, 0.88f, 1};
constexpr Color kBadge{0.95f, 0.62f, 0.1f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// When this handle gives null, Ensure builds an overlay and stores it here, while Find just
// reports null.
Handle<DesktopOverlay>& Slot() {
    static Handle<DesktopOverlay> overlay;
    return overlay;
}

SceneObject* Box(const std::string& name, SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
                 Vec2 size) {
    return RectTransform::CreateObject(name, parent, anchorMin, anchorMax, position, size);
}

// Anchors at opposite corners with no extra size make the object cover its parent whatever the
// parent's size.
SceneObject* Fill(const std::string& name, SceneObject* parent) {
    return Box(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

// With blocks set, the image takes the clicks that land on it, as the full-screen backgrounds
// need; decorations pass false.
Image* Paint(SceneObject* o, Color color, bool blocks = true) {
    auto* image = o->AddComponent<Image>();
    image->color(color);
    image->raycastTarget(blocks);
    return image;
}

Text* Label(SceneObject* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
            float fontSize, Color color, bool bold = false) {
    SceneObject* o = Box(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* t = o->AddComponent<Text>();
    t->text(text);
    t->fontSize(fontSize);
    t->color(color);
    t->alignment(TextAnchor::MiddleCenter);
    if (bold) t->fontStyle(Text::FontStyle::Bold);
    // Text takes no raycasts, so a press on a button's caption reaches the button behind it.
    t->raycastTarget(false);
    return t;
}

// One anchor point serves as both minimum and maximum, so the button keeps its given size. The
// handler is a plain function that looks up the SDK when pressed, so no pointer to an SDK is kept
// that could go stale.
Button* Control(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                const std::string& label, Color color, Color ink, void (*press)()) {
    SceneObject* o = Box(name, parent, anchor, anchor, position, size);
    auto* button = o->AddComponent<Button>();
    button->targetGraphic(Paint(o, color));
    Label(o, "Text", {0, 0}, size, label, 28, ink, true);
    button->onClick.Add(o, [press] { press(); });
    return button;
}

// The placeholder's picture: a dark screen with a play mark, so nobody takes it for a real ad.
SpritePtr PlaceholderPicture() {
    // Made once and kept for the life of the process, so an overlay built later reuses the
    // picture.
    static SpritePtr picture;
    if (picture) return picture;
    constexpr int w = 320, h = 180;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float t = static_cast<float>(y) / h;
            // A play triangle in the middle: x from 140 to 190, its height shrinking to the tip.
            const float dx = static_cast<float>(x - 140);
            // The half-height falls from 30 at the left edge to 0 at the tip. At dx = 0 the rows
            // 60 to 120 are white, at dx = 25 the rows 75 to 105, and at dx = 50 only row 90.
            const bool play = dx >= 0 && dx <= 50 && std::abs(y - h / 2.f) <= 30.f * (1 - dx / 50.f);
            // Diagonal bands 16 pixels wide: x + y from 0 to 15 is lighter, 16 to 31 is not, and
            // so on.
            const bool stripe = ((x + y) / 16) % 2 == 0;
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = play ? 255 : static_cast<uint8_t>(30 + 20 * t + (stripe ? 8 : 0));
            p[1] = play ? 255 : static_cast<uint8_t>(40 + 30 * t + (stripe ? 8 : 0));
            // The brightest background value stays below 138 (70 + 60 + 8), so the cast to a byte
            // cannot overflow.
            p[2] = play ? 255 : static_cast<uint8_t>(70 + 60 * t + (stripe ? 8 : 0));
            p[3] = 255;
        }
    picture = Sprite::FromRGBA(w, h, std::move(px), "sandbox_placeholder");
    return picture;
}

// This and the four handlers below do nothing when no SDK is in use.
void Pay() {
    if (auto* sdk = DesktopSdk::Current()) sdk->ConfirmPurchase();
}
void Cancel() {
    if (auto* sdk = DesktopSdk::Current()) sdk->CancelPurchase();
}
void CloseAd() {
    if (auto* sdk = DesktopSdk::Current()) sdk->CloseAd();
}
void ConsentYes() {
    if (auto* sdk = DesktopSdk::Current()) sdk->AnswerConsent(true);
}
void ConsentNo() {
    if (auto* sdk = DesktopSdk::Current()) sdk->AnswerConsent(false);
}

// Rounds up, so the count reaches 0 only when the time is really over: 4.2 gives "5 s", and
// anything at or below zero gives "0 s".
std::string Seconds(double left) {
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0, left)))) + " s";
}

} // namespace

DesktopOverlay* DesktopOverlay::Find() {
    return Slot().Get();
}

DesktopOverlay& DesktopOverlay::Ensure() {
    if (DesktopOverlay* overlay = Slot().Get()) return *overlay;
    SceneObject* root = Canvas::CreateRoot(kObjectName, {640, 1066}, 0.5f);
    root->KeepAcrossLoads();
    auto* canvas = root->GetComponent<Canvas>();
    canvas->sortingLayerName(kSortingLayer);
    canvas->sortingOrder(30000);
    auto* overlay = root->AddComponent<DesktopOverlay>();
    overlay->Build();
    // Stored after Build, so the slot does not refer to an overlay whose views are still missing.
    Slot() = Handle<DesktopOverlay>(overlay);
    return *overlay;
}

// Runs once per overlay. Texts that change are created empty and kept as handles for Sync to fill;
// fixed ones need no handle.
void DesktopOverlay::Build() {
    SceneObject* root = &Owner();

    // The payment sheet: the game dimmed behind it, the sheet at the bottom as a store shows it.
    SceneObject* sheet = Fill("Sheet", root);
    Paint(sheet, kDim);
    // Spans the full width at the bottom edge. The offset of 230 is half the height of 460, which
    // puts the panel's lower side on the screen's edge; change the two together.
    SceneObject* panel = Box("SheetPanel", sheet, {0, 0}, {1, 0}, {0, 230}, {0, 460});
    Paint(panel, kSheet);
    SceneObject* badge = Box("SheetBadge", panel, {0.5f, 1}, {0.5f, 1}, {0, -44}, {300, 44});
    Paint(badge, kBadge, false);
    Label(badge, "Text", {0, 0}, {300, 44}, "SANDBOX STORE", 24, kWhite, true);
    Label(panel, "SheetTitle", {0, 120}, {600, 50}, "Test purchase", 36, kInk, true);
    m_sheetProduct = Handle<Text>(Label(panel, "SheetProduct", {0, 60}, {600, 44}, "", 28, kInk));
    m_sheetPrice = Handle<Text>(Label(panel, "SheetPrice", {0, 4}, {600, 56}, "", 44, kInk, true));
    Label(panel, "SheetNote", {0, -50}, {600, 40}, "No money is taken: this is the desktop sandbox.", 22,
          kMuted);
    Control(panel, kCancel, {0.5f, 0}, {-150, 80}, {250, 84}, "Cancel", kCancelColour, kInk, &Cancel);
    Control(panel, kPay, {0.5f, 0}, {150, 80}, {250, 84}, "Pay", kPayColour, kWhite, &Pay);
    m_sheet = Handle<SceneObject>(sheet);

    // The ad placeholder: it covers the game as a real ad does, says what it is and counts down.
    SceneObject* ad = Fill("AdPlaceholder", root);
    Paint(ad, {0.05f, 0.06f, 0.09f, 1});
    SceneObject* picture = Box("AdPicture", ad, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {560, 315});
    Paint(picture, kWhite, false)->sprite(PlaceholderPicture());
    SceneObject* adBadge = Box("AdBadge", ad, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 290}, {300, 44});
    Paint(adBadge, kBadge, false);
    Label(adBadge, "Text", {0, 0}, {300, 44}, "SANDBOX AD", 24, kWhite, true);
    m_adTitle = Handle<Text>(Label(ad, "AdTitle", {0, -150}, {600, 50}, "", 34, kWhite, true));
    m_adCountdown = Handle<Text>(Label(ad, "AdCountdown", {0, -200}, {600, 44}, "", 28, kWhite));
    SceneObject* track = Box("AdTrack", ad, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -250}, {560, 12});
    Paint(track, {1, 1, 1, 0.2f}, false);
    SceneObject* progress = Fill("AdProgress", track);
    Image* bar = Paint(progress, kBadge, false);
    bar->sprite(Sprite::Create(Texture::Solid(4, 4, kWhite, "sandbox_bar")));
    bar->type(Image::Type::Filled);
    bar->fillMethod(Image::FillMethod::Horizontal);
    bar->fillAmount(0);
    m_adProgress = Handle<Image>(bar);
    // Placed from the upper right corner. Half of 150 by 70 around (-90, -60) leaves 15 units free
    // on the right and 25 above.
    Control(ad, kCloseAd, {1, 1}, {-90, -60}, {150, 70}, "Close", {1, 1, 1, 0.85f}, kInk, &CloseAd);
    m_ad = Handle<SceneObject>(ad);

    // The consent prompt of the ad network.
    SceneObject* consent = Fill("Consent", root);
    Paint(consent, kDim);
    SceneObject* box = Box("ConsentPanel", consent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {580, 380});
    Paint(box, kSheet);
    Label(box, "ConsentTitle", {0, 120}, {540, 50}, "Sandbox consent", 34, kInk, true);
    Label(box, "ConsentText", {0, 40}, {540, 80}, "May ads use data about this device?", 26, kInk);
    Control(box, kConsentNo, {0.5f, 0}, {-130, 70}, {220, 80}, "No", kCancelColour, kInk, &ConsentNo);
    Control(box, kConsentYes, {0.5f, 0}, {130, 70}, {220, 80}, "Yes", kPayColour, kWhite, &ConsentYes);
    m_consent = Handle<SceneObject>(consent);

    // Everything starts hidden; Sync turns on the view that is needed.
    sheet->SetActive(false);
    ad->SetActive(false);
    consent->SetActive(false);
}

void DesktopOverlay::SetText(Text* text, const std::string& value) {
    // Sync calls this on every update, so an unchanged text is left alone rather than set again.
    if (text && text->text() != value) text->text(value);
}

bool DesktopOverlay::SheetShown() const {
    return m_sheet && m_sheet->ActiveSelf();
}
bool DesktopOverlay::AdShown() const {
    return m_ad && m_ad->ActiveSelf();
}
bool DesktopOverlay::ConsentShown() const {
    return m_consent && m_consent->ActiveSelf();
}

// With no SDK all three flags are false, so the views are hidden and held input is released. A
// true flag also means sdk is not null, which the blocks below rely on.
void DesktopOverlay::Sync() {
    DesktopSdk* sdk = DesktopSdk::Current();
    const bool sheet = sdk && sdk->Purchase().showing;
    const bool ad = sdk && sdk->Ad().showing;
    // Consent gives way to the other two: it stays hidden while a sheet or an ad is up and appears
    // once both are gone.
    const bool consent = sdk && sdk->ConsentShowing() && !ad && !sheet;
    if (m_sheet && m_sheet->ActiveSelf() != sheet) m_sheet->SetActive(sheet);
    if (m_ad && m_ad->ActiveSelf() != ad) m_ad->SetActive(ad);
    if (m_consent && m_consent->ActiveSelf() != consent) m_consent->SetActive(consent);

    if (sheet) {
        const std::string& pid = sdk->Purchase().productId;
        const std::string title = sdk->SandboxTitle(pid);
        // A product titled "Coins" with id "p1" reads "Coins  (p1)"; without a title the id stands
        // alone.
        SetText(m_sheetProduct.Get(), title.empty() ? pid : title + "  (" + pid + ")");
        const std::string price = sdk->SandboxPrice(pid);
        SetText(m_sheetPrice.Get(), price.empty() ? "no price listed" : price);
    }
    if (ad) {
        const auto& a = sdk->Ad();
        using Kind = DesktopSdk::AdPlaceholder::Kind;
        const bool video = a.kind == Kind::RewardedVideo;
        SetText(m_adTitle.Get(), video                               ? "Sandbox rewarded video"
                                 : a.kind == Kind::HouseInterstitial ? "Sandbox house ad"
                                                                     : "Sandbox interstitial");
        std::string line;
        if (video)
            line = a.completed ? "Reward earned: close to collect it"
                               : "Reward in " + Seconds(a.secondsLeft) + " (closing now pays nothing)";
        else
            line = a.secondsLeft > 0 ? "Ends in " + Seconds(a.secondsLeft) : "Ended";
        SetText(m_adCountdown.Get(), line);
        if (Image* bar = m_adProgress.Get()) {
            // The share already played: 7.5 s left of 30 gives 0.75. A duration of zero shows a
            // full bar instead of dividing by zero, and the clamp below keeps odd times inside the
            // bar.
            const double done = a.duration > 0 ? 1.0 - a.secondsLeft / a.duration : 1.0;
            bar->fillAmount(static_cast<float>(std::clamp(done, 0.0, 1.0)));
        }
    }

    // Taken before Escape is handled, so input stays held for the rest of the update in which a
    // view is dismissed; a later Sync releases it.
    const bool holding = sheet || ad || consent;
    if (holding) {
        // Escape is the back key: it cancels the sheet and closes the ad, as on a phone.
        auto& in = Runtime::Get().Service<InputService>();
        if (in.keysDown.count(KeyCode::Escape)) {
            // Removed from the set so that code reading the keys later in the same frame does not
            // act on this press too. Under the consent prompt the key is also used up, but it
            // gives no answer: that takes Yes or No.
            in.keysDown.erase(KeyCode::Escape);
            if (sheet)
                sdk->CancelPurchase();
            else if (ad)
                sdk->CloseAd();
        }
    }
    // The platform hold is set only when the state changes, and m_holding remembers it for
    // OnDestroy.
    if (holding != m_holding) {
        m_holding = holding;
        Input::SetHeldByPlatform(holding);
    }
}

void DesktopOverlay::OnUpdate() {
    Sync();
}

void DesktopOverlay::OnDestroy() {
    // The world may be going away with its services: let go of the input only where it is held.
    if (m_holding)
        if (auto* in = Runtime::Get().FindService<InputService>()) in->heldByPlatform = false;
    m_holding = false;
}

} // namespace desktop
