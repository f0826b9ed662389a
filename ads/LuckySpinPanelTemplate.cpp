// The templates of the three lucky-spin wheels: the menu panel, the retain-bonus dialog and the
// in-game video dialog. A wheel of five sectors (sector i at i * 72 degrees clockwise from the
// pointer), fifteen lamps around it, the main button below and the claim effects above.
#include "ads/AdTemplates.h"
#include "ads/LuckySpinPanel.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

#include <cmath>
#include <numbers>

using namespace engine;
using LuckySpinType = LuckySpinPanel::LuckySpinType;

namespace {

// Fifteen lamps stand 24 degrees apart. The count divides by 3, so the pattern of one big and two
// small lamps closes around the ring, and it divides 360, so LampIndex works with an exact whole
// step.
constexpr int kLamps = 15;
// The disc is 460 across inside a rim of 540, which leaves a ring 40 wide; the lamps, at radius
// 248, sit in that ring.
constexpr float kWheelRadius = 230;

const Color kSectorColors[LuckySpinWheel::kSectors] = {{0.93f, 0.33f, 0.30f, 1},
                                                       {0.98f, 0.72f, 0.20f, 1},
                                                       {0.30f, 0.68f, 0.36f, 1},
                                                       {0.26f, 0.55f, 0.90f, 1},
                                                       {0.62f, 0.40f, 0.85f, 1}};

// A round disc of that diameter (a rounded rectangle whose corners meet).
SpritePtr Disc(const std::string& name, int size, Color top, Color bottom) {
    return UIKit::RoundedRect(name, size, size, size / 2.f, top, bottom, {0, 0, 0, 0.25f}, 3);
}

// One builder serves the three kinds: the kind sets the title, whether a close button is asked
// for, and the luckySpinType kept by the component. The component is added before the wheel is
// built so that each part can be stored in it as it is made.
void BuildWheel(SceneObject& root, LuckySpinType kind) {
    const bool inGame = kind == LuckySpinType::InGameToGetCoins;
    const char* title = kind == LuckySpinType::RetainBonus ? "Welcome Back" : "Lucky Spin";
    // Stays null for the in-menu kind, so m_closeButton can be null and code that uses it has to
    // test for that.
    Button* close = nullptr;
    // The retain-bonus wheel's close button shows only after a claim the server did not confirm.
    const bool closable = inGame || kind == LuckySpinType::RetainBonus;
    SceneObject* panel = UIKit::DialogFrame(root, title, {620, 860}, nullptr, closable ? &close : nullptr);
    auto* dialog = root.AddComponent<LuckySpinPanel>();
    dialog->luckySpinType = kind;
    if (SceneObject* mask = root.FindChild("Mask")) dialog->m_wheelBackground = mask->GetComponent<Image>();
    dialog->m_closeButton = close;

    // Content > WheelFrame > Wheel: the close animation shrinks the content.
    SceneObject* content = UIKit::Centered("Content", panel, {0, 40}, {560, 560});
    // The frame holds the rim, the wheel and the lamps. Only the wheel object is handed over for
    // turning, so the lamps, being its siblings, stay in place while it spins.
    SceneObject* frame = UIKit::Centered("WheelFrame", content, {0, 0}, {540, 540});
    Image* rim = UIKit::AddImage(frame, "round");
    rim->sprite(Disc("lucky_spin_rim", 540, {0.72f, 0.30f, 0.12f, 1}, {0.50f, 0.18f, 0.07f, 1}));
    rim->type(Image::Type::Simple);
    rim->raycastTarget(false);
    SceneObject* wheel = UIKit::Centered("Wheel", frame, {0, 0}, {2 * kWheelRadius, 2 * kWheelRadius});
    Image* disc = UIKit::AddImage(wheel, "round");
    disc->sprite(Disc("lucky_spin_disc", static_cast<int>(2 * kWheelRadius), {1, 0.97f, 0.88f, 1},
                      {0.96f, 0.88f, 0.70f, 1}));
    disc->type(Image::Type::Simple);
    disc->raycastTarget(false);
    dialog->m_wheelObject = wheel;
    for (int i = 0; i < LuckySpinWheel::kSectors; ++i) {
        const float a = static_cast<float>(i) * 72.f * std::numbers::pi_v<float> / 180.f;
        // Sine for x and cosine for y put sector 0 at the top and go clockwise: sector 1, at 72
        // degrees, lands near (136, 44), to the right and above the middle.
        const Vec2 at{0.62f * kWheelRadius * std::sin(a), 0.62f * kWheelRadius * std::cos(a)};
        SceneObject* group = UIKit::Centered("Bonus" + std::to_string(i), wheel, at, {150, 120});
        // The negative angle turns the group clockwise, so its own up direction points at the rim.
        // The wheel must then stand at +72 degrees to bring sector 1 under the pointer, which is
        // the target that StopAngle computes.
        group->SetLocalRotation(-static_cast<float>(i) * 72.f);
        UIKit::AddImage(group, "round", kSectorColors[i])->raycastTarget(false);
        // The coin toward the rim, the amount toward the hub, well apart: the sector turns with the
        // wheel, and a turned text must not reach its coin.
        SceneObject* coin = UIKit::Centered("Coin", group, {0, 32}, {40, 40});
        UIKit::AddText(coin, "#coin#", 32, UIKit::kWhite)->raycastTarget(false);
        // In the group's own axes the coin box spans y from 12 to 52 and this box from -48 to 0,
        // so 12 units stay free between them.
        SceneObject* amount = UIKit::Centered("TextBonus", group, {0, -24}, {140, 48});
        Text* text = UIKit::AddText(amount, "0", 36, UIKit::kWhite, TextAnchor::MiddleCenter, true);
        text->raycastTarget(false);
        // Texts are added in sector order, so position i here is the same sector as index i in a
        // Table and in the results of PickWinner.
        dialog->m_allBonusTexts.emplace_back(text);
    }
    SceneObject* hub = UIKit::Centered("Hub", wheel, {0, 0}, {90, 90});
    Image* hubImage = UIKit::AddImage(hub, "round");
    hubImage->sprite(Disc("lucky_spin_hub", 90, {0.95f, 0.35f, 0.30f, 1}, {0.75f, 0.15f, 0.12f, 1}));
    hubImage->type(Image::Type::Simple);
    hubImage->raycastTarget(false);

    // The lamps on the rim; the pointer above the top sector.
    dialog->m_allLampSprites = {
        UIKit::RoundedRect("lamp_big_off", 26, 26, 13, {0.55f, 0.45f, 0.3f, 1}, {0.45f, 0.35f, 0.2f, 1}),
        UIKit::RoundedRect("lamp_small_off", 18, 18, 9, {0.55f, 0.45f, 0.3f, 1}, {0.45f, 0.35f, 0.2f, 1}),
        UIKit::RoundedRect("lamp_big_on", 26, 26, 13, {1, 1, 0.75f, 1}, {1, 0.85f, 0.3f, 1}),
        UIKit::RoundedRect("lamp_small_on", 18, 18, 9, {1, 1, 0.75f, 1}, {1, 0.85f, 0.3f, 1})};
    for (int i = 0; i < kLamps; ++i) {
        const float a = static_cast<float>(i) * 360.f / kLamps * std::numbers::pi_v<float> / 180.f;
        const float r = kWheelRadius + 18;
        const float size = i % 3 != 0 ? 18.f : 26.f;
        // The minus before the sine numbers the lamps counter-clockwise, the opposite of the
        // sectors: lamp 1 is near (-101, 227). LampIndex counts upward as the wheel turns
        // clockwise and z falls, so z = 336 gives lamp 1.
        SceneObject* lamp = UIKit::Centered("Lamp" + std::to_string(i), frame,
                                            {-r * std::sin(a), r * std::cos(a)}, {size, size});
        Image* image = UIKit::AddImage(lamp, "round");
        // LampSprite depends on the array order big off, small off, big on, small on. Lamp 4
        // starts with sprite 1, small and unlit, and the 18 or 26 chosen above matches the size of
        // that sprite.
        image->sprite(dialog->m_allLampSprites[LuckySpinWheel::LampSprite(i, false)]);
        image->raycastTarget(false);
        dialog->m_allLampImages.emplace_back(image);
    }
    SceneObject* pointer = UIKit::Centered("Pointer", content, {0, kWheelRadius + 20}, {60, 70});
    UIKit::AddText(pointer, "\u25bc", 64, {0.85f, 0.1f, 0.1f, 1}, TextAnchor::MiddleCenter, true)
        ->raycastTarget(false);

    // Claim effects: the dimmer, the light and the holder of the won sector.
    Image* claimMask = UIKit::AddMask(panel, "ImageClaimMask", {0, 0, 0, 0});
    claimMask->Owner().SetActive(false);
    dialog->m_imageClaimMask = claimMask;
    // The claim effects hang on the panel, not on the content, so shrinking the content leaves
    // them alone. Each starts inactive and with zero alpha; whoever shows one must both activate
    // it and raise its alpha.
    SceneObject* light = UIKit::Centered("ImageLight", panel, {0, 60}, {320, 320});
    Image* lightImage = UIKit::AddImage(light, "round", {1, 1, 1, 0});
    lightImage->sprite(Disc("lucky_spin_light", 320, {1, 0.97f, 0.75f, 1}, {1, 0.85f, 0.45f, 1}));
    lightImage->type(Image::Type::Simple);
    lightImage->raycastTarget(false);
    light->SetActive(false);
    dialog->m_imageLight = lightImage;
    SceneObject* holder = UIKit::Centered("ImageBonusContainer", panel, {0, 0}, {10, 10});
    Image* holderImage = UIKit::AddImage(holder, "round", {1, 1, 1, 0});
    holderImage->raycastTarget(false);
    holder->SetActive(false);
    dialog->m_imageBonusContainer = holderImage;

    Button* main =
        UIKit::AddButton(panel, "ButtonMain", UIKit::Tr("Spin Now"), {0, -330}, {340, 100}, "button_green");
    dialog->m_mainButton = main;
    dialog->m_buttonText = UIKit::ButtonLabel(main);
    SceneObject* video = UIKit::Rect("ImageVideo", &main->Owner(), {0, 0.5f}, {0, 0.5f}, {60, 0}, {70, 56});
    Image* videoImage = UIKit::AddImage(video, "icon_video");
    videoImage->raycastTarget(false);
    // Hidden at first for every kind, the in-game one included; the icon appears only once
    // something activates it.
    video->SetActive(false);
    dialog->m_imageVideo = videoImage;
    SceneObject* remain = UIKit::Centered("TextRemainTimes", panel, {0, -400}, {300, 40});
    dialog->m_remainTimesText = UIKit::AddText(remain, "", 28, UIKit::kInk);
    // The frame made this button before the parts above were added. Moving it behind them in the
    // sibling order keeps the claim mask and the rest from covering it, so this has to stay the
    // last step.
    if (close) close->Owner().SetAsLastSibling();
}

} // namespace

void RegisterLuckySpinTemplates() {
    // Three class names lead to the same component type; only the kind fixed in each lambda tells
    // the dialogs apart.
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::LuckySpinPanel,
                            [](SceneObject& root) { BuildWheel(root, LuckySpinType::InMenuToGetCoins); });
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::RetainLuckySpinDialog,
                            [](SceneObject& root) { BuildWheel(root, LuckySpinType::RetainBonus); });
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::InGameSpinDialog,
                            [](SceneObject& root) { BuildWheel(root, LuckySpinType::InGameToGetCoins); });
}
