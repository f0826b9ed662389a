/*
 * Holds the one shared set of picture lookups; Reset empties it.
 */
#include "shop/ShopItemArt.h"

namespace {
ShopItemArt s_art;
}

ShopItemArt& ShopItemArt::Get() {
    return s_art;
}
void ShopItemArt::Reset() {
    s_art = ShopItemArt{};
}
