/*
 * Lays out one sample sheet of card faces so that the art of the grades can be compared side by
 * side. Build creates camera, canvas and cards, sets grade, suit and number on each CardFaceView,
 * and calls Dress to fetch the art and make the sprites. AddPiece then turns each piece into an
 * image under the card. Positions stay in face pixels throughout; the card's scale alone brings
 * them down to sheet size.
 */
#include "app/CardFaceSheetScene.h"

#include "app/ResMgr.h"
#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

void CardFaceView::Dress() {
    ResMgr* art = ResMgr::S();
    // Without the registry the pieces keep their null sprites, and AddPiece skips them.
    if (!art) return;
    background = {art->GetCardFrontBGSprite(grade), {0, 0}, false, nullptr};
    numberGlyph = {art->GetCardNumberSprite(number, suit, grade, false), {10, 10}, true, nullptr};
    smallSuit = {art->GetCardThumbnailSuitSprite(number, suit, grade, false), {110, 16}, false, nullptr};
    ArtRef centre = art->GetCardMainSuitSprite(number, suit, grade, false);
    // The asset's name decides the placing, not the card number: a court picture starts 7 pixels
    // further left and 22 higher than a large suit.
    bool court = centre.asset.find("court_") != std::string::npos;
    mainSuit = {centre, court ? engine::Vec2{22, 78} : engine::Vec2{29, 100}, false, nullptr};
    for (Piece* p : {&background, &numberGlyph, &smallSuit, &mainSuit})
        p->sprite = p->art.MakeSprite();
}

namespace {
// An image piece of a card, placed from the card's top left in face pixels.
void AddPiece(engine::SceneObject* card, const CardFaceView::Piece& piece, engine::Color tint) {
    if (!piece.sprite) return;
    auto* o = engine::SceneObject::Create(piece.art.asset, card);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->pivot({0, 1});
    // Anchor and pivot are both the top left corner and y grows upwards, so the small suit at
    // {110, 16} goes to {110, -16}.
    rt->anchoredPosition({piece.position.x, -piece.position.y});
    rt->sizeDelta(piece.sprite->Size());
    auto* img = o->AddComponent<engine::Image>();
    img->sprite(piece.sprite);
    img->color(tint);
    img->raycastTarget(false);
}
} // namespace

engine::SceneObject* CardFaceSheetScene::Build() {
    auto* camera = engine::SceneObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->backgroundColor({0.05f, 0.28f, 0.16f, 1});
    engine::SceneObject* canvas = engine::Canvas::CreateRoot("Canvas");
    auto* root = engine::SceneObject::Create("CardFaceSheet", canvas);
    auto* rootRect = root->AddComponent<engine::RectTransform>();
    rootRect->SetAnchors({0, 0}, {1, 1});
    rootRect->sizeDelta({0, 0});
    const int suits[5] = {1, 2, 3, 4, 1}, numbers[5] = {1, 7, 10, 12, 13};
    // 60 by about 84.3 units with the present scale.
    const float cardW = 168 * kCardScale, cardH = 236 * kCardScale;
    engine::Runtime::BuildScope scope;
    for (int g = 1; g <= ResMgr::kGradeCount; ++g) {
        // Grades count from 1: grade 1 gives column 0, row 0; grade 2 column 1, row 0; grade 5
        // column 0, row 2.
        int column = (g - 1) % 2, row = (g - 1) / 2;
        for (int i = 0; i < 5; ++i) {
            auto* card =
                engine::SceneObject::Create("Card_" + std::to_string(g) + "_" + std::to_string(suits[i]) +
                                                "_" + std::to_string(numbers[i]),
                                            root);
            // From the top left of the canvas: 10 units margin, 2 units between cards, 6 between rows.
            float x = 10 + column * (5 * (cardW + 2) + 6) + i * (cardW + 2);
            // Rows are about 94.3 units apart. Grade 22 is in row 10, so its cards start near 955
            // and end near 1039, within the canvas height of 1066. Across, the last card of the
            // right column starts at 10 + 316 + 248 = 574 and ends at 634 of 640.
            float y = 12 + row * (cardH + 10);
            auto* rect = card->AddComponent<engine::RectTransform>();
            rect->SetAnchors({0, 1}, {0, 1});
            rect->pivot({0, 1});
            rect->anchoredPosition({x, -y});
            // The size stays in face pixels because the scale set next also shrinks the children;
            // a size of 60 here would be scaled down twice.
            rect->sizeDelta({168, 236});
            card->SetLocalScale({kCardScale, kCardScale, 1});
            auto* view = card->AddComponent<CardFaceView>();
            view->grade = g;
            view->suit = suits[i];
            view->number = numbers[i];
            // Dress reads grade, suit and number, so they must be set before it, and AddPiece
            // needs the sprites it makes.
            view->Dress();
            engine::Color ink =
                view->red() ? engine::Color{0.8f, 0.1f, 0.12f, 1} : engine::Color{0.08f, 0.08f, 0.1f, 1};
            AddPiece(card, view->background, {1, 1, 1, 1});
            AddPiece(card, view->numberGlyph, ink);
            AddPiece(card, view->smallSuit, {1, 1, 1, 1});
            AddPiece(card, view->mainSuit, {1, 1, 1, 1});
        }
    }
    return root;
}

void CardFaceSheetScene::Register() {
    engine::Scenes::Register(kSceneName, [] { Build(); });
}
