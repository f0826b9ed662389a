#pragma once
// Registers the templates of the screens of a deal with the panel manager: the hint bar, the
// best-score and result dialogs, the rule dialogs, the pause screen, the back menu, and the win
// animations.
void RegisterGameTemplates();

void RegisterGameHintPanelTemplate();
void RegisterBestScoreDialogTemplate();
void RegisterResultDialogTemplate();
void RegisterRuleDialogTemplates();
void RegisterPausePanelTemplate();
void RegisterBackDialogTemplate();
