#pragma once
// Makes room for the banner ad on an interface rectangle: a stretched rectangle gives up the
// banner's height at its top or bottom edge, a bottom-aligned one moves up by it. The fix is undone
// when the no-ads entitlement is bought, and never made while it is owned.
#include "engine/Math.h"
#include "engine/Object.h"

class IAPData;

class FixBanner : public engine::Component {
public:
    enum class BannerPosition { Top = 0, Bottom = 1 };
    enum class FixedType { None = 0, OffsetMin = 1, offsetMax = 2, AnchoredPosition = 3 };

    BannerPosition bannerPosition = BannerPosition::Bottom;
    FixedType m_fixedType = FixedType::None;
    // The y value before the fix.
    float m_fiexedYValue = 0;

    // Records the rectangle's offsets and anchored position / puts them back.
    void RecordToOriginal();
    void RevertToOriginal();
    // Applies the fix again.
    void ScreenSizeChanged();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Fix();
    void Listen(bool on);
    void OnPurchaseSuccessed(const IAPData& data);

    engine::Vec2 m_originalOffsetMin;
    engine::Vec2 m_originalOffsetMax;
    engine::Vec2 m_originalAnchoredPosition;
    bool m_listening = false;
};
