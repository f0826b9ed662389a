// The hint bar's template: the text hint above the bottom bar, the lose hint with its two ways
// out, the offer to finish automatically (full and small), the deal's description and count, the
// stock counter, and the developers' test buttons. Only its buttons take touches.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "table/GameHintArea.h"
#include "table/GameTemplates.h"

using namespace engine;

void RegisterGameHintPanelTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::GameHintPanel, [](SceneObject& root) {
        UIKit::StretchRoot(root);
        auto* area = root.AddComponent<GameHintArea>();

        // The deal's description and the count of recorded deals, just above the bottom bar.
        SceneObject* info = UIKit::Rect("TextGameNumber", &root, {0, 0}, {0.7f, 0}, {0, 136}, {-30, 30});
        Text* number = UIKit::AddText(info, "", 20, {1, 1, 1, 0.65f}, TextAnchor::MiddleLeft);
        number->raycastTarget(false);
        if (auto* rt = RectTransform::Of(info)) rt->anchoredPosition({15, 136});
        SceneObject* count =
            UIKit::Rect("TextTotalGameCount", &root, {0.7f, 0}, {1, 0}, {-15, 136}, {-30, 30});
        Text* total = UIKit::AddText(count, "", 20, {1, 1, 1, 0.65f}, TextAnchor::MiddleRight);
        total->raycastTarget(false);

        // The text hint.
        SceneObject* hintBg = UIKit::Rect("TextHintBG", &root, {0.5f, 0}, {0.5f, 0}, {0, 190}, {580, 64});
        Image* hintImage = UIKit::AddImage(hintBg, "panel_dark");
        hintImage->raycastTarget(false);
        SceneObject* hintText = UIKit::Stretched("TextGameMoveHint", hintBg);
        Text* moveHint = UIKit::AddText(hintText, "", 26, UIKit::kWhite, TextAnchor::MiddleCenter, true);
        moveHint->raycastTarget(false);
        hintBg->SetActive(false);
        SceneObject* guide = UIKit::Rect("GuideHintImage", &root, {0.5f, 0}, {0.5f, 0}, {0, 190}, {64, 64});
        UIKit::AddImage(guide, "round", {1, 1, 1, 0.6f})->raycastTarget(false);
        guide->SetActive(false);

        // The lose hint.
        SceneObject* lose = UIKit::Rect("LoseHint", &root, {0.5f, 0}, {0.5f, 0}, {0, 260}, {580, 190});
        UIKit::AddImage(lose, "panel_dark");
        SceneObject* loseText = UIKit::Rect("Text", lose, {0, 1}, {1, 1}, {0, -40}, {-20, 60});
        UIKit::AddText(loseText, UIKit::Tr("No more moves"), 30, UIKit::kWhite, TextAnchor::MiddleCenter,
                       true);
        Button* restart = UIKit::AddButton(lose, "ButtonRestart", UIKit::Tr("Restart"), {-140, -30},
                                           {240, 80}, "button_green");
        Button* magic = UIKit::AddButton(lose, "ButtonUseMagic", UIKit::Tr("Magic wand"), {140, -30},
                                         {240, 80}, "button_blue");
        lose->SetActive(false);

        // The offer to finish the deal automatically: the full form and its small button form.
        SceneObject* finish = UIKit::Stretched("CanFinish", &root);
        SceneObject* full = UIKit::Rect("AutoFinishFull", finish, {0.5f, 0}, {0.5f, 0}, {0, 200}, {580, 90});
        UIKit::AddImage(full, "panel_dark");
        SceneObject* fullText = UIKit::Rect("Text", full, {0, 0}, {0.62f, 1}, {10, 0}, {-20, 0});
        UIKit::AddText(fullText, UIKit::Tr("Finish automatically?"), 26, UIKit::kWhite,
                       TextAnchor::MiddleCenter, true);
        Button* finishButton =
            UIKit::AddButton(full, "ButtonFinish", UIKit::Tr("Finish"), {150, 0}, {170, 70}, "button_green");
        Button* close = UIKit::AddCloseButton(full, "ButtonAutoFinishClose", {276, 36}, 48);
        SceneObject* small = UIKit::Rect("AutoFinishButton", finish, {1, 0}, {1, 0}, {-90, 200}, {150, 70});
        Button* finish2 = UIKit::AddButton(small, "ButtonAutoFinish2", UIKit::Tr("Finish"), {0, 0}, {150, 70},
                                           "button_green");
        small->SetActive(false);
        finish->SetActive(false);

        // The stock counter and unlock button of the locked-stock mode.
        SceneObject* pileCount =
            UIKit::Rect("TextPileFlipCount", &root, {0, 1}, {0, 1}, {60, -180}, {90, 36});
        Text* pileText = UIKit::AddText(pileCount, "", 24, UIKit::kWhite, TextAnchor::MiddleCenter, true);
        pileCount->SetActive(false);
        Button* unlock = UIKit::AddButton(&root, "ButtonUnlockPile", UIKit::Tr("Unlock"), {0, 0}, {120, 56},
                                          "button_blue");
        unlock->Owner().SetActive(false);

        // The developers' test buttons: a row in the middle of the deal's description line, clear
        // of the foundations, of the columns and of the tutorial's narrator above the bar.
        SceneObject* editor = UIKit::Rect("EditorObjects", &root, {0, 0}, {1, 0}, {0, 135}, {0, 30});
        Button* cheatAuto =
            UIKit::AddButton(editor, "ButtonCheatAuto", "Auto", {-110, 0}, {100, 30}, "button_grey");
        Button* cheatWin =
            UIKit::AddButton(editor, "ButtonCheatWin", "Win", {0, 0}, {100, 30}, "button_grey");
        Button* cheatLose =
            UIKit::AddButton(editor, "ButtonCheatLose", "Lose", {110, 0}, {100, 30}, "button_grey");

        area->m_goEditorObjects = editor;
        area->m_buttonCheatAuto = cheatAuto;
        area->m_buttonCheatWin = cheatWin;
        area->m_buttonCheatLose = cheatLose;
        area->m_textTotalGameCount = total;
        area->m_textGameNumber = number;
        area->m_goTextHintBG = hintBg;
        area->m_textGameMoveHint = moveHint;
        area->m_goGuideHintImage = guide;
        area->m_goLoseHint = lose;
        area->m_buttonRestart = restart;
        area->m_buttonUseMagic = magic;
        area->m_goCanFinish = finish;
        area->m_buttonFinish = finishButton;
        area->m_goAutoFinishFullType = full;
        area->m_goAutoFinishButtonType = small;
        area->m_buttonAutoFinish2 = finish2;
        area->m_buttonAutoFinishClose = close;
        area->m_textPileFlipCount = pileText;
        area->m_buttonUnlockPile = unlock;
    });
}
