#include "framework/UIWebImage.h"

#include "engine/Http.h"
#include "engine/Log.h"
#include "framework/WebCache.h"

#include <cctype>

namespace {

UIWebImage::Decoder& CurrentDecoder() {
    static UIWebImage::Decoder decoder;
    return decoder;
}

uint32_t Be32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at]) << 24 | static_cast<uint8_t>(b[at + 1]) << 16 |
                                 static_cast<uint8_t>(b[at + 2]) << 8 | static_cast<uint8_t>(b[at + 3]));
}

// A PNG: signature, an IHDR with a size, and chunks that run whole up to IEND.
WebTexturePtr ReadPng(const std::shared_ptr<const std::string>& bytes) {
    const std::string& b = *bytes;
    if (b.size() < 33 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0)
        return nullptr;
    size_t at = 8;
    bool end = false;
    while (at + 12 <= b.size()) {
        uint32_t length = Be32(b, at);
        if (length > b.size() - at - 12) return nullptr;
        if (b.compare(at + 4, 4, "IEND") == 0) {
            end = true;
            break;
        }
        at += 12 + length;
    }
    uint32_t w = Be32(b, 16), h = Be32(b, 20);
    if (!end || w == 0 || h == 0 || w > 16384 || h > 16384) return nullptr;
    return std::make_shared<WebTexture>(WebTexture{bytes, static_cast<int>(w), static_cast<int>(h), "png"});
}

// A JPEG: start and end markers and a frame header with a size.
WebTexturePtr ReadJpeg(const std::shared_ptr<const std::string>& bytes) {
    const std::string& b = *bytes;
    auto u8 = [&](size_t i) { return static_cast<uint8_t>(b[i]); };
    if (b.size() < 4 || u8(0) != 0xFF || u8(1) != 0xD8 || u8(b.size() - 2) != 0xFF ||
        u8(b.size() - 1) != 0xD9)
        return nullptr;
    size_t at = 2;
    while (at + 9 < b.size()) {
        if (u8(at) != 0xFF) return nullptr;
        uint8_t marker = u8(at + 1);
        size_t length = static_cast<size_t>(u8(at + 2)) << 8 | u8(at + 3);
        if ((marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)) {
            int h = u8(at + 5) << 8 | u8(at + 6), w = u8(at + 7) << 8 | u8(at + 8);
            if (w == 0 || h == 0) return nullptr;
            return std::make_shared<WebTexture>(WebTexture{bytes, w, h, "jpeg"});
        }
        if (length < 2) return nullptr;
        at += 2 + length;
    }
    return nullptr;
}

bool HasExtension(const std::string& address) {
    // A '.' after the first character.
    return address.size() > 1 && address.find('.', 1) != std::string::npos;
}

std::string EncodeFileUrl(const std::string& path) {
    // Percent-encodes what a file address cannot hold as is.
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

} // namespace

std::string UIWebImage::FileUrl(const std::string& path) {
    return EncodeFileUrl(path);
}

void UIWebImage::SetDecoder(Decoder decoder) {
    CurrentDecoder() = std::move(decoder);
}

WebTexturePtr UIWebImage::Decode(std::shared_ptr<const std::string> bytes) {
    if (!bytes || bytes->empty()) return nullptr;
    if (auto& custom = CurrentDecoder()) return custom(std::move(bytes));
    if (auto png = ReadPng(bytes)) return png;
    return ReadJpeg(bytes);
}

void UIWebImage::URL(const std::string& value) {
    if (value == url) return;
    url = value;
    LoadImage();
}

void UIWebImage::OnStart() {
    if (placeHolder) Show(placeHolder);
    LoadImage();
}

void UIWebImage::LoadImage() {
    if (url.empty() || !image) return;
    StartRoutine(Load(url));
}

void UIWebImage::Show(const WebTexturePtr& texture) {
    m_shown = texture;
    if (image) image(texture);
}

engine::Routine UIWebImage::Load(std::string address) {
    WebCache* cache = WebCache::ShareInstance();
    bool fromCache = cache->IsCached(address);
    auto request = engine::HttpRequest::Get(fromCache ? EncodeFileUrl(cache->GetFilePath(address)) : address);
    request->Send();
    co_await engine::WaitDone(request);

    std::optional<std::string> error;
    WebTexturePtr texture;
    std::shared_ptr<const std::string> bytes;
    if (request->Succeeded()) {
        bytes = std::make_shared<const std::string>(request->TakeBody());
        texture = Decode(bytes);
        if (!texture) error = "the picture cannot be read";
    } else {
        error = request->Error().empty() ? "load failed" : request->Error();
    }

    if (texture) {
        if (url == address) Show(texture);
        // A download is kept as it came (a PNG or a JPEG), under its address; an address without
        // an extension is shown but not kept.
        if (!fromCache && HasExtension(address)) cache->CacheBytes(address, *bytes);
    } else {
        // A cached file that cannot be read is dropped, so the next load goes to the network.
        if (fromCache) cache->RemoveCached(address);
        if (errorTex && url == address) Show(errorTex);
        engine::Log::Warning("webimage", address + ": " + *error);
    }
    eventLoad.Invoke(this, address, error);
}
