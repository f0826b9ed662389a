/*
 * Walks or builds slash-separated object paths, and shortens a type's runtime name for use in
 * object names.
 */
#include "framework/Singleton.h"

#include <cstdlib>
#include <cxxabi.h>

namespace Kestrel {

engine::SceneObject* ObjectPathHelper::FindObject(engine::SceneObject*, std::string_view path, bool build,
                                                  bool dontDestroy) {
    if (path.empty()) return nullptr;
    engine::SceneObject* current = nullptr;
    bool first = true;
    while (true) {
        // For "[Tools]/Timer" the first pass asks the runtime for "[Tools]" and the second asks
        // that object for its child "Timer". The pass that finds no further slash is the last.
        auto slash = path.find('/');
        std::string segment(path.substr(0, slash));
        engine::SceneObject* found =
            first ? engine::Runtime::Get().Find(segment) : current->FindChild(segment);
        if (!found && build) {
            found = engine::SceneObject::Create(segment, current);
            if (first && dontDestroy) found->KeepAcrossLoads();
        }
        if (!found) return nullptr;
        current = found;
        first = false;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current;
}

std::string MonoSingleton::SimpleTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    // The demangler allocates its buffer with malloc, so it is released with free, which also
    // accepts the null of a failed call.
    std::free(demangled);
    // "Kestrel::Timer" becomes "Timer".
    auto pos = name.rfind("::");
    return pos == std::string::npos ? name : name.substr(pos + 2);
}

} // namespace Kestrel
