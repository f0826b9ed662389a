#pragma once
// Layout groups: a vertical stack of the active children (and its horizontal twin), with padding,
// spacing, alignment and optional control of the children's sizes.
#include "engine/Object.h"
#include "engine/TextLayout.h"

namespace engine {

// Overrides the size a layout group gives its object.
class LayoutElement : public Component {
public:
    float preferredWidth = -1;
    float preferredHeight = -1;
    bool ignoreLayout = false;
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class HorizontalOrVerticalLayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    // Places the children now.
    virtual void SetLayout() = 0;

protected:
    void Arrange(bool vertical);
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void SetLayout() override { Arrange(true); }
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void SetLayout() override { Arrange(false); }
};

} // namespace engine
