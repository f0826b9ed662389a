#pragma once
// The templates of the ad screens, registered with the interface manager.
void RegisterAdTemplates();
void RegisterADBreakPanelTemplate();
void RegisterAdBreakDialogTemplate();
void RegisterLuckySpinTemplates();
void RegisterAdFeatureTemplates();
