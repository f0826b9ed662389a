#pragma once
// The geometry of the table as pure functions: the scale and position of the table object for a
// screen size, the top row for either hand, the column anchors and the offsets inside a column.
// Positions of cards are local to the card container (the table object's child at the origin).
#include "engine/Math.h"

class TableGeometry {
public:
    static constexpr int TABLE_COLS = 7;
    static constexpr int TOTAL_SUITS = 4;
    static constexpr float BACK_OFFSET_Y = 0.08f;
    static constexpr float FRONT_OFFSET_Y_L = 0.3f;
    static constexpr float FRONT_OFFSET_Y_M = 0.27f;
    static constexpr float CARD_HALF_SIZE = 0.68f;
    static constexpr float MIN_X = -1.8f;
    static constexpr float MAX_X = 1.8f;
    // Aspect (height / width) from which the canvas is 640 units wide.
    static constexpr float kTallAspect = 1066.f / 640.f;
    static constexpr float kWideScale = 0.9005628f;
    static constexpr float kTopBand = 102.7f;
    // The view is 6.4 world units high.
    static constexpr float kViewHeight = 6.4f;

    // The layout of the scene around the card objects (the editor's placement): a card object's
    // scale in the container, the top row's y and the column anchors' y.
    static constexpr float kCardScale = 0.66f;
    static constexpr float kTopRowY = 1.85f;
    static constexpr float kColumnY = 0.80f;
    // A card object's box: 0.88 x 1.3 centred at (0, 0.03); a covered card reacts only on the
    // strip 0.88 x 0.41 centred at (0, 0.48).
    static constexpr engine::Vec2 kCardBoxSize{0.88f, 1.3f};
    static constexpr engine::Vec2 kCardBoxOffset{0.f, 0.03f};
    static constexpr engine::Vec2 kStripBoxSize{0.88f, 0.41f};
    static constexpr engine::Vec2 kStripBoxOffset{0.f, 0.48f};
    // A card is this big in its own units (the drawn body).
    static constexpr engine::Vec2 kCardSize{0.88f, 1.36f};

    struct Fit {
        float canvasWidth = 640;  // W, canvas units
        float scale = 1;          // s, the table object's local scale in x and y
        float topBand = kTopBand; // T, canvas units
        engine::Vec3 position;    // the table object's local position
    };
    // aspect = height / width; from 1.665625 on W = 640 and s = 1.5 * width / height, else
    // W = 1066 / aspect and s = 0.9005628. With a cut-out the top band grows by the safe area's
    // top inset (canvas units).
    static Fit FitScreen(float width, float height, bool cutout = false, float topInset = 0);

    struct TopRow {
        float stockX = 0;
        float foundationX[TOTAL_SUITS] = {};
        float wasteX[3] = {};
    };
    // Left-handed: stock at -1.8, waste slots from -1.18 by 0.28, foundations from 0 by 0.6;
    // right-handed the mirror image.
    static TopRow TopRowFor(bool leftHand);

    static float ColumnX(int column) { return MIN_X + column * 0.6f; }
    static engine::Vec3 ColumnAnchor(int column) { return {ColumnX(column), kColumnY, 0}; }
    static float FrontOffsetY(bool largePrint) { return largePrint ? FRONT_OFFSET_Y_L : FRONT_OFFSET_Y_M; }
};
