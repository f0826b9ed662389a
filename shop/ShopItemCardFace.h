#pragma once
// A card-face grade (grade = index + 1). Grade 1 is every card's own and always reads Normal; a
// higher grade is Selected while it is in use. Grades are owned card by card.
#include "shop/ShopItem.h"

class ShopItemCardFace : public ShopItem {
public:
    static constexpr int kGradeCount = 22;

    ShopItemCardFace() { itemType = ItemType::CardFace; }

    // Index 0: always Normal, never stored. Otherwise the stored value; when none is stored, Selected
    // if a card owns the grade and Locked if none does, stored at once.
    ItemStatus status() override;
    // Ignored for index 0 and for NewAvailable.
    void status(ItemStatus value) override;

    int grade() const { return index + 1; }
    // The cards whose highest owned grade reaches this grade.
    int inventory() const;
};
