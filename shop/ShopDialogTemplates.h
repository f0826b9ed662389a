#pragma once
// Registers the templates of the tool dialog, the free-coin offer and the result's reward box.
void RegisterShopDialogTemplates();
