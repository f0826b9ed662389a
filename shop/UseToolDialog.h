#pragma once
// The dialog that gives the player one use of a table tool (the magic wand, the stock unlock or
// the shuffle): free while the tool's free uses last, else from owned units, coins or a rewarded
// video. It answers the card table with the tool's message (true: a use was granted, false: closed
// without one) exactly once, and holds the deal still while it is open.
//
// A free use only counts the use (PlayerStorageMgr::AddItemUsedCount): it never takes the units
// the player owns, which were bought or won and stay for a use of the player's choosing.
#include "app/ItemData.h"
#include "app/QoDialog.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "table/ConstData.h"

class UseToolDialog : public QoDialog {
public:
    static constexpr int kVideoSlotWandAndUnlock = 34;
    static constexpr int kVideoSlotShuffle = 35;

    const ItemData* m_pItemData = nullptr;
    engine::Handle<engine::Text> m_textTitle;
    engine::Handle<engine::Button> m_buttonClose;
    engine::Handle<engine::Button> m_buttonUseItem;
    engine::Handle<engine::Image> m_imageItemIcon;
    engine::Handle<engine::Text> m_textToolInfo; // what the tool does
    engine::Handle<engine::Text> m_textItemCount;
    engine::Handle<engine::Button> m_buttonUseCoin;
    engine::Handle<engine::Text> m_textCoinCount;
    engine::Handle<engine::Button> m_buttonWatchVideo;
    engine::Handle<engine::Text> m_textWatchVideo;
    engine::Handle<engine::Button> m_buttonFree;
    // The three illustrations: wand, stock, shuffle.
    engine::Handle<engine::SceneObject> m_goToolsContent[3];

    // Opens the dialog for a tool (the tool set right after it is made); null when it cannot open.
    static UseToolDialog* Open(ConstData::eItemID tool, bool lostGame);

    void SetToolType(ConstData::eItemID tool, bool lostGame);
    int GetUseToolADID() const;
    ConstData::eItemID ToolID() const {
        return m_pItemData ? m_pItemData->itemID() : ConstData::eItemID::None;
    }
    bool Answered() const { return m_bAnswered; }

    void OnClickFree();
    void OnCliceUseItem();
    void OnClickCoin();
    void OnClickVideo();
    void OnClickClose();
    // The ad layer's answer for the dialog's video: a reward grants the use.
    void OnVideoResult(bool result);

    void OnOpened() override;
    void OnClosed() override;

private:
    void Refresh();
    // Sends the tool's message once, then closes the dialog. A granted wand is also reported to
    // the analytics ("magic_change") with how it was obtained: "guide" (a free use), "item",
    // "coin" or "video".
    void Answer(bool used, const char* usedType = nullptr);

    bool m_bLostGame = false;
    bool m_bAnswered = false;
    int m_nListenerSlot = -1;
};
