// The templates of the coin shop and the sale-bundle dialog.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "shop/CoinShopDialog.h"
#include "shop/ShopDialogTemplates.h"

using namespace engine;

namespace {

constexpr Color kGold{1, 0.85f, 0.2f, 1};
constexpr const char* kNoAdIconTemplate = "NoAdIcon";

// Both anchors sit at the parent's centre, so pos is measured from that centre and size does not
// follow the parent's size.
Text* Label(SceneObject* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
            float font, Color color = UIKit::kInk, TextAnchor align = TextAnchor::MiddleCenter) {
    SceneObject* o = UIKit::Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return UIKit::AddText(o, text, font, color, align, true);
}

// One offer row: a title, the reward, and a price button; a sold-out mark when wanted.
struct Row {
    SceneObject* cell;
    Button* button;
    Text* price;
    // Null when the row was built without a reward line, as the no-ads row is.
    Text* reward;
};

// Builds one 520 by 120 row whose centre lies y above the parent's centre. The price "$" and the
// reward "+0 #coin#" are only starting texts; both labels are returned in the Row so that the real
// values can be set later.
Row OfferRow(SceneObject* parent, const std::string& name, const std::string& title, float y, bool reward) {
    SceneObject* cell = UIKit::Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {520, 120});
    UIKit::AddImage(cell, "panel_dark");
    // With a reward the title moves up 20 to leave room for the line at -26; without one it stays
    // on the row's middle.
    Label(cell, "Title", UIKit::Tr(title), {-90, reward ? 20.0f : 0.0f}, {300, 50}, 30, UIKit::kWhite,
          TextAnchor::MiddleLeft);
    Text* rewardText = nullptr;
    if (reward)
        rewardText =
            Label(cell, "Reward", "+0 #coin#", {-90, -26}, {300, 44}, 28, kGold, TextAnchor::MiddleLeft);
    // The button's object name carries the row's name, so the row "NoAD" holds "ButtonNoAD".
    Button* button = UIKit::AddButton(cell, "Button" + name, "$", {170, 0}, {170, 80}, "button_green");
    return {cell, button, UIKit::ButtonLabel(button), rewardText};
}

// Has the same place and size as the price button of OfferRow, 170 to the right and 170 by 80, so
// that it covers the button when shown. It starts hidden; a change to the button's layout has to
// be repeated here.
SceneObject* SoldOut(SceneObject* parent, const std::string& name, float y) {
    SceneObject* mark = UIKit::Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {170, y}, {170, 80});
    UIKit::AddImage(mark, "button_grey");
    Label(mark, "Text", UIKit::Tr("Sold out"), {0, 0}, {170, 80}, 26, UIKit::kWhite);
    mark->SetActive(false);
    return mark;
}

// Builds the widgets and hands their pointers to the CoinShopDialog component, so a widget added
// here must also be stored in its field to be reachable that way.
void BuildCoinShopDialog(SceneObject& root) {
    Button* close = nullptr;
    SceneObject* panel = UIKit::DialogFrame(root, "Coin shop", {580, 760}, nullptr, &close);
    auto* dialog = root.AddComponent<CoinShopDialog>();
    dialog->m_buttonClose = close;
    SceneObject* content =
        UIKit::Rect("BaseContent", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -30}, {540, 600});
    dialog->m_baseContent = content;
    // The rows are 140 apart and 120 high, which leaves gaps of 20; they reach from 270 to -270
    // inside the content's 600.
    Row small = OfferRow(content, "BuyCoin199", "Coins", 210, true);
    Row large = OfferRow(content, "BuyCoin999", "Many coins", 70, true);
    Row noAd = OfferRow(content, "NoAD", "No ads", -70, false);
    Row bundle = OfferRow(content, "SaleBundle", "No ads + coins", -210, true);
    dialog->m_cellBuyCoin199 = small.cell;
    dialog->m_buttonBuyCoin199 = small.button;
    dialog->m_textIAP199Price = small.price;
    dialog->m_textIAP199Reward = small.reward;
    dialog->m_cellBuyCoin999 = large.cell;
    dialog->m_buttonBuyCoin999 = large.button;
    dialog->m_textIAP999Price = large.price;
    dialog->m_textIAP999Reward = large.reward;
    dialog->m_cellNoAd = noAd.cell;
    dialog->m_buttonNoAD = noAd.button;
    dialog->m_textIAPNoAdPrice = noAd.price;
    dialog->m_cellSaleBundle = bundle.cell;
    dialog->m_buttonSaleBundle = bundle.button;
    dialog->m_textIAPSaleBundlePrice = bundle.price;
    dialog->m_textIAPSaleBundleReward = bundle.reward;
    // The marks are children of their rows, so y is 0 here and not the row's own offset. The coin
    // packs get none.
    dialog->m_soldOut1 = SoldOut(noAd.cell, "SoldOut1", 0);
    dialog->m_soldOut2 = SoldOut(bundle.cell, "SoldOut2", 0);
    Button* clear =
        UIKit::AddButton(panel, "ButtonClear", "Clear no-ads", {0, -322}, {220, 50}, "button_grey");
    // Stays hidden until other code activates it through m_buttonClear.
    clear->Owner().SetActive(false);
    dialog->m_buttonClear = clear;
}

// Unlike the coin shop, this dialog asks the frame for its title label as well and keeps it. The
// coin count "+0" and the price "$" are starting texts.
void BuildIAPBundleDialog(SceneObject& root) {
    Text* title = nullptr;
    Button* close = nullptr;
    SceneObject* panel = UIKit::DialogFrame(root, "Sale bundle", {540, 520}, &title, &close);
    auto* dialog = root.AddComponent<IAPBundleDialog>();
    dialog->m_titleText = title;
    dialog->m_closeButton = close;
    Label(panel, "NoAds", UIKit::Tr("No ads"), {0, 110}, {440, 60}, 36);
    dialog->m_coinNumText = Label(panel, "CoinNum", "+0", {0, 30}, {440, 70}, 44, {0.85f, 0.6f, 0.05f, 1});
    Button* buy = UIKit::AddButton(panel, "ButtonBuyBundle", "$", {0, -120}, {280, 96}, "button_green");
    dialog->m_priceButton = buy;
    dialog->m_priceText = UIKit::ButtonLabel(buy);
}

} // namespace

void RegisterPurchaseDialogTemplates() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::CoinShopDialog, BuildCoinShopDialog);
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::IAPMegaBundleDialog, BuildIAPBundleDialog);
    // A template already registered under this name is kept, so calling this function again does
    // not replace the icon.
    if (!Templates::Has(kNoAdIconTemplate))
        Templates::Register(kNoAdIconTemplate, [](SceneObject& root) {
            auto* rt = root.AddComponent<RectTransform>();
            // Anchored to the middle of the parent's left edge: with a centred pivot the 40 wide
            // icon covers 4 to 44 from that edge.
            rt->SetAnchors({0, 0.5f}, {0, 0.5f});
            rt->anchoredPosition({24, 0});
            rt->sizeDelta({40, 40});
            UIKit::AddImage(&root, "button_red");
            SceneObject* glyph = UIKit::Stretched("Glyph", &root);
            UIKit::AddText(glyph, "\u2298", 30, UIKit::kWhite);
        });
}

// Gives other files the key used at registration, so the name is written in one place only.
const char* NoAdIconTemplate() {
    return kNoAdIconTemplate;
}
