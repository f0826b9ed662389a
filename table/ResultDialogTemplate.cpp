// The result dialog's template (the layout without a big banner): the deal's time, score and
// moves with their record marks, the percentile line, the reward, Done and the video button; the
// statistics and share buttons and the cross-promotion row.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "table/GameTemplates.h"
#include "table/ResultDialog.h"

using namespace engine;

namespace {

// The reward amount is the one text here drawn in this colour.
constexpr Color kGold{1.f, 0.76f, 0.15f, 1};

// One line of the results: label, value and a record mark.
SceneObject* ResultRow(SceneObject* parent, const std::string& name, const std::string& label, float y,
                       Text** value, SceneObject** mark) {
    // The anchors span the parent's top edge, so -40 narrows the row against the parent and 64 is
    // its height. The callers pass y values of -40, -114 and -188, a step of 74 that leaves 10
    // between rows.
    SceneObject* row = UIKit::Rect(name, parent, {0, 1}, {1, 1}, {0, y}, {-40, 64});
    UIKit::AddImage(row, "panel_dark");
    SceneObject* l = UIKit::Rect("Label", row, {0, 0}, {0.5f, 1}, {24, 0}, {-24, 0});
    UIKit::AddText(l, UIKit::Tr(label), 28, UIKit::kWhite, TextAnchor::MiddleLeft, true);
    // The value's span begins at 0.45, a little inside the label's half. The label is left-aligned
    // and the value right-aligned, so their texts meet only when both are long. Ending at 0.82
    // keeps the right end for the record mark.
    SceneObject* v = UIKit::Rect("Value", row, {0.45f, 0}, {0.82f, 1}, {0, 0}, {0, 0});
    *value = UIKit::AddText(v, "", 32, UIKit::kWhite, TextAnchor::MiddleRight, true);
    *mark = UIKit::Rect("Best", row, {1, 0.5f}, {1, 0.5f}, {-46, 0}, {72, 40});
    UIKit::AddImage(*mark, "button_red");
    UIKit::AddText(UIKit::Stretched("Text", *mark), UIKit::Tr("Best"), 20, UIKit::kWhite,
                   TextAnchor::MiddleCenter, true);
    (*mark)->SetActive(false);
    // Both out pointers have been written without a null test, so a caller must pass real
    // addresses. The mark is handed back switched off and has to be activated for a record.
    return row;
}

} // namespace

void RegisterResultDialogTemplate() {
    // The lambda captures nothing, so it does not depend on this function still running when a
    // dialog is built.
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::ResultDialog, [](SceneObject& root) {
        Text* title = nullptr;
        SceneObject* panel = UIKit::DialogFrame(root, "You Win!", {580, 760}, &title);
        // The component joins the root before its widgets exist. Its scene references are filled
        // only at the end of this lambda, so nothing that runs earlier may use them.
        auto* dialog = root.AddComponent<ResultDialog>();

        // Two sibling frames for the two layouts. The results hang under the first and disappear
        // with it, while Done, the video button and the other buttons are children of the panel
        // and stay whichever frame is active.
        SceneObject* noBbanner = UIKit::Stretched("NoBbanner", panel);
        SceneObject* hasBbanner = UIKit::Stretched("HasBbanner", panel);
        hasBbanner->SetActive(false);
        SceneObject* bbannerArea =
            UIKit::Rect("BbannerArea", hasBbanner, {0, 0}, {1, 0}, {0, 170}, {-40, 220});

        SceneObject* inner = UIKit::Rect("InnerFrame", noBbanner, {0, 1}, {1, 1}, {0, -290}, {-20, 400});
        SceneObject* scoreData = UIKit::Rect("ScoreData", inner, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        Text *timeText = nullptr, *scoreText = nullptr, *moveText = nullptr;
        SceneObject *bestTime = nullptr, *bestScore = nullptr, *bestMoves = nullptr;
        SceneObject* rowTime = ResultRow(scoreData, "RowTime", "Time", -40, &timeText, &bestTime);
        SceneObject* rowScore = ResultRow(scoreData, "RowScore", "Score", -114, &scoreText, &bestScore);
        SceneObject* rowMoves = ResultRow(scoreData, "RowMoves", "Moves", -188, &moveText, &bestMoves);

        // The line is a container with the text inside it: the container goes into the caption
        // list and the text into m_textBeatInfo, so one can be animated while the other is
        // rewritten.
        SceneObject* beatLine = UIKit::Rect("BeatLine", scoreData, {0, 1}, {1, 1}, {0, -256}, {-40, 56});
        SceneObject* beat = UIKit::Stretched("TextBeatInfo", beatLine);
        Text* beatText = UIKit::AddText(beat, "", 28, UIKit::kInk, TextAnchor::MiddleCenter, true);

        SceneObject* reward = UIKit::Rect("Reward", scoreData, {0.5f, 1}, {0.5f, 1}, {0, -330}, {260, 70});
        SceneObject* coin = UIKit::Rect("Coin", reward, {0, 0.5f}, {0, 0.5f}, {40, 0}, {52, 52});
        UIKit::AddImage(coin, "icon_coin");
        // Leaves room for the coin: the text is 260 - 80 = 180 wide and shifted right by 40. With
        // centred pivots it covers 80 to 260, and the coin 14 to 66.
        SceneObject* rewardTextObject = UIKit::Rect("TextReward", reward, {0, 0}, {1, 1}, {40, 0}, {-80, 0});
        // The literal repeats kBaseReward. Changing that constant does not change this text.
        Text* rewardText = UIKit::AddText(rewardTextObject, "+25", 44, kGold, TextAnchor::MiddleCenter, true);
        rewardTextObject->AddComponent<Outline>()->effectColor({0.4f, 0.25f, 0, 0.6f});

        SceneObject* moreGames =
            UIKit::Rect("MoreGameFrame", noBbanner, {0, 0}, {1, 0}, {0, 220}, {-40, 120});
        UIKit::AddImage(moreGames, "panel_dark");
        SceneObject* scrollObject = UIKit::Stretched("ScrollMoreGames", moreGames);
        // The mask clips the entries to the frame. Its own image has alpha 0, so the backdrop seen
        // is the one on the frame behind it.
        scrollObject->AddComponent<Mask>()->showMaskGraphic(false);
        UIKit::AddImage(scrollObject, "panel_dark", {1, 1, 1, 0});
        // The strip starts with no width. With the pivot on its left edge, width given to it later
        // extends to the right and the first entry stays at the left.
        SceneObject* strip = UIKit::Rect("Content", scrollObject, {0, 0}, {0, 1}, {0, 0}, {0, 0});
        if (auto* rt = RectTransform::Of(strip)) rt->pivot({0, 0.5f});
        auto* scroll = scrollObject->AddComponent<ScrollRect>();
        scroll->content(RectTransform::Of(strip));
        scroll->horizontal = true;
        scroll->vertical = false;
        // The row stays hidden until the dialog activates it.
        moreGames->SetActive(false);

        // Done and the video button are both 240 wide and centred at -130 and 130, so they cover
        // -250 to -10 and 10 to 250, with a gap of 20 between them.
        Button* done =
            UIKit::AddButton(panel, "ButtonDone", UIKit::Tr("Done"), {-130, -300}, {240, 94}, "button_green");
        // The button's own label is empty because its face is made of the two icons and the
        // multiple below. They are children of the button and therefore move and scale with it.
        Button* video = UIKit::AddButton(panel, "ButtonFreeCoin", "", {130, -300}, {240, 94}, "button_blue");
        SceneObject* videoIcon =
            UIKit::Rect("VideoIcon", &video->Owner(), {0, 0.5f}, {0, 0.5f}, {36, 0}, {40, 30});
        UIKit::AddImage(videoIcon, "icon_video");
        SceneObject* coinIcon =
            UIKit::Rect("CoinIcon", &video->Owner(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-20, 0}, {40, 40});
        UIKit::AddImage(coinIcon, "icon_coin");
        SceneObject* multipleObject =
            UIKit::Rect("TextMultiple", &video->Owner(), {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 0}, {90, 60});
        // Placeholder equal to the starting value of m_nMultiple, which is 5.
        Text* multiple =
            UIKit::AddText(multipleObject, "x5", 34, UIKit::kWhite, TextAnchor::MiddleCenter, true);

        Button* stat = UIKit::AddButton(panel, "ButtonStat", "\u2630", {-235, 325}, {60, 60}, "button_blue");
        SceneObject* red = UIKit::Rect("RedPoint", &stat->Owner(), {1, 1}, {1, 1}, {-6, -6}, {20, 20});
        // The dialog receives this image, but it is the image's object that is switched off next.
        // Showing the point means activating the object.
        Image* redPoint = UIKit::AddImage(red, "round", {0.95f, 0.2f, 0.2f, 1});
        red->SetActive(false);
        // Under the panel, clear of Done: the no-ads offer, whose label is one line from its left
        // edge (its no-ads icon stands on the label's leading marks), and the share button.
        Button* share =
            UIKit::AddButton(panel, "ButtonShare", UIKit::Tr("Share"), {190, -432}, {160, 60}, "button_grey");
        share->Owner().SetActive(false);
        Button* removeAds = UIKit::AddButton(panel, "ButtonRemoveAds", UIKit::Tr("No ads"), {-100, -432},
                                             {350, 60}, "button_grey");
        // A button without a label is tolerated and simply keeps its default look.
        if (Text* label = UIKit::ButtonLabel(removeAds)) {
            label->alignment(TextAnchor::MiddleLeft);
            label->horizontalOverflow(Text::Overflow::Overflow); // one line, smaller where it must
            if (auto* lrt = RectTransform::Of(&label->Owner())) {
                // Stretches the label over the whole button, less 8 in width, so that left
                // alignment starts at the button's edge.
                lrt->SetAnchors({0, 0}, {1, 1});
                lrt->sizeDelta({-8, 0});
                lrt->anchoredPosition({0, 0});
            }
        }
        removeAds->Owner().SetActive(false);
        SceneObject* policy = UIKit::Rect("TextPolicyInfo", panel, {0, 0}, {1, 0}, {0, 24}, {-40, 30});
        Text* policyText = UIKit::AddText(policy, "", 20, UIKit::kInk, TextAnchor::MiddleCenter);
        policy->SetActive(false);

        dialog->m_goNoBbanner = noBbanner;
        dialog->m_goHasBbanner = hasBbanner;
        dialog->m_goBbanerArea = bbannerArea;
        dialog->m_buttonRemoveAds = removeAds;
        dialog->m_goMoreGameFrame = moreGames;
        dialog->m_scrollMoreGames = scroll;
        dialog->m_goInnerFrame = inner;
        dialog->m_goScoreData = scoreData;
        dialog->m_textShowReward = rewardText;
        dialog->m_textShowTimeText = timeText;
        dialog->m_textShowScoreText = scoreText;
        dialog->m_textShowMoveText = moveText;
        dialog->m_goBestScore = bestScore;
        dialog->m_goBestTime = bestTime;
        dialog->m_goBestMoves = bestMoves;
        dialog->m_textBeatInfo = beatText;
        dialog->m_buttonStat = stat;
        dialog->m_imageRedPoint = redPoint;
        dialog->m_buttonShowDone = done;
        dialog->m_buttonShowFreeCoin = video;
        dialog->m_textMultiple = multiple;
        dialog->m_goVideoButtonCoinIcon = coinIcon;
        dialog->m_goVideoButtonVideoIcon = videoIcon;
        dialog->m_textPolicyInfo = policyText;
        // Whole containers in screen order, at y -40, -114, -188, -256 and -330. Code that walks
        // the list goes from top to bottom and takes each label, value and mark along together.
        dialog->m_listCaptions = {Handle<SceneObject>(rowTime), Handle<SceneObject>(rowScore),
                                  Handle<SceneObject>(rowMoves), Handle<SceneObject>(beatLine),
                                  Handle<SceneObject>(reward)};
        dialog->m_shareButton = share;
    });
}
