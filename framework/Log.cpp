/*
 * Expands numbered placeholders in one pass from left to right. Arguments are appended to the
 * output and not scanned again, so braces inside them come out unchanged.
 */
#include "framework/Log.h"

namespace Kestrel {

std::string FormatArgs(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and not as
        // an argument.
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
        } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out.push_back('}');
            ++i;
        } else if (c == '{') {
            size_t close = format.find('}', i);
            // With no closing brace left, the rest of the text is copied as it stands and the scan
            // ends.
            if (close == std::string_view::npos) {
                out.append(format.substr(i));
                break;
            }
            auto inside = format.substr(i + 1, close - i - 1);
            size_t index = 0;
            // Empty braces or a non-digit, as in "{name}" or "{0:F2}", make the placeholder
            // invalid, and it is copied with its braces.
            bool ok = !inside.empty();
            for (char d : inside) {
                if (d < '0' || d > '9') {
                    ok = false;
                    break;
                }
                index = index * 10 + static_cast<size_t>(d - '0');
            }
            if (ok && index < args.size()) {
                out.append(args[index]);
            } else {
                out.append(format.substr(i, close - i + 1));
            }
            // Stops on the closing brace; the loop's own increment then steps past it.
            i = close;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace Kestrel
