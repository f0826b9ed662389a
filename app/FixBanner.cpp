/*
 * Shifts one y value of the owner's rectangle by the banner height and writes the stored value
 * back after a no-ads purchase. OnCreate records the layout, OnStart applies the shift and
 * subscribes to purchases, and OnDestroy unsubscribes. Fix notes which property it changed and the
 * y it had, and the purchase handler relies on those two fields.
 */
#include "app/FixBanner.h"

#include "engine/ui/RectTransform.h"
#include "native/XkJni.h"
#include "shop/IAPMgr.h"

void FixBanner::OnCreate() {
    RecordToOriginal();
}
void FixBanner::OnStart() {
    Fix();
}
void FixBanner::ScreenSizeChanged() {
    Fix();
}
void FixBanner::OnDestroy() {
    Listen(false);
}

void FixBanner::RecordToOriginal() {
    auto* rt = Owner().GetComponent<engine::RectTransform>();
    if (!rt) return;
    m_originalOffsetMin = rt->offsetMin();
    m_originalOffsetMax = rt->offsetMax();
    m_originalAnchoredPosition = rt->anchoredPosition();
}

void FixBanner::RevertToOriginal() {
    auto* rt = Owner().GetComponent<engine::RectTransform>();
    if (!rt) return;
    rt->offsetMin(m_originalOffsetMin);
    rt->offsetMax(m_originalOffsetMax);
    rt->anchoredPosition(m_originalAnchoredPosition);
}

void FixBanner::Fix() {
    if (XkJni::IsIAPNoAD()) return;
    auto* rt = Owner().GetComponent<engine::RectTransform>();
    if (!rt) return;
    const float h = XkJni::GetAdHeight();
    // With a height of 50, a stretched rectangle under a top banner goes from offsetMax.y 0 to
    // -50, and over a bottom one from offsetMin.y 0 to 50. An unstretched rectangle set to Top is
    // left as it is.
    const bool stretched = rt->anchorMin() == engine::Vec2{0, 0} && rt->anchorMax() == engine::Vec2{1, 1};
    if (stretched && bannerPosition == BannerPosition::Top) {
        engine::Vec2 max = rt->offsetMax();
        m_fixedType = FixedType::offsetMax;
        m_fiexedYValue = max.y;
        rt->offsetMax({max.x, max.y - h});
    } else if (stretched) {
        engine::Vec2 min = rt->offsetMin();
        m_fixedType = FixedType::OffsetMin;
        m_fiexedYValue = min.y;
        rt->offsetMin({min.x, min.y + h});
    } else if (bannerPosition == BannerPosition::Bottom) {
        engine::Vec2 p = rt->anchoredPosition();
        m_fixedType = FixedType::AnchoredPosition;
        m_fiexedYValue = p.y;
        rt->anchoredPosition({p.x, p.y + h});
    }
    Listen(true);
}

void FixBanner::Listen(bool on) {
    IAPMgr* iap = IAPMgr::instance();
    if (!iap) {
        m_listening = false;
        return;
    }
    // Removing first keeps one subscription however often Fix runs. The handler captures this, so
    // it must be gone before the component is.
    iap->eventPurchaseSuccessed.Remove(this);
    m_listening = on;
    if (on) iap->eventPurchaseSuccessed.Add(this, [this](const IAPData& data) { OnPurchaseSuccessed(data); });
}

void FixBanner::OnPurchaseSuccessed(const IAPData& data) {
    if (!dynamic_cast<const IAPNoADBundle*>(&data)) return;
    Listen(false);
    auto* rt = Owner().GetComponent<engine::RectTransform>();
    if (!rt) return;
    // Just y is restored; x is read afresh, so a later change to it survives.
    switch (m_fixedType) {
    case FixedType::OffsetMin:
        rt->offsetMin({rt->offsetMin().x, m_fiexedYValue});
        break;
    case FixedType::offsetMax:
        rt->offsetMax({rt->offsetMax().x, m_fiexedYValue});
        break;
    case FixedType::AnchoredPosition:
        rt->anchoredPosition({rt->anchoredPosition().x, m_fiexedYValue});
        break;
    case FixedType::None:
        break;
    }
}
