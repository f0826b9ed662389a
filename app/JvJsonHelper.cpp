#include "app/JvJsonHelper.h"

#include "engine/Json.h"
#include "engine/Log.h"

namespace Jv {

std::optional<JsonData> JsonHelper::ToObject(std::string_view text) {
    if (!RoughValidation(text)) return std::nullopt;
    auto value = ::JsonHelper::ToObject(text);
    if (!value) {
        // The framework reader refuses quietly; say what the parser saw and where it was asked.
        std::string message;
        if (auto reparsed = engine::Json::ParseOrdered(text, &message))
            message = "JSON rejected (" + std::string(reparsed->type_name()) + ")";
        engine::Log::Error("content", message);
        engine::Log::Error("content",
                           "  at Jv::JsonHelper::ToObject (" + std::to_string(text.size()) + " characters)");
    }
    return value;
}

} // namespace Jv
