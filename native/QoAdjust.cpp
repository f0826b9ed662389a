#include "native/QoAdjust.h"

#include "engine/Log.h"

void QoAdjust::EnterGame() {}

void QoAdjust::FinishGame(bool win, bool magicUsed) {
    (void)win;
    (void)magicUsed;
}
