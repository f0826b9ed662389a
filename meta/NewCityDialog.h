#pragma once
// The new-city notice: the city's preview picture and name, or "ToBeContinue" past the last city.
// Continue calls the close callback once and closes the dialog.
#include "app/QoDialog.h"
#include "meta/CityInfo.h"

#include <functional>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class NewCityDialog : public QoDialog {
public:
    using CloseCallback = std::function<void()>;

    engine::Handle<engine::Text> m_textCityName;
    engine::Handle<engine::Image> m_imageCityPreview;
    engine::Handle<engine::Text> m_textTitle1;
    engine::Handle<engine::Text> m_textTitle2;
    engine::Handle<engine::Button> m_buttonContinue;
    Jv::CityInfo m_cityInfo;
    CloseCallback m_closeCallback;

    // Opens dialog 52 with the city and the callback; false when it could not be opened.
    static bool Show(const Jv::CityInfo& cityInfo, CloseCallback closeCallback);

    void OnOpened() override;
    void OnClickContinue();
};
