#include "native/MvCloud_V2.h"

#include "native/JavaClasses.h"
#include "native/NativeCall.h"

void MvCloud_V2::Start(const std::string& appId) {
    NativeCall::Void(JavaClasses::kMorvelCloud, "start", {NativeCall::Str(appId)});
}
