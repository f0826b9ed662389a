#pragma once
// Registers the templates of the tool dialog, the free-coin offer and the result's reward box.
void RegisterShopDialogTemplates();
// Registers the coin shop and the sale-bundle dialog (PurchaseDialogTemplates.cpp).
void RegisterPurchaseDialogTemplates();
// The template name of the no-ads icon of the remove-ads buttons.
const char* NoAdIconTemplate();
// Registers the shop, its card-face page and new-card dialog, the bag and the item cells
// (ShopTemplates.cpp).
void RegisterShopTemplates();
