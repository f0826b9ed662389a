#pragma once
// Shows a picture from a web address in a raw-image element, through the web cache: the first
// display downloads it and keeps the file, later displays read the file. Every load ends with
// eventLoad (the component, the address, the error text or none).
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// A decoded picture: its encoded bytes and size.
struct WebTexture {
    std::shared_ptr<const std::string> bytes;
    int width = 0;
    int height = 0;
    std::string format; // "png" or "jpeg"
};
using WebTexturePtr = std::shared_ptr<const WebTexture>;

class UIWebImage : public engine::Component {
public:
    using OnLoadFinish = engine::Event<UIWebImage*, const std::string&, const std::optional<std::string>&>;
    // Bytes to a texture; none when they are no readable picture.
    using Decoder = std::function<WebTexturePtr(std::shared_ptr<const std::string> bytes)>;

    // The raw-image element: shows the texture it is given.
    std::function<void(const WebTexturePtr&)> image;
    WebTexturePtr placeHolder; // shown before the first load, when set
    WebTexturePtr errorTex;    // shown when a load fails, when set
    OnLoadFinish eventLoad;

    const std::string& URL() const { return url; }
    // A new address is kept and loaded; the current one again does nothing.
    void URL(const std::string& value);
    // Starts a load when an address and an image element are present.
    void LoadImage();
    // The texture shown last (tests, the debug overlay).
    const WebTexturePtr& shownTexture() const { return m_shown; }

    void OnStart() override;

    // The decoder in use; the default reads PNG and JPEG headers and checks the file is whole.
    static void SetDecoder(Decoder decoder);
    static WebTexturePtr Decode(std::shared_ptr<const std::string> bytes);
    // The "file://" address of a local path, percent-encoded where an address needs it.
    static std::string FileUrl(const std::string& path);

    std::string url;

private:
    engine::Routine Load(std::string address);
    void Show(const WebTexturePtr& texture);
    WebTexturePtr m_shown;
};
