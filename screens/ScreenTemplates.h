#pragma once
// Registers the templates of the main screens reached from the bars: the settings panel, the
// in-game settings and the draw-mode confirmation.
void RegisterScreenTemplates();

void RegisterSettingPanelTemplate();
void RegisterInGameSettingDialogTemplate();
void RegisterCommitOptionDialogTemplate();
