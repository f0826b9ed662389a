// Which run of the native tests this program is. The plain run (native_tests) and the run over the
// JNI bridge (native_jni_tests) link the same test objects; each compiles this file, the JNI run
// with the class path of the Java stand-ins and the probe.
namespace nativetest {

// Declared in NativeTestSupport.h.
const char* JniClassPath() {
#ifdef SOLITAIRE_JNI_TESTS
    return SOLITAIRE_JNI_TESTS;
#else
    return nullptr;
#endif
}

} // namespace nativetest

#ifdef SOLITAIRE_JNI_TESTS
// The virtual machine guards its threads' local storage, which LeakSanitizer would read, so it is
// not read here; the memory of the virtual machine and the per-thread state of the system's
// libraries (then seen as unreferenced) are not the game's to free.
extern "C" const char* __lsan_default_options() {
    return "use_tls=0";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libglib-2.0.so\nleak:libcrypto.so\nleak:add_to_global_resize\n";
}
#endif
