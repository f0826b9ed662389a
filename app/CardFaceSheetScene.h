#pragma once
// A debug scene, "debug_cardfaces": a sheet of card faces of all 22 grades (two grades per row, five
// cards each: A of spades, 7 of hearts, 10 of clubs, Q of diamonds, K of spades) laid out on the
// 640 x 1066 reference canvas, each card built from the art registry's pieces.
#include "app/ArtRef.h"
#include "engine/Object.h"

#include <memory>
#include <string>

// One card of the sheet: the pieces the card shows and where they go, in pixels of the face
// (168 x 236: number at the top left, small suit at the top right, the large suit or the court
// picture in the lower middle). The number is tinted black or red.
class CardFaceView : public engine::Component {
public:
    struct Piece {
        ArtRef art;
        engine::Vec2 position; // top left, in face pixels
        bool tinted = false;
        std::shared_ptr<engine::Sprite> sprite;
    };
    int grade = 1, suit = 1, number = 1;
    Piece background, numberGlyph, smallSuit, mainSuit;
    bool red() const { return suit % 2 == 0; }

    // Fills the pieces from the art registry and makes their sprites.
    void Dress();
};

class CardFaceSheetScene {
public:
    static constexpr const char* kSceneName = "debug_cardfaces";
    static constexpr float kCardScale = 60.f / 168.f; // a face drawn 60 units wide
    static void Register();
    // Builds the sheet under a new top object "CardFaceSheet".
    static engine::SceneObject* Build();
};
