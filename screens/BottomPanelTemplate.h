#pragma once
// Registers the bottom bar's template with the panel manager.
void RegisterBottomPanelTemplate();
