#include "app/CardFaceSheetScene.h"

#include "app/ResMgr.h"
#include "engine/Runtime.h"

void CardFaceView::Dress() {
    ResMgr* art = ResMgr::S();
    if (!art) return;
    background = {art->GetCardFrontBGSprite(grade), {0, 0}, false, nullptr};
    numberGlyph = {art->GetCardNumberSprite(number, suit, grade, false), {10, 10}, true, nullptr};
    smallSuit = {art->GetCardThumbnailSuitSprite(number, suit, grade, false), {110, 16}, false, nullptr};
    ArtRef centre = art->GetCardMainSuitSprite(number, suit, grade, false);
    bool court = centre.asset.find("court_") != std::string::npos;
    mainSuit = {centre, court ? engine::Vec2{22, 78} : engine::Vec2{29, 100}, false, nullptr};
    for (Piece* p : {&background, &numberGlyph, &smallSuit, &mainSuit})
        p->sprite = p->art.MakeSprite();
}

engine::SceneObject* CardFaceSheetScene::Build() {
    auto* root = engine::SceneObject::Create("CardFaceSheet");
    const int suits[5] = {1, 2, 3, 4, 1}, numbers[5] = {1, 7, 10, 12, 13};
    const float cardW = 168 * kCardScale, cardH = 236 * kCardScale;
    engine::Runtime::BuildScope scope;
    for (int g = 1; g <= ResMgr::kGradeCount; ++g) {
        int column = (g - 1) % 2, row = (g - 1) / 2;
        for (int i = 0; i < 5; ++i) {
            auto* card =
                engine::SceneObject::Create("Card_" + std::to_string(g) + "_" + std::to_string(suits[i]) +
                                                "_" + std::to_string(numbers[i]),
                                            root);
            // From the top left of the canvas: 10 units margin, 2 units between cards, 6 between rows.
            float x = 10 + column * (5 * (cardW + 2) + 6) + i * (cardW + 2);
            float y = 12 + row * (cardH + 10);
            card->SetLocalPosition({x, -y, 0});
            card->SetLocalScale({kCardScale, kCardScale, 1});
            auto* view = card->AddComponent<CardFaceView>();
            view->grade = g;
            view->suit = suits[i];
            view->number = numbers[i];
            view->Dress();
        }
    }
    return root;
}

void CardFaceSheetScene::Register() {
    engine::Scenes::Register(kSceneName, [] { Build(); });
}
