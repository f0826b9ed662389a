#include "framework/UIUnderLine.h"

#include "engine/ui/RectTransform.h"

#include <cmath>

void UIUnderLine::CreateLink(engine::Text* text) {
    if (!text) return;
    // a copy of the text's look on a child that covers the text; it carries no underline of its own
    engine::SceneObject* o = engine::SceneObject::Create("Underline", &text->Owner());
    auto* rt = o->AddComponent<engine::RectTransform>();
    o->SetLocalScale({1, 1, 1});
    rt->SetAnchors({0, 0}, {1, 1});
    rt->offsetMin({0, 0});
    rt->offsetMax({0, 0});
    rt->anchoredPosition({0, 0});
    auto* line = o->AddComponent<engine::Text>();
    line->fontSize(text->fontSize());
    line->fontStyle(text->fontStyle());
    line->color(text->color());
    line->supportRichText(text->supportRichText());
    line->lineSpacing(text->lineSpacing());
    line->horizontalOverflow(text->horizontalOverflow());
    line->raycastTarget(false);
    line->alignment(Alignment);
    line->text("_");
    float one = line->preferredWidth();
    if (one <= 0) return;
    // nearest whole number, halves to the even one
    int n = static_cast<int>(std::nearbyint(text->preferredWidth() / one));
    if (n > 1) line->text(std::string(static_cast<size_t>(n), '_'));
}
