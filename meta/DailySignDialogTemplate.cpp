// The daily sign-in dialog (with and without room for a big banner) and the resign dialog.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "meta/DailySignDialog.h"
#include "meta/OnlineTaskTemplates.h"

using namespace engine;

namespace {

// The day must be 1 to 7, since day - 1 indexes dialog.days. The tile gets two stretched layers
// over each other, one for the unsigned look and one for the received look, and the handles saved
// here are how the dialog reaches both later.
void BuildDay(DailySignDialog& dialog, SceneObject* panel, int day) {
    // Days 1..6 in two rows of three, day 7 wide below them. A tile has its day name along its
    // top edge and its amount along its bottom edge; the picture (the day's paper, or once
    // received the coin, its light and the check) sits between them, and on the wide day-7 tile
    // to their left.
    const int i = day - 1;
    const bool wide = day == 7;
    const Vec2 size = wide ? Vec2{550, 130} : Vec2{170, 170};
    // For the small tiles i % 3 gives the column and i / 3 the row, with 190 between centres,
    // which leaves 20 between tiles 170 wide. Day 1 (i = 0) lands at {-190, 190} and day 5 (i = 4)
    // in column 1, row 1, at {0, 0}.
    const Vec2 at =
        wide ? Vec2{0, -160}
             : Vec2{-190.f + 190.f * static_cast<float>(i % 3), 190.f - 190.f * static_cast<float>(i / 3)};
    const Vec2 picture = wide ? Vec2{-175, 0} : Vec2{0, 4};
    const float band = 34; // the height of the name and of the amount
    SceneObject* root = UIKit::Centered("ToolPanel" + std::to_string(day), panel, at, size);
    UIKit::AddImage(root, "panel_dark");
    DailySignDialog::DayPanel& d = dialog.days[static_cast<size_t>(i)];
    d.root = Handle<SceneObject>(root);

    SceneObject* title = UIKit::Stretched("DayTitlePanel", root);
    SceneObject* image = UIKit::Centered("DayImage", title, picture, {100, 76});
    UIKit::AddImage(image, day == 7 ? "icon_coins_big" : "icon_coins");
    image->AddComponent<DailySignPaperAnimation>();
    // The position is the centre of the band, so half the band is taken off the top edge and 2
    // more as a margin: 85 - 17 - 2 = 66 on a small tile, 65 - 17 - 2 = 46 on the wide one.
    SceneObject* dayLabel =
        UIKit::Centered("DayText", title, {0, size.y / 2 - band / 2 - 2}, {size.x - 16, band});
    UIKit::AddText(dayLabel, UIKit::Tr("Day" + std::to_string(day)), 22, UIKit::kWhite);
    d.titlePanel = Handle<SceneObject>(title);
    d.dayImage = Handle<SceneObject>(image);

    SceneObject* bottom = UIKit::Stretched("BottomPanel", root);
    SceneObject* light = UIKit::Centered("ImageLight", bottom, picture, {116, 88});
    UIKit::AddImage(light, "icon_glow");
    SceneObject* coin = UIKit::Centered("ImageCoin", bottom, picture, {64, 64});
    UIKit::AddImage(coin, "icon_coin");
    SceneObject* check = UIKit::Centered("duiGou", bottom, {picture.x + 38, picture.y - 14}, {52, 52});
    Image* checkImage = UIKit::AddImage(check, "icon_check");
    // Only a filled image can be drawn part by part, which the check's fill amount relies on.
    checkImage->type(Image::Type::Filled);
    check->AddComponent<DailySignCheckerCtrl>();
    // The received layer starts hidden because its coin and light share the spot of the day's
    // picture; with both layers on they would be drawn over each other.
    bottom->SetActive(false);
    d.bottomPanel = Handle<SceneObject>(bottom);
    d.light = Handle<SceneObject>(light);
    d.coin = Handle<SceneObject>(coin);
    d.check = Handle<SceneObject>(check);

    // The amount hangs from the tile itself and not from either layer, so it stays in view when
    // the dialog swaps them. It is created empty.
    SceneObject* amount =
        UIKit::Centered("TextAmount", root, {0, -size.y / 2 + band / 2 + 4}, {size.x - 16, band});
    d.amount = Handle<Text>(UIKit::AddText(amount, "", 26, UIKit::kWhite, TextAnchor::MiddleCenter, true));
}

// One layout serves both templates. With a banner the panel is 80 taller, and the days and
// everything below them sit 90 higher, which frees the bottom for the banner area.
void BuildSignDialog(SceneObject& root, bool withBanner) {
    Button* close = nullptr;
    SceneObject* panel =
        UIKit::DialogFrame(root, "DailyBonus", {620, withBanner ? 1040.f : 960.f}, nullptr, &close);
    // The component has to exist before the tiles are built, as BuildDay writes its handles into
    // it.
    auto* dialog = root.AddComponent<DailySignDialog>();
    dialog->m_closeButton = Handle<Button>(close);
    SceneObject* daysPanel = UIKit::Centered("DaysPanel", panel, {0, withBanner ? 150.f : 60.f}, {580, 640});
    for (int day = 1; day <= 7; ++day)
        BuildDay(*dialog, daysPanel, day);

    // This is the centre line of the two reward buttons, and the rest of the lower part is placed
    // from it. At -180 the coin text is at -105, the finish button at -280 and the countdown at
    // -340.
    const float y = withBanner ? -180 : -270;
    SceneObject* reward = UIKit::Centered("TextRewardCoin", panel, {0, y + 75}, {400, 50});
    dialog->m_rewardCoinText =
        Handle<Text>(UIKit::AddText(reward, "", 34, UIKit::kInk, TextAnchor::MiddleCenter, true));

    SceneObject* doneBg = UIKit::Centered("DoneBg", panel, {-140, y}, {250, 100});
    dialog->m_doneBg = Handle<SceneObject>(doneBg);
    dialog->m_doneButton =
        Handle<Button>(UIKit::AddButton(doneBg, "ButtonDone", UIKit::Tr("Claim"), {0, 0}, {250, 100}));

    SceneObject* videoBg = UIKit::Centered("VideoBg", panel, {140, y}, {250, 100});
    dialog->m_videoBg = Handle<SceneObject>(videoBg);
    Button* video = UIKit::AddButton(videoBg, "ButtonVideo", UIKit::Tr("DoubleReward"), {20, 0}, {260, 110},
                                     "button_blue");
    dialog->m_videoButton = Handle<Button>(video);
    // Both icons take the same place on the video button, so only one of them should be active at
    // a time.
    SceneObject* coinIcon = UIKit::Centered("IconCoin", videoBg, {-90, 0}, {44, 44});
    UIKit::AddImage(coinIcon, "icon_coin");
    SceneObject* videoIcon = UIKit::Centered("IconVideo", videoBg, {-90, 0}, {44, 44});
    UIKit::AddImage(videoIcon, "icon_video");
    dialog->m_videoCoinIcon = Handle<SceneObject>(coinIcon);
    dialog->m_videoIcon = Handle<SceneObject>(videoIcon);

    dialog->m_finishButton = Handle<Button>(
        UIKit::AddButton(panel, "ButtonFinish", UIKit::Tr("OK"), {0, y - 100}, {240, 76}, "button_grey"));
    SceneObject* refresh = UIKit::Centered("TextNextRefresh", panel, {0, y - 160}, {560, 40});
    dialog->m_nextRefreshText = Handle<Text>(UIKit::AddText(refresh, "", 24, UIKit::kInk));
    // Without a banner m_bbannerArea stays an empty handle, so its users have to check it.
    if (withBanner) {
        SceneObject* area = UIKit::Centered("BbannerArea", panel, {0, -420}, {560, 160});
        dialog->m_bbannerArea = Handle<RectTransform>(area->GetComponent<RectTransform>());
    }
}

} // namespace

void RegisterDailySignTemplates() {
    // Both names share one builder and differ only in the banner flag, so a layout change there
    // reaches both dialogs.
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::DailySignDialog,
                            [](SceneObject& root) { BuildSignDialog(root, false); });
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::DailySignDialogL,
                            [](SceneObject& root) { BuildSignDialog(root, true); });
    // The day and content texts start empty and the image is a stock icon, so the dialog says
    // nothing useful until it is given its data.
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::DailyResignDialog, [](SceneObject& root) {
        Button* close = nullptr;
        SceneObject* panel = UIKit::DialogFrame(root, "DailyBonus", {600, 560}, nullptr, &close);
        auto* dialog = root.AddComponent<DailyResignDialog>();
        dialog->m_closeButton = Handle<Button>(close);
        SceneObject* image = UIKit::Centered("DayImage", panel, {0, 110}, {120, 120});
        dialog->m_dayImage = Handle<Image>(UIKit::AddImage(image, "icon_resign"));
        SceneObject* day = UIKit::Centered("DayText", panel, {0, 20}, {500, 40});
        dialog->m_dayText = Handle<Text>(UIKit::AddText(day, "", 28, UIKit::kInk));
        SceneObject* content = UIKit::Centered("ContentText", panel, {0, -60}, {520, 100});
        dialog->m_contentText = Handle<Text>(UIKit::AddText(content, "", 26, UIKit::kInk));
        dialog->m_resignButton =
            Handle<Button>(UIKit::AddButton(panel, "ButtonResign", UIKit::Tr("OK"), {0, -190}, {260, 84}));
    });
}
