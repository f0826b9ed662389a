#pragma once
// Registers the top bar's template with the panel manager.
void RegisterTopPanelTemplate();
