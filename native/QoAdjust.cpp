#include "native/QoAdjust.h"

#include "engine/Log.h"

void QoAdjust::EnterGame() {
    engine::Log::Info("attribution", "enter game");
}

void QoAdjust::FinishGame(bool win, bool magicUsed) {
    engine::Log::Info("attribution", win ? (magicUsed ? "win with magic" : "win") : "fail");
}
