/*
 * Computes where the table object and its top row go, from its arguments and constants alone.
 */
#include "table/TableGeometry.h"

TableGeometry::Fit TableGeometry::FitScreen(float width, float height, bool cutout, float topInset) {
    Fit fit;
    // A size of zero would divide by zero below, so the Fit defaults are returned.
    if (width <= 0 || height <= 0) return fit;
    float aspect = height / width;
    if (aspect >= kTallAspect) {
        fit.canvasWidth = 640;
        fit.scale = 1.5f * width / height;
    } else {
        fit.canvasWidth = 1066.f / aspect;
        fit.scale = kWideScale;
    }
    fit.topBand = kTopBand + (cutout ? topInset : 0);
    // The band in canvas units -> pixels -> world units of the 6.4-unit view.
    float bandWorld = fit.topBand / (fit.canvasWidth / width) / (height / kViewHeight);
    // Measured down from the view's upper edge at 3.2.
    fit.position = {0, kViewHeight / 2 - bandWorld - 2.382f * fit.scale, 0};
    return fit;
}

TableGeometry::TopRow TableGeometry::TopRowFor(bool leftHand) {
    TopRow row;
    row.stockX = leftHand ? MIN_X : MAX_X;
    for (int i = 0; i < TOTAL_SUITS; ++i)
        row.foundationX[i] = leftHand ? i * 0.6f : MIN_X + i * 0.6f;
    // Slot 0 is the leftmost for either hand: slot 2 lies at -0.62 or 1.18.
    for (int i = 0; i < 3; ++i)
        row.wasteX[i] = leftHand ? -1.18f + i * 0.28f : 0.62f + i * 0.28f;
    return row;
}
