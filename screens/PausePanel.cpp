#include "screens/PausePanel.h"

#include "app/UIMgr.h"
#include "engine/Time.h"
#include "table/GameMgr.h"

void PausePanel::ForceClose() {
    if (GameMgr* game = GameMgr::Peek()) game->IsPausingByFull(false);
    engine::Time::SetTimeScale(1);
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIPanel(Kestrel::eUIClassName::PausePanel, false, true);
}
