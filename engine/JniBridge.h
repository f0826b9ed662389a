#pragma once
// The Java bridge over JNI: static calls on Java classes of a Java virtual machine embedded in the
// process, and the messages Java sends back to a receiver object of the scene.
//
// - A call maps its argument kinds (String, Boolean, Int32, Int64, Float) and result kind (Void,
//   Boolean, Int32, Float, Double, String) to a JNI signature ("(Ljava/lang/String;J)Z"), looks the
//   class and the static method up once and keeps them, and releases every local reference it made.
// - A missing class or method, a wrong signature or a Java exception is a failed result whose
//   error() holds the Java exception as text ("java.lang.IllegalStateException: why"); no Java
//   exception is ever left pending.
// - A thread that is not yet known to the virtual machine is attached (as a daemon) on its first
//   call and detached when it ends.
// - Java sends a message with the native method `send(receiver, method, text)` of the messenger
//   class (kMessengerClass). A message sent on the game thread is posted like a reply of the
//   in-process stand-in (delivered on the next frame); one sent on another thread waits in an
//   inbox that the bridge empties on the game thread at its next frame step, and is delivered on
//   the frame after. A message without receiver or method is dropped with a warning.
//
// A process can hold one virtual machine only, created by the first Start and kept until the
// process ends; every later Start gives the same bridge. Builds without a JDK have no JNI bridge
// (Available() is false and Start fails with a reason).
#include "engine/JavaBridge.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class JniBridge : public JavaBridge {
public:
    // The Java class whose native method `send(String, String, String)` the bridge provides.
    static constexpr const char* kMessengerClass = "solitaire.jni.Messenger";
    // At most this many messages wait in the inbox; more are dropped with a warning.
    static constexpr size_t kInboxLimit = 10000;

    struct Options {
        // Folders or jars, separated by ':'. Empty: $SOLITAIRE_JAVA_CLASSPATH, else the
        // "<program folder>/java/sdk" folder of the built stand-ins.
        std::string classPath;
        // Further options of the virtual machine ("-Xmx64m").
        std::vector<std::string> jvmOptions;
    };

    // Whether this build has the JNI bridge at all.
    static bool Available();
    // The bridge over the process's virtual machine, started on the first call; null, with the
    // reason in `error`, when it cannot start (no JDK in the build, no libjvm, no messenger class).
    static std::shared_ptr<JniBridge> Start(const Options& options, std::string* error = nullptr);
    static std::shared_ptr<JniBridge> Start() { return Start(Options{}); }
    // The started bridge, or null.
    static std::shared_ptr<JniBridge> Running();

    JavaResult CallStatic(const std::string& javaClass, const std::string& method, const JavaArgs& args,
                          JavaType result) override;

    // "(Ljava/lang/String;ZIJF)V": the JNI signature of argument and result kinds.
    static std::string JniSignature(const JavaArgs& args, JavaType result);
    static std::string JniSignature(const std::vector<JavaType>& args, JavaType result);

    // Static calls made so far (diagnostics, tests).
    size_t CallCount() const { return m_calls.load(); }
    // Messages from other threads waiting for the game thread.
    size_t InboxSize() const;
    // Forgets the waiting messages (the inbox and the posted ones).
    void DropMessages();

    // UTF-8 <-> UTF-16, as strings cross: each invalid byte and each unpaired surrogate becomes U+FFFD.
    static std::u16string ToUtf16(const std::string& utf8);
    static std::string ToUtf8(const std::u16string& utf16);

    JniBridge(const JniBridge&) = delete;
    JniBridge& operator=(const JniBridge&) = delete;
    ~JniBridge() override;

    struct Jvm; // the virtual machine and its caches (JniBridge.cpp)
    explicit JniBridge(std::unique_ptr<Jvm> jvm);

protected:
    void OnFrame() override;

private:
    std::unique_ptr<Jvm> m_jvm;
    std::atomic<size_t> m_calls{0};
};

} // namespace engine
