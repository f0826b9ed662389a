#include "native/XkJni.h"

std::optional<std::string> XkJni::GetDeviceId() { return std::nullopt; }
