#pragma once
// Sits on the close button of a panel: the button meant for the other platform's look hides
// itself.
#include "engine/Object.h"

class PanelBackButton : public engine::Component {
public:
    bool isIOSCloseButton = false;
    void OnStart() override { Owner().SetActive(!isIOSCloseButton); }
};
