#include "native/MvFacebook.h"

#include "native/JavaClasses.h"
#include "native/NativeCall.h"

void MvFacebook::Logout() {
    NativeCall::Void(JavaClasses::kNimboFB, "logout");
}
