#pragma once
// A one-poster promotion of another of the maker's games: the main button leads to it, the close
// button dismisses it. Nothing in the game opens it at present.
#include "app/QoDialog.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

#include <functional>
#include <optional>
#include <string>

class CrossPromotionDialog : public QoDialog {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kPosterSprite = "cb_heronvale_en";

    engine::Handle<engine::Image> m_posterImage;
    engine::Handle<engine::Button> m_mainButton;
    engine::Handle<engine::Button> m_closeButton;
    Callback m_clickCallback;
    Callback m_closeCallback;

    // Opens the dialog and keeps both callbacks.
    static void Show(Callback clickCallback, Callback closeCallback);
    // The file of the poster in a language, "cb_heronvale_<code>.jpg"; none for a code that may
    // not form a file name.
    static std::optional<std::string> LocalisedPosterName(const std::string& languageCode);

    void OnCreated() override;
    void OnOpened() override;

    void OnClickMain();
    void OnClickClose();
    // The poster in the current language from the data folder (nothing starts it).
    engine::Routine LoadLocalisedPoster();

private:
    void ShowBundlePoster();
};
