#pragma once
// What the desktop stand-in draws in the game's window where a phone shows views of its own: the
// sandbox payment sheet of a purchase (product, price, Pay, Cancel), the placeholder of a
// full-screen ad (that it is a sandbox ad, its countdown, a close button) and the ad-consent
// prompt. It belongs to the stand-in, not to the game: a canvas of its own on a sorting layer
// after every layer the game defines, kept across scene loads, and while one of its views is up
// the game hears no input (engine::Input::SetHeldByPlatform), as an app under a system sheet.
// Its controls answer through the stand-in (ConfirmPurchase, CancelPurchase, CloseAd,
// AnswerConsent); Escape cancels the sheet and closes the ad.
#include "engine/Object.h"

#include <string>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace desktop {

class DesktopOverlay : public engine::Component {
public:
    static constexpr const char* kObjectName = "[SandboxOverlay]";
    static constexpr const char* kSortingLayer = "SandboxOverlay";
    // The controls, by object name.
    static constexpr const char* kPay = "SandboxPay";
    static constexpr const char* kCancel = "SandboxCancel";
    static constexpr const char* kCloseAd = "SandboxCloseAd";
    static constexpr const char* kConsentYes = "SandboxConsentYes";
    static constexpr const char* kConsentNo = "SandboxConsentNo";

    // The overlay of the current world, built the first time a view is needed.
    static DesktopOverlay& Ensure();
    // The overlay of the current world, or null when none was built.
    static DesktopOverlay* Find();

    // Follows the views of the stand-in in use.
    void OnUpdate() override;
    void OnDestroy() override;

    // What the views show now (tests and the screenshot check).
    bool SheetShown() const;
    bool AdShown() const;
    bool ConsentShown() const;

private:
    void Build();
    void Sync();
    static void SetText(engine::Text* text, const std::string& value);

    engine::Handle<engine::SceneObject> m_sheet;
    engine::Handle<engine::SceneObject> m_ad;
    engine::Handle<engine::SceneObject> m_consent;
    engine::Handle<engine::Text> m_sheetProduct;
    engine::Handle<engine::Text> m_sheetPrice;
    engine::Handle<engine::Text> m_adTitle;
    engine::Handle<engine::Text> m_adCountdown;
    engine::Handle<engine::Image> m_adProgress;
    bool m_holding = false;
};

} // namespace desktop
