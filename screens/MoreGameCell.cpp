/*
 * Fills one entry from its item data, reports it as shown and loads its icon in a routine.
 * InitData copies the item into m_pItemData, which a later tap reads again, and chooses between
 * the two looks. The icon's object stays hidden until LoadIcon has a sprite, so an absent, refused
 * or undecodable picture leaves an entry with its name and button but no icon.
 */
#include "screens/MoreGameCell.h"

#include "engine/Http.h"
#include "engine/ui/RectTransform.h"
#include "framework/Log.h"
#include "framework/SFXMgr.h"
#include "framework/UIWebImage.h"
#include "native/MvCB.h"

#include <vector>

void MoreGameCell::InitData(const MvCBItemMoreGame& itemData, bool bShowButtonFree) {
    m_pItemData = itemData;
    if (m_textName) m_textName->text(m_pItemData.Name.value_or(""));
    auto* outline = m_textName ? m_textName->Owner().GetComponent<engine::Outline>() : nullptr;
    if (bShowButtonFree) {
        if (m_buttonFree) {
            m_buttonFree->Owner().SetActive(true);
            m_buttonFree->onClick.Set(this, [this] { OnClickOpen(); });
        }
        if (outline) outline->SetEnabled(true);
    } else {
        if (m_buttonFree) m_buttonFree->Owner().SetActive(false);
        if (m_buttonOpen) m_buttonOpen->onClick.Set(this, [this] { OnClickOpen(); });
        if (outline) outline->SetEnabled(false);
        if (m_imageIcon) {
            engine::SceneObject& icon = m_imageIcon->Owner();
            if (auto* rt = engine::RectTransform::Of(&icon)) {
                engine::Vec2 p = rt->anchoredPosition();
                // The shift is relative to where the icon stands, a y of 12 becoming 2, so this
                // branch counts on one call per cell.
                rt->anchoredPosition({p.x, p.y - 10});
            } else {
                engine::Vec3 p = icon.LocalPosition();
                icon.SetLocalPosition({p.x, p.y - 10, p.z});
            }
        }
    }
    if (m_goShadow) m_goShadow->SetActive(bShowButtonFree);
    if (m_imageIcon) m_imageIcon->Owner().SetActive(false);
    StartRoutine(LoadIcon(m_pItemData.LocalImagePath.value_or("")));
    MvCB::OnMoreGameItemDidPresent(m_pItemData);
}

// The path is taken by value because the routine suspends at co_await, and a reference to the
// caller's temporary would not outlive that wait.
engine::Routine MoreGameCell::LoadIcon(std::string path) {
    if (path.empty()) co_return;
    // Only the SDK's own cache folder is read: a path from the list that leads elsewhere is refused.
    std::optional<std::string> confined = MvCB::ConfineToCache(path);
    if (!confined) {
        Kestrel::Log::e("MoreGameCell: the icon path {0} is outside the more-games cache; no icon", path);
        co_return;
    }
    m_loading = true;
    auto request = engine::HttpRequest::Get(UIWebImage::FileUrl(*confined));
    request->SetTimeout(kIconTimeoutSeconds);
    // The picture may take up to 4,194,304 bytes (4 MiB).
    request->SetMaxResponseBytes(size_t(4) << 20);
    request->Send();
    co_await engine::WaitDone(request);
    // Cleared before the result is looked at, so IconLoading turns false after a failed request as
    // well.
    m_loading = false;
    if (!request->Succeeded()) {
        Kestrel::Log::e("{0} {1}", request->ResponseCode(), request->Error());
        co_return;
    }
    std::string body = request->TakeBody();
    auto texture = engine::Texture::FromPNG(std::vector<uint8_t>(body.begin(), body.end()), *confined);
    if (!texture) co_return;
    m_pSpriteIcon = engine::Sprite::Create(texture);
    // The handle is tested after the wait, since the image may have gone in the meantime.
    if (m_imageIcon) {
        m_imageIcon->sprite(m_pSpriteIcon);
        m_imageIcon->Owner().SetActive(true);
    }
}

void MoreGameCell::OnClickOpen() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    MvCB::OnMoreGameItemDidClick(m_pItemData);
}

void MoreGameCell::OnDestroy() {
    m_pSpriteIcon.reset();
}
