/*
 * Builds a demo screen by hand and registers it as a scene. Ui, Label and MakeButton are thin
 * helpers over UIKit and the engine's components; Build calls them from top to bottom and keeps no
 * state after it returns, apart from the registered coin icon and what the running tween and the
 * click handler hold. It makes the shared sprites first, then the world cards, then the canvas
 * with its top bar, centre panel and bottom bar. The animation comes last because it looks up
 * objects by the names given earlier.
 */
#include "app/Showcase.h"

#include "app/UIKit.h"

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace engine;

namespace Showcase {

namespace {

using UIKit::RoundedRect;

SceneObject* Ui(const std::string& name, SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos,
                Vec2 size) {
    return UIKit::Rect(name, parent, anchorMin, anchorMax, pos, size);
}

// Adds the text component to an object that already has its rectangle, and returns it so that a
// caller can chain a further setting or pass it to another widget.
Text* Label(SceneObject* o, const std::string& text, float size, Color color, TextAnchor align,
            bool bold = false) {
    auto* t = o->AddComponent<Text>();
    t->text(text);
    t->fontSize(size);
    t->color(color);
    t->alignment(align);
    if (bold) t->fontStyle(Text::FontStyle::Bold);
    return t;
}

// Position and size are measured from the parent's centre. The caption is a child stretched over
// the whole button, and it is no raycast target, so a press lands on the image that the button
// uses as its target graphic.
Button* MakeButton(SceneObject* parent, const std::string& name, const std::string& label, Vec2 pos,
                   Vec2 size, const SpritePtr& sprite) {
    SceneObject* o = Ui(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    auto* img = o->AddComponent<Image>();
    img->sprite(sprite);
    img->type(Image::Type::Sliced);
    auto* b = o->AddComponent<Button>();
    b->targetGraphic(img);
    SceneObject* t = Ui("Text", o, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Label(t, label, 30, {1, 1, 1, 1}, TextAnchor::MiddleCenter, true)->raycastTarget(false);
    t->AddComponent<Outline>()->effectColor({0, 0, 0, 0.35f});
    return b;
}

// Parents are created before their children throughout, since each Ui call takes the parent
// object. With differing anchors the size is added to the anchored span: a width of -40 on a fully
// stretched child means 40 narrower than its parent.
void Build() {
    SceneObject* camObj = SceneObject::Create("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor({0.05f, 0.28f, 0.16f, 1});

    // These sprites are shared, so a colour changed here shows in several places: row backs the
    // toggle box, slider track, list rows and name field, while green serves Play, OK and the
    // checkmark.
    SpritePtr panel = RoundedRect("panel", 64, 64, 18, {1, 1, 1, 0.96f}, {0.9f, 0.93f, 0.95f, 0.96f});
    SpritePtr green = RoundedRect("button_green", 64, 64, 20, {0.35f, 0.8f, 0.3f, 1},
                                  {0.12f, 0.55f, 0.15f, 1}, {0.05f, 0.35f, 0.08f, 1}, 3);
    SpritePtr blue = RoundedRect("button_blue", 64, 64, 20, {0.3f, 0.6f, 0.95f, 1}, {0.1f, 0.35f, 0.75f, 1},
                                 {0.05f, 0.2f, 0.5f, 1}, 3);
    SpritePtr row = RoundedRect("row", 32, 32, 8, {0.97f, 0.97f, 1, 1}, {0.9f, 0.92f, 0.97f, 1},
                                {0.75f, 0.8f, 0.9f, 1}, 2);
    SpritePtr card =
        RoundedRect("card", 70, 100, 8, {1, 1, 1, 1}, {0.94f, 0.94f, 0.9f, 1}, {0.6f, 0.6f, 0.6f, 1}, 2);
    SpritePtr back = RoundedRect("card_back", 70, 100, 8, {0.75f, 0.15f, 0.2f, 1}, {0.5f, 0.05f, 0.1f, 1},
                                 {1, 1, 1, 1}, 4);
    SpritePtr coin = UIKit::CoinSprite();
    // The name registered here is the one written between # signs in the texts below, as in
    // #coin#; the two must stay equal for the icon to be found.
    TextIcons::Register("coin", coin);

    // World: three cards lying on the table behind the interface.
    const char* ranks[3] = {"A\xE2\x99\xA0", "K\xE2\x99\xA5", "7\xE2\x99\xA6"};
    Color rankColors[3] = {{0.1f, 0.1f, 0.1f, 1}, {0.8f, 0.1f, 0.1f, 1}, {0.8f, 0.1f, 0.1f, 1}};
    // Indexes 0 to 2 are face cards and 3 is the back, so the rank arrays are read only under i <
    // 3. The x positions run -1.3, -0.45, 0.4, 1.25; the tilts are -4, 0, 4 and, for the back, -8
    // degrees.
    for (int i = 0; i < 4; ++i) {
        SceneObject* c = SceneObject::Create(i < 3 ? std::string("Card") + std::to_string(i) : "CardBack");
        c->SetLocalPosition({-1.3f + i * 0.85f, -1.72f, 0});
        c->SetLocalScale({0.85f, 0.85f, 1});
        c->SetLocalRotation(i == 3 ? -8.f : (i - 1) * 4.f);
        auto* sr = c->AddComponent<SpriteRenderer>();
        sr->sprite(i < 3 ? card : back);
        sr->sortingOrder(i);
        if (i < 3) {
            SceneObject* label = SceneObject::Create("Rank", c);
            label->SetLocalPosition({0, 0.05f, 0});
            auto* tm = label->AddComponent<TextMesh>();
            tm->text(ranks[i]);
            tm->fontSize(36);
            tm->characterSize(0.1f);
            tm->color(rankColors[i]);
            tm->bold(true);
            // The rank takes the sorting order of its own card, so the two stay together among the
            // overlapping cards.
            tm->sortingOrder(i);
        }
    }

    SceneObject* canvas = Canvas::CreateRoot("Canvas", {640, 1066}, 0);

    // Title bar.
    SceneObject* top = Ui("TopBar", canvas, {0, 1}, {1, 1}, {0, -60}, {-30, 100});
    auto* topImg = top->AddComponent<Image>();
    topImg->sprite(panel);
    topImg->type(Image::Type::Sliced);
    // The near-white panel sprite is tinted dark blue here, which spares a separate sprite for the
    // bars.
    topImg->color({0.1f, 0.16f, 0.3f, 0.85f});
    SceneObject* title = Ui("Title", top, {0, 0}, {1, 1}, {0, 0}, {-40, 0});
    Label(title, "Engine showcase", 34, {1, 1, 1, 1}, TextAnchor::MiddleLeft, true);
    title->AddComponent<Outline>()->effectColor({0, 0, 0, 0.5f});
    SceneObject* coins = Ui("Coins", top, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {220, 50});
    // The pivot moves to the right edge, so the counter ends 20 units inside the bar. With a
    // centred pivot, half of its 220 width would lie right of that point and stick out by 90. It
    // is also the fixed point of the pulse below.
    coins->GetComponent<RectTransform>()->pivot({1, 0.5f});
    Label(coins, "<color=#ffd54a><b>1,250</b></color> #coin#", 30, {1, 1, 1, 1}, TextAnchor::MiddleRight);

    // Panel with texts, controls and a list.
    SceneObject* body = Ui("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {590, 560});
    auto* bodyImg = body->AddComponent<Image>();
    bodyImg->sprite(panel);
    bodyImg->type(Image::Type::Sliced);

    SceneObject* suits = Ui("Suits", body, {0, 1}, {1, 1}, {0, -40}, {-40, 60});
    Label(suits,
          "\xE2\x99\xA0 <color=#d42020>\xE2\x99\xA5</color> <color=#d42020>\xE2\x99\xA6</color> \xE2\x99\xA3",
          48, {0.1f, 0.1f, 0.1f, 1}, TextAnchor::MiddleCenter);
    SceneObject* line = Ui("Reward", body, {0, 1}, {1, 1}, {0, -97}, {-40, 44});
    Label(line, "Daily reward: <color=#1e8f2e>+25</color> #coin# and <color=#c0392b>2 hints</color>", 26,
          {0.2f, 0.2f, 0.25f, 1}, TextAnchor::MiddleCenter);

    // In a panel 590 wide the buttons cover -255 to -25 and 25 to 255 from the centre, which
    // leaves a gap of 50 between them and 40 at each side.
    MakeButton(body, "PlayButton", "Play", {-140, 118}, {230, 76}, green);
    MakeButton(body, "ShopButton", "Shop", {140, 118}, {230, 76}, blue);

    // Toggle.
    SceneObject* toggleObj = Ui("SoundToggle", body, {0, 1}, {0, 1}, {45, -262}, {48, 48});
    auto* box = toggleObj->AddComponent<Image>();
    box->sprite(row);
    box->type(Image::Type::Sliced);
    SceneObject* check = Ui("Checkmark", toggleObj, {0, 0}, {1, 1}, {0, 0}, {-14, -14});
    auto* checkImg = check->AddComponent<Image>();
    checkImg->sprite(green);
    checkImg->type(Image::Type::Sliced);
    auto* toggle = toggleObj->AddComponent<Toggle>();
    // The box is the graphic that reacts to the pointer; the checkmark is the one that shows the
    // on state.
    toggle->targetGraphic(box);
    toggle->graphic(checkImg);
    toggle->isOn(true);
    // Anchored to the box's right edge: a centre at 110 with a width of 180 starts the caption 20
    // units right of the box.
    SceneObject* toggleLabel = Ui("Label", toggleObj, {1, 0.5f}, {1, 0.5f}, {110, 0}, {180, 40});
    Label(toggleLabel, "Sound", 26, {0.2f, 0.2f, 0.25f, 1}, TextAnchor::MiddleLeft);

    // Slider.
    SceneObject* sliderObj = Ui("SpeedSlider", body, {1, 1}, {1, 1}, {-150, -262}, {240, 24});
    auto* track = sliderObj->AddComponent<Image>();
    track->sprite(row);
    track->type(Image::Type::Sliced);
    track->color({0.75f, 0.78f, 0.85f, 1});
    SceneObject* fillArea = Ui("Fill Area", sliderObj, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The fill's right anchor and the handle's anchors are fractions of the fill area. They start
    // at 0.6 to agree with the value given to the slider below: 144 of 240 units.
    SceneObject* fill = Ui("Fill", fillArea, {0, 0}, {0.6f, 1}, {0, 0}, {0, 0});
    auto* fillImg = fill->AddComponent<Image>();
    fillImg->sprite(blue);
    fillImg->type(Image::Type::Sliced);
    SceneObject* handle = Ui("Handle", fillArea, {0.6f, 0.5f}, {0.6f, 0.5f}, {0, 0}, {36, 36});
    auto* handleImg = handle->AddComponent<Image>();
    handleImg->sprite(
        RoundedRect("knob", 36, 36, 18, {1, 1, 1, 1}, {0.85f, 0.87f, 0.9f, 1}, {0.4f, 0.45f, 0.55f, 1}, 2));
    auto* slider = sliderObj->AddComponent<Slider>();
    slider->fillRect(fill->GetComponent<RectTransform>());
    slider->handleRect(handle->GetComponent<RectTransform>());
    slider->value(0.6f);

    // A scrolling list.
    SceneObject* list = Ui("List", body, {0, 0}, {1, 0}, {0, 135}, {-40, 230});
    auto* listBg = list->AddComponent<Image>();
    listBg->color({0.85f, 0.88f, 0.93f, 1});
    // Clips the rows to the list's 230 units of height; the content is far taller and would
    // otherwise draw over the rest of the panel.
    list->AddComponent<RectMask2D>();
    auto* scroll = list->AddComponent<ScrollRect>();
    // The height is set by hand: 12 rows of 64 (58 high plus 6 of spacing) and 8 more, 776 in all.
    // It has to follow the row count, row height and spacing used below.
    SceneObject* content = Ui("Content", list, {0, 1}, {1, 1}, {0, 0}, {0, 12 * 64 + 8});
    // A pivot on the top edge hangs the content from the top of the list, so the first rows are
    // the ones seen before scrolling.
    content->GetComponent<RectTransform>()->pivot({0.5f, 1});
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->padding = {8, 8, 8, 8};
    layout->spacing = 6;
    // The layout group sets the row widths, so the 100 passed for each row is only a starting
    // value: 550 of content less 16 of padding gives 534.
    layout->childControlWidth = true;
    layout->childForceExpandWidth = true;
    scroll->content(content->GetComponent<RectTransform>());
    const char* names[] = {"Klondike, draw one", "Klondike, draw three", "Daily challenge", "Card backs",
                           "Backgrounds",        "Statistics",           "Trophies",        "Settings"};
    // Twelve rows draw on eight names, so i % 8 starts over at row 9. Rows 0, 3, 6 and 9 also get
    // a reward, 10 * (i + 1): +10, +40, +70 and +100.
    for (int i = 0; i < 12; ++i) {
        SceneObject* r = Ui("Row" + std::to_string(i), content, {0, 1}, {0, 1}, {0, 0}, {100, 58});
        auto* ri = r->AddComponent<Image>();
        ri->sprite(row);
        ri->type(Image::Type::Sliced);
        SceneObject* t = Ui("Text", r, {0, 0}, {1, 1}, {0, 0}, {-30, 0});
        std::string label = std::to_string(i + 1) + ".  " + names[i % 8];
        if (i % 3 == 0) label += "  <color=#b8860b>+" + std::to_string(10 * (i + 1)) + "</color> #coin#";
        Label(t, label, 24, {0.15f, 0.18f, 0.3f, 1}, TextAnchor::MiddleLeft)->raycastTarget(false);
    }

    // Bottom bar with an input field.
    SceneObject* bottom = Ui("BottomBar", canvas, {0, 0}, {1, 0}, {0, 75}, {-30, 120});
    auto* bottomImg = bottom->AddComponent<Image>();
    bottomImg->sprite(panel);
    bottomImg->type(Image::Type::Sliced);
    bottomImg->color({0.1f, 0.16f, 0.3f, 0.85f});
    SceneObject* field = Ui("NameField", bottom, {0, 0.5f}, {0, 0.5f}, {200, 0}, {360, 60});
    auto* fieldImg = field->AddComponent<Image>();
    fieldImg->sprite(row);
    fieldImg->type(Image::Type::Sliced);
    // The typed text and the placeholder fill the same rectangle; the input field is given both
    // and needs them to exist before it is wired.
    SceneObject* fieldText = Ui("Text", field, {0, 0}, {1, 1}, {0, 0}, {-24, 0});
    auto* ft = Label(fieldText, "", 26, {0.1f, 0.1f, 0.15f, 1}, TextAnchor::MiddleLeft);
    SceneObject* placeholder = Ui("Placeholder", field, {0, 0}, {1, 1}, {0, 0}, {-24, 0});
    auto* ph = Label(placeholder, "Your name...", 26, {0.5f, 0.5f, 0.55f, 1}, TextAnchor::MiddleLeft);
    auto* input = field->AddComponent<InputField>();
    input->textComponent(ft);
    input->placeholder(ph);
    input->characterLimit(16);
    MakeButton(bottom, "OkButton", "OK", {200, 0}, {150, 70}, green);

    // A little life: the coin counter pulses, a click on Play spins the last card.
    Tweens::Scale(*coins, {1.08f, 1.08f, 1}, 0.6).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    // The lookup needs the cards built above. The click handler keeps a handle, not a pointer, and
    // asks it again on each click, so a card destroyed meanwhile is skipped.
    Handle<SceneObject> spin(Runtime::Get().Find("CardBack"));
    // The path is made of the object names given above; renaming Panel or PlayButton means
    // changing it too. A full turn of 360 brings the card back to its tilt.
    canvas->FindByPath("Panel/PlayButton")->GetComponent<Button>()->onClick.Add(nullptr, [spin] {
        if (SceneObject* c = spin.Get()) Tweens::RotateBy(*c, 360, 0.6).SetEase(Ease::OutBack);
    });
}

} // namespace

// Hands over Build as a function; nothing is created at this point.
void Register() {
    Scenes::Register("showcase", Build);
}

} // namespace Showcase
