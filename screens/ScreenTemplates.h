#pragma once
// Registers the templates of the main screens reached from the bars: the settings panel, the
// in-game settings, the draw-mode confirmation, the name and rate dialogs and the language dialog.
void RegisterScreenTemplates();

void RegisterSettingPanelTemplate();
void RegisterInGameSettingDialogTemplate();
void RegisterCommitOptionDialogTemplate();
void RegisterNameDialogTemplate();
void RegisterRateDialogTemplate();
void RegisterGuideDialogTemplate();
void RegisterFBMessengerInviteDialogTemplate();
void RegisterMoreGameTemplates();
void RegisterCrossPromotionDialogTemplate();
void RegisterLanguagesDialogTemplate();
