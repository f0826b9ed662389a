// The best-score dialog's template: a light behind the record titles and value, or behind the
// "Win of the day" line and the experience gained; the whole screen skips.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "table/BestScoreDialog.h"
#include "table/GameTemplates.h"

using namespace engine;

namespace {
// Marks the headline of either display: the first record title and the win line.
constexpr Color kGold{1.f, 0.86f, 0.3f, 1};
}

// Registers a builder that makes the object tree in code and then hands its parts to the
// BestScoreDialog component.
void RegisterBestScoreDialogTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::BestScoreDialog, [](SceneObject& root) {
        UIKit::StretchRoot(root);
        UIKit::AddSortingCanvas(&root, UIKit::kPopupLayer, 0);
        Image* mask = UIKit::AddMask(&root, "ButtonSkip", {0, 0, 0, 0.45f});
        // The button sits on the full-screen mask, which is what makes a tap anywhere count as a
        // skip.
        auto* skip = mask->Owner().AddComponent<Button>();
        skip->targetGraphic(mask);
        auto* dialog = root.AddComponent<BestScoreDialog>();

        SceneObject* light = UIKit::Centered("Light", &root, {0, 60}, {520, 520});
        // Takes no raycasts, so a tap on the light still reaches the mask's button.
        UIKit::AddImage(light, "round", {1.f, 0.9f, 0.45f, 0.22f})->raycastTarget(false);
        // Starts hidden; ShowNewRecords lights it for every record, ShowWinAddExp just for a
        // special win.
        light->SetActive(false);

        SceneObject* records = UIKit::Centered("NewRecords", &root, {0, 60}, {600, 360});
        SceneObject* t1 = UIKit::Centered("Title1", records, {0, 110}, {600, 70});
        Text* title1 = UIKit::AddText(t1, "", 48, kGold, TextAnchor::MiddleCenter, true);
        t1->AddComponent<Outline>()->effectColor({0, 0, 0, 0.5f});
        SceneObject* t2 = UIKit::Centered("Title2", records, {0, 40}, {600, 56});
        Text* title2 = UIKit::AddText(t2, "", 36, UIKit::kWhite, TextAnchor::MiddleCenter, true);
        SceneObject* value = UIKit::Centered("TextScore", records, {0, -60}, {600, 90});
        Text* score = UIKit::AddText(value, "", 72, UIKit::kWhite, TextAnchor::MiddleCenter, true);
        value->AddComponent<Outline>()->effectColor({0, 0, 0, 0.5f});

        SceneObject* special = UIKit::Centered("SpecialWinReward", &root, {0, 60}, {600, 360});
        SceneObject* line = UIKit::Centered("TextSpecialWin", special, {0, 110}, {600, 64});
        Text* specialText = UIKit::AddText(line, "", 40, kGold, TextAnchor::MiddleCenter, true);
        // The icon and the amount share this parent, so one scale tween grows them together.
        SceneObject* expArea = UIKit::Centered("ExpScaleArea", special, {0, -20}, {300, 120});
        SceneObject* icon = UIKit::Rect("ImageExp", expArea, {0, 0.5f}, {0, 0.5f}, {50, 0}, {90, 90});
        UIKit::AddImage(icon, "round", {0.45f, 0.8f, 1.f, 1});
        UIKit::AddText(UIKit::Stretched("Text", icon), "EXP", 24, UIKit::kInk, TextAnchor::MiddleCenter,
                       true);
        // Stretched over the 300-wide area, the text loses 100 in width and moves 50 to the right.
        // It fills the right-hand 200 and leaves the first 100 to the icon.
        SceneObject* expTextObject = UIKit::Rect("TextExp", expArea, {0, 0}, {1, 1}, {50, 0}, {-100, 0});
        Text* expText =
            UIKit::AddText(expTextObject, "+10", 64, UIKit::kWhite, TextAnchor::MiddleCenter, true);
        expTextObject->AddComponent<Outline>()->effectColor({0, 0, 0, 0.5f});
        // Both panels occupy the same place, so one starts hidden; the show methods then switch
        // them in opposite directions.
        special->SetActive(false);

        // The component reaches its parts through these handles and not by object name, so an
        // object can be renamed freely, but a new field must be filled here.
        dialog->m_goNewRecords = records;
        dialog->m_goSpecialWinRewrad = special;
        dialog->m_textNewRecordTitles[0] = title1;
        dialog->m_textNewRecordTitles[1] = title2;
        dialog->m_textScore = score;
        dialog->m_textSpecialWin = specialText;
        dialog->m_goExpScaleArea = expArea;
        dialog->m_textExp = expText;
        dialog->m_goLight = light;
        dialog->m_buttonSkip = skip;
    });
}
