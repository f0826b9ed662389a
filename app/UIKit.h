#pragma once
// Building blocks of the interface templates: rectangles, labels, buttons, full-screen masks and
// the art the templates name. The pictures (icons, marks, the close button, the logo) come from the
// art registry once it is connected; the chrome (panels, plain buttons, bars) and every picture the
// registry lacks is a rounded panel drawn here in the colours of its name, so screens look tidy
// without any files.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Canvas;
class Image;
class Text;
} // namespace engine

namespace UIKit {

// Art by name: "panel", "panel_dark", "button_green", "button_blue", "button_red", "button_grey",
// "button_close", "bar", "round", "suit_spade", "suit_heart", "suit_club", "suit_diamond", "logo",
// and the pictures of the art registry ("icon_coin", "icon_video", "icon_check", "icon_point"...).
// The art source is asked first; an unknown name gives a plain white panel. Sprites are made once
// and kept.
engine::SpritePtr Art(const std::string& name);

// Where named pictures come from (the art registry, set at start-up): a sprite, or none to use the
// art drawn here. Setting it forgets the sprites made so far.
using ArtSource = std::function<engine::SpritePtr(const std::string& name)>;
void SetArtSource(ArtSource source);
// Whether the art of that name is a picture (kept in its shape) rather than stretchable chrome.
bool IsPicture(const std::string& name);

// A rounded rectangle with a soft edge, a vertical gradient and an optional border; 9-sliced.
engine::SpritePtr RoundedRect(const std::string& name, int w, int h, float radius, engine::Color top,
                              engine::Color bottom, engine::Color border = {0, 0, 0, 0},
                              float borderWidth = 0);

// A gold coin ("icon_coin"), also the inline icon "#coin#" of every text.
engine::SpritePtr CoinSprite();
// Registers the inline text icons ("#coin#").
void RegisterTextIcons();

// The game's mark: the art registry's "logo_game" picture, else a playing card with a spade drawn
// here.
std::shared_ptr<engine::Texture> LogoTexture();
// A vertical gradient filling a texture (the built-in table background while there is no art).
std::shared_ptr<engine::Texture> TableTexture();

// A rectangle under parent with the given anchors (min = max unless stretched), position and size.
engine::SceneObject* Rect(const std::string& name, engine::SceneObject* parent, engine::Vec2 anchorMin,
                          engine::Vec2 anchorMax, engine::Vec2 position, engine::Vec2 size);
// A rectangle centred in its parent.
engine::SceneObject* Centered(const std::string& name, engine::SceneObject* parent, engine::Vec2 position,
                              engine::Vec2 size);
// A rectangle stretched over its whole parent.
engine::SceneObject* Stretched(const std::string& name, engine::SceneObject* parent);
// Gives a template's root object a rectangle stretched over its parent.
void StretchRoot(engine::SceneObject& root);

engine::Image* AddImage(engine::SceneObject* o, const std::string& art, engine::Color color = {1, 1, 1, 1});
// A text of that size, drawn smaller (to 60 %) where its content does not fit its box.
engine::Text* AddText(engine::SceneObject* o, const std::string& text, float size, engine::Color color,
                      engine::TextAnchor align = engine::TextAnchor::MiddleCenter, bool bold = false);
// A button with art and a centred label on a child named "Text".
engine::Button* AddButton(engine::SceneObject* parent, const std::string& name, const std::string& label,
                          engine::Vec2 position, engine::Vec2 size, const std::string& art = "button_green");
// The round close button every dialog uses: the close art with its "X", named name. The
// canvas is never narrower than kCanvasMinWidth nor lower than kCanvasMinHeight, so a button kept
// within CloseButtonMaxX(size) and CloseButtonMaxY(size) of the centre is whole on every screen.
engine::Button* AddCloseButton(engine::SceneObject* parent, const std::string& name, engine::Vec2 position,
                               float size = 64);
constexpr float kCanvasMinWidth = 640;
constexpr float kCanvasMinHeight = 1066;
constexpr float CloseButtonMaxX(float size) {
    return kCanvasMinWidth / 2 - size / 2 - 6;
}
constexpr float CloseButtonMaxY(float size) {
    return kCanvasMinHeight / 2 - size / 2 - 6;
}
// The label of a button made by AddButton.
engine::Text* ButtonLabel(engine::Button* button);
// A value with what it is: the translated caption right-aligned in the left part of the row and
// the value left-aligned after it ("Level  12"). Returns the value's text.
engine::Text* AddLabelledValue(engine::SceneObject* parent, const std::string& name,
                               const std::string& captionTerm, engine::Vec2 position, float width, float size,
                               engine::Color color);
// A full-screen image (raycast target) of the given colour.
engine::Image* AddMask(engine::SceneObject* parent, const std::string& name, engine::Color color);
// The frame of a popup dialog on a template root: the root stretched over the screen in
// "PopupLayer", a dimming mask, a white panel of the given size with a title bar showing the
// translated title, and a round close button named "ButtonClose" when wanted, at the panel's top
// right corner and on the screen. Returns the panel.
engine::SceneObject* DialogFrame(engine::SceneObject& root, const std::string& titleTerm, engine::Vec2 size,
                                 engine::Text** title = nullptr, engine::Button** close = nullptr);
// The translation of a term (the term itself when there is none).
std::string Tr(const std::string& term);
// A one-line label wider than width is drawn smaller, down to minScale of its size, so that a long
// translation stays inside its button.
void FitWidth(engine::Text* text, float width, float minScale = 0.6f);

// The image at its sprite's size, made smaller (keeping its shape) when that is larger than box:
// a picture shown whole on the tile that holds it.
void SetNativeSizeWithin(engine::Image* image, engine::Vec2 box);

// A canvas that draws its tree in a sorting layer of its own.
engine::Canvas* AddSortingCanvas(engine::SceneObject* o, const std::string& layer, int order);

// The sorting layers of the interface, in drawing order after the world's.
constexpr const char* kPopupLayer = "PopupLayer";
constexpr const char* kSystemLayer = "SystemLayer";
void DefineSortingLayers();

// Colours of the house style.
constexpr engine::Color kInk{0.16f, 0.18f, 0.24f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kTableGreen{0.05f, 0.33f, 0.19f, 1};

} // namespace UIKit
