/*
 * Builds one image object for each character that has a picture. SetText is the single place that
 * does this: it drops the old children, decodes the text and places new images. Both setters and
 * OnStart go through it.
 */
#include "framework/ArtText.h"

#include "engine/Runtime.h"
#include "engine/Unicode.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {
void EnsureTemplate() {
    if (engine::Templates::Has(ArtText::kCharTemplate)) return;
    engine::Templates::Register(ArtText::kCharTemplate, [](engine::SceneObject& o) {
        o.AddComponent<engine::RectTransform>();
        o.AddComponent<engine::Image>()->raycastTarget(false);
    });
}
} // namespace

void ArtText::text(const std::string& value) {
    if (value != mText) SetText(value);
}

void ArtText::textColor(engine::Color c) {
    mTextColor = c;
    // Images take their colour only while being built, so a new colour needs a rebuild even for
    // the same text.
    SetText(mText);
}

void ArtText::SetText(const std::string& value) {
    mText = value;
    for (engine::SceneObject* child : Owner().Children())
        engine::SceneObject::Destroy(child);
    EnsureTemplate();
    std::u32string chars = engine::DecodeUtf8(mText);
    // Characters without a picture count too, which keeps their places open in the row.
    const float n = static_cast<float>(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        std::string ch;
        engine::AppendUtf8(ch, chars[i]);
        const ArtCharacter* art = nullptr;
        for (const ArtCharacter& a : artChars)
            if (a.character == ch) {
                art = &a;
                break;
            }
        if (!art) continue; // no picture: an empty place
        engine::SceneObject* o = engine::Templates::Instantiate(kCharTemplate, &Owner());
        if (!o) continue;
        auto* img = o->GetComponent<engine::Image>();
        if (!img) continue;
        img->sprite(art->sprite);
        img->SetNativeSize();
        img->color(mTextColor);
        auto* rt = o->GetComponent<engine::RectTransform>();
        float w = rt ? rt->Size().x : 0;
        // Takes this image's width for the entire row. With w 20, gapX 4 and three characters,
        // total is 68; centred, shift is 34 and the places are -24, 0 and 24.
        float total = (w + gapX) * n - gapX;
        float shift = align == ArtTextAlign::Right ? total : align == ArtTextAlign::Left ? 0 : total / 2;
        float x = (static_cast<float>(i) + 0.5f) * w + gapX * static_cast<float>(i) - shift;
        o->SetLocalPosition({x, 0, 0});
    }
}
