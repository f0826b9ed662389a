/*
 * Loads a Java virtual machine into the process, calls static Java methods through JNI and carries
 * messages from Java back to the game thread. Start finds or creates the machine, binds the native
 * send and publishes one shared bridge along with the id of its thread. CallStatic derives a
 * signature from the argument kinds, takes class and method from the caches in Jvm and turns the
 * outcome into a JavaResult. In the other direction NativeSend hands its strings to Receive, which
 * posts them at once on the game thread or leaves them in the inbox for OnFrame.
 */
#include "engine/JniBridge.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Unicode.h"

#include <cstdlib>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#if SOLITAIRE_JNI
#include <dlfcn.h>
#include <jni.h>
#endif

namespace engine {

namespace {
constexpr const char* kChannel = "java";

// A message held as plain strings, so no Java reference has to outlive the send call. A null text
// from Java has already become an empty string here.
struct InboxMessage {
    std::string receiver;
    std::string method;
    std::string text;
};

// Filled by Java threads, emptied on the game thread. The state shared with Java threads is never
// destroyed: a daemon thread of the virtual machine may still send while the process exits.
struct Inbox {
    // Guards the three fields below; hold it for each read and write of them.
    std::mutex mutex;
    std::deque<InboxMessage> messages;
    std::vector<std::string> warnings;
    // Messages refused because the inbox was full, counted since the last frame step.
    size_t dropped = 0;
};
Inbox& TheInbox() {
    static auto* inbox = new Inbox;
    return *inbox;
}

// Guards TheBridge, and is held for the whole of Start, so two threads cannot both create a
// machine.
std::mutex& StartMutex() {
    static auto* m = new std::mutex;
    return *m;
}
// Empty until Start succeeds. Read and write it under StartMutex only.
std::shared_ptr<JniBridge>& TheBridge() {
    static auto* bridge = new std::shared_ptr<JniBridge>;
    return *bridge;
}
// The thread that started the bridge: the game thread.
std::thread::id& GameThread() {
    // A default id equals no running thread, so before Start no caller passes for the game thread.
    static std::thread::id id;
    return id;
}

char JniLetter(JavaType type) {
    switch (type) {
    case JavaType::Void:
        return 'V';
    case JavaType::Boolean:
        return 'Z';
    case JavaType::Int32:
        return 'I';
    case JavaType::Int64:
        return 'J';
    case JavaType::Float:
        return 'F';
    case JavaType::Double:
        return 'D';
    case JavaType::String:
        // Only marks an object type. A signature needs the full class name, which AppendJni writes
        // without coming here.
        return 'L';
    }
    return 'V';
}

void AppendJni(std::string& out, JavaType type) {
    // Strings must be handled first: every other kind is a single letter, while this one is a
    // class name closed by a semicolon.
    if (type == JavaType::String)
        out += "Ljava/lang/String;";
    else
        out += JniLetter(type);
}

// The message of a malformed message, for the log.
std::string Shown(const std::optional<std::string>& s) {
    // Null and empty text look different in the log: null without quotes, empty text as a pair of
    // quotes. Text of 70 bytes is cut to its first 60 and three dots.
    if (!s) return "null";
    return "\"" + (s->size() > 60 ? s->substr(0, 60) + "..." : *s) + "\"";
}

// Takes a message from Java: posted at once on the game thread, else kept in the inbox. Never
// throws (it runs inside a Java call).
void Receive(std::optional<std::string> receiver, std::optional<std::string> method,
             std::optional<std::string> text) noexcept {
    // The function is noexcept, so an exception that got past this block would end the process.
    try {
        std::string warning;
        // The warning is built before the thread is known, because the game thread logs it
        // directly while other threads must queue it.
        if (!receiver || receiver->empty() || !method || method->empty()) {
            warning = "a message from Java without receiver or method was dropped (receiver " +
                      Shown(receiver) + ", method " + Shown(method) + ")";
        }
        // The pointer is copied under the lock and used after its release, so posting never runs
        // with StartMutex held. A thread that sends while Start is still working waits here until
        // Start is done.
        std::shared_ptr<JniBridge> bridge;
        {
            std::lock_guard<std::mutex> lock(StartMutex());
            bridge = TheBridge();
        }
        // The bridge is tested first for a reason: Start stores the thread id before the bridge
        // under the same mutex, so whoever sees a bridge also sees the right id. With no bridge
        // yet, even the starting thread uses the inbox.
        if (bridge && std::this_thread::get_id() == GameThread()) {
            if (!warning.empty()) {
                Log::Warning(kChannel, warning);
                return;
            }
            // This skips the inbox, so it can overtake messages that other threads sent earlier
            // and that still wait there.
            bridge->PostMessage(*receiver, *method, text.value_or(""));
            return;
        }
        Inbox& inbox = TheInbox();
        std::lock_guard<std::mutex> lock(inbox.mutex);
        if (!warning.empty()) {
            // Keeps at most 100 warnings between two frame steps, so a flood of malformed messages
            // cannot grow the list without end; further ones are lost uncounted.
            if (inbox.warnings.size() < 100) inbox.warnings.push_back(std::move(warning));
            return;
        }
        // When full, the oldest messages stay and the new one is lost. With 10000 waiting, the
        // next send only raises dropped to 1, which OnFrame reports.
        if (inbox.messages.size() >= JniBridge::kInboxLimit) {
            ++inbox.dropped;
            return;
        }
        inbox.messages.push_back({std::move(*receiver), std::move(*method), text.value_or("")});
    } catch (...) {
        // Out of memory: the message is lost, the Java caller goes on.
    }
}
} // namespace

// ---- signatures and text ----

std::string JniBridge::JniSignature(const std::vector<JavaType>& args, JavaType result) {
    // Two Int32 and Float arguments with a Void result give "(IF)V". No separators stand between
    // the kinds.
    std::string out = "(";
    for (JavaType t : args)
        AppendJni(out, t);
    out += ")";
    AppendJni(out, result);
    return out;
}

// Uses only the kind of each value, so a String without a value still counts as a string and a
// null argument finds the same method.
std::string JniBridge::JniSignature(const JavaArgs& args, JavaType result) {
    std::string out = "(";
    for (const JavaValue& v : args)
        AppendJni(out, v.type);
    out += ")";
    AppendJni(out, result);
    return out;
}

std::u16string JniBridge::ToUtf16(const std::string& utf8) {
    std::u16string out;
    // Enough for the whole result: a UTF-8 sequence never has fewer bytes than its UTF-16 form has
    // units; four bytes, for instance, become two units.
    out.reserve(utf8.size());
    for (char32_t cp : DecodeUtf8(utf8)) {
        // Code points past 0xFFFF need a surrogate pair. For U+1F600 the rest is 0xF600: its upper
        // bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string JniBridge::ToUtf8(const std::u16string& utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        // A high surrogate counts only with a low one right behind it; the size test comes before
        // the look ahead, so a high surrogate at the end of the text reads nothing past it.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            // The reverse of ToUtf16: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            // The extra step of i skips the low half, which would otherwise come out again as
            // U+FFFD.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

// ---- the virtual machine ----

#if SOLITAIRE_JNI

struct JniBridge::Jvm {
    // Set by Start before the bridge is published and not changed afterwards, so threads read it
    // without a lock.
    JavaVM* vm = nullptr;
    // TakeException calls through this id, so Start must set it before the first use of Class or
    // Method, which both report errors that way.
    jmethodID toString = nullptr; // java.lang.Object.toString()
    // Guards the two maps below, not the JNI lookups that fill them.
    std::mutex cacheMutex;
    std::map<std::string, jclass> classes;    // global references, kept for the process
    std::map<std::string, jmethodID> methods; // "class.method(signature)"

    // The calling thread's environment; the thread is attached (as a daemon) when it is new.
    JNIEnv* Env(std::string& error);
    // The pending Java exception as text, cleared; empty when there is none.
    std::string TakeException(JNIEnv* env);
    // Returns the cached global reference, or null with error set and no exception pending.
    // Callers must not delete the reference.
    jclass Class(JNIEnv* env, const std::string& javaClass, std::string& error);
    // The key must name class, method and signature together, since overloads share the first two.
    jmethodID Method(JNIEnv* env, jclass cls, const std::string& key, const std::string& method,
                     const std::string& signature, std::string& error);
};

namespace {
// Detaches a thread the bridge attached when the thread ends.
struct AttachedThread {
    // Stays null for threads that Java made or that something else attached; those must not be
    // detached here.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
// One per thread, so its destructor runs as that thread ends.
thread_local AttachedThread t_attached;

std::optional<std::string> ReadString(JNIEnv* env, jstring s) {
    // Returns before any JNI call, so an exception that is already pending stays so. CallStatic
    // relies on this when a String method throws and yields null.
    if (!s) return std::nullopt;
    jsize length = env->GetStringLength(s);
    std::u16string units(static_cast<size_t>(length), u'\0');
    // Copies UTF-16 units rather than JNI's own UTF-8 form, which writes zero characters and code
    // points past 0xFFFF differently from standard UTF-8.
    if (length > 0) env->GetStringRegion(s, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return std::nullopt;
    }
    return JniBridge::ToUtf8(units);
}

// Returns a local reference, which the caller's local frame releases, or null with a Java
// exception pending. Passing the length lets text with embedded zeros through whole.
jstring MakeString(JNIEnv* env, const std::string& utf8) {
    std::u16string units = JniBridge::ToUtf16(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

void JNICALL NativeSend(JNIEnv* env, jclass, jstring receiver, jstring method, jstring text) {
    // Receive catches its own exceptions, but ReadString runs before it is entered and may run out
    // of memory. A C++ exception must not unwind into the Java frames that called this.
    try {
        Receive(ReadString(env, receiver), ReadString(env, method), ReadString(env, text));
    } catch (...) {
    }
}

using CreateVmFn = jint(JNICALL*)(JavaVM**, void**, void*);
using CreatedVmsFn = jint(JNICALL*)(JavaVM**, jsize, jsize*);

std::string DefaultClassPath() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("SOLITAIRE_JAVA_CLASSPATH"); env && *env) return env;
    return Files::Join(Files::Join(Files::ProgramDir(), "java"), "sdk");
}

std::string LibJvmPath() {
    // The environment wins over the path fixed at build time. The bare name at the end leaves the
    // search to the dynamic loader.
    if (const char* env = std::getenv("SOLITAIRE_LIBJVM"); env && *env) return env;
#ifdef SOLITAIRE_LIBJVM
    return SOLITAIRE_LIBJVM;
#else
    return "libjvm.so";
#endif
}
} // namespace

JNIEnv* JniBridge::Jvm::Env(std::string& error) {
    JNIEnv* env = nullptr;
    // Asks first, because most of the work is done when the thread is already known; only a
    // detached thread goes on to attach.
    jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
    if (got == JNI_OK) return env;
    if (got == JNI_EDETACHED) {
        JavaVMAttachArgs attach{JNI_VERSION_1_8, const_cast<char*>("native caller"), nullptr};
        if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &attach) == JNI_OK) {
            // Noted only after an attach made here, so that the thread's end undoes exactly that
            // attach.
            t_attached.vm = vm;
            return env;
        }
        error = "this thread cannot be attached to the Java virtual machine";
        return nullptr;
    }
    error = "the Java virtual machine does not offer JNI 1.8";
    return nullptr;
}

std::string JniBridge::Jvm::TakeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return {};
    // Must come before the call of toString: JNI allows hardly any function while an exception is
    // pending. The local reference keeps the exception object alive.
    env->ExceptionClear();
    std::string text = "a Java exception";
    auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    // toString is Java code and may throw as well. That second exception is cleared too and the
    // general text stays, so the caller gets a non-empty text and a thread with nothing pending.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (described) {
        text = ReadString(env, described).value_or(text);
        env->DeleteLocalRef(described);
    }
    env->DeleteLocalRef(thrown);
    return text;
}

jclass JniBridge::Jvm::Class(JNIEnv* env, const std::string& javaClass, std::string& error) {
    {
        // Held for the search only. Loading a class can take long and run Java code, so the lookup
        // below works without the lock.
        std::lock_guard<std::mutex> lock(cacheMutex);
        auto it = classes.find(javaClass);
        if (it != classes.end()) return it->second;
    }
    std::string path = javaClass;
    // FindClass wants slashes: "java.lang.String" becomes "java/lang/String". The cache and the
    // error texts keep the form with dots.
    for (char& c : path)
        if (c == '.') c = '/';
    jclass local = env->FindClass(path.c_str());
    // A failure is not cached, so the next call with this name searches again.
    if (!local) {
        std::string why = TakeException(env);
        error = "no such class: " + javaClass + (why.empty() ? "" : " (" + why + ")");
        return nullptr;
    }
    // The local reference is valid only on this thread and in its current frame; the cache serves
    // all threads and needs a global one.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) {
        error = "no reference left for class " + javaClass;
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(cacheMutex);
    auto [it, added] = classes.emplace(javaClass, global);
    // Two threads may both miss the cache and load the same class. The first entry stays and both
    // return it; the second global reference would otherwise leak.
    if (!added) env->DeleteGlobalRef(global); // another thread was quicker
    return it->second;
}

jmethodID JniBridge::Jvm::Method(JNIEnv* env, jclass cls, const std::string& key, const std::string& method,
                                 const std::string& signature, std::string& error) {
    {
        std::lock_guard<std::mutex> lock(cacheMutex);
        auto it = methods.find(key);
        if (it != methods.end()) return it->second;
    }
    // The id stays valid while its class is loaded, which the global reference in classes ensures.
    jmethodID id = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (!id) {
        std::string why = TakeException(env);
        error = why.empty() ? std::string("no such method") : why;
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(cacheMutex);
    // If another thread stored the key meanwhile, emplace changes nothing; both found the same id,
    // so there is nothing to release.
    methods.emplace(key, id);
    return id;
}

bool JniBridge::Available() {
    return true;
}

std::shared_ptr<JniBridge> JniBridge::Start(const Options& options, std::string* error) {
    std::lock_guard<std::mutex> lock(StartMutex());
    // The options of a later call are ignored, and its error string is left as it was.
    if (TheBridge()) return TheBridge();
    // Each failure below ends here with TheBridge still empty, so Start may be tried again. A
    // machine created before the failure stays and is found by the next try.
    auto fail = [&](const std::string& why) -> std::shared_ptr<JniBridge> {
        if (error) *error = why;
        Log::Error(kChannel, "the JNI bridge cannot start: " + why);
        return nullptr;
    };

    const std::string libjvm = LibJvmPath();
    // Loading at run time lets the program itself start on a system without this library. The
    // handle is kept open because the machine's code runs from it.
    void* library = dlopen(libjvm.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!library) {
        // Kept in a variable since dlerror clears its message when read; a second call would give
        // null.
        const char* why = dlerror();
        return fail("cannot load " + libjvm + ": " + (why ? why : "unknown error"));
    }
    auto createVm = reinterpret_cast<CreateVmFn>(dlsym(library, "JNI_CreateJavaVM"));
    auto createdVms = reinterpret_cast<CreatedVmsFn>(dlsym(library, "JNI_GetCreatedJavaVMs"));
    if (!createVm || !createdVms) return fail(libjvm + " has no JNI entry points");

    auto jvm = std::make_unique<Jvm>();
    JNIEnv* env = nullptr;
    jsize existing = 0;
    // A process that already has a machine reuses it. Its class path and settings are fixed by
    // then, so the options have no effect.
    if (createdVms(&jvm->vm, 1, &existing) == JNI_OK && existing > 0) {
        std::string why;
        env = jvm->Env(why);
        if (!env) return fail(why);
    } else {
        const std::string classPath = options.classPath.empty() ? DefaultClassPath() : options.classPath;
        // -Xrs: the game, not the virtual machine, handles the quit signals.
        std::vector<std::string> texts = {"-Djava.class.path=" + classPath, "-Xrs", "-XX:-UsePerfData",
                                          "-XX:+UseSerialGC", "-Djava.awt.headless=true"};
        // Must be finished before the loop below: each optionString points into texts, and a later
        // insert could move the strings.
        texts.insert(texts.end(), options.jvmOptions.begin(), options.jvmOptions.end());
        std::vector<JavaVMOption> vmOptions(texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            vmOptions[i].optionString = texts[i].data();
            vmOptions[i].extraInfo = nullptr;
        }
        JavaVMInitArgs init{};
        init.version = JNI_VERSION_1_8;
        init.nOptions = static_cast<jint>(vmOptions.size());
        init.options = vmOptions.data();
        // An option the machine does not know makes the creation fail instead of being skipped
        // silently.
        init.ignoreUnrecognized = JNI_FALSE;
        jint created = createVm(&jvm->vm, reinterpret_cast<void**>(&env), &init);
        if (created != JNI_OK)
            return fail("the Java virtual machine did not start (JNI error " + std::to_string(created) +
                        ", class path " + classPath + ")");
    }

    jclass object = env->FindClass("java/lang/Object");
    jvm->toString = object ? env->GetMethodID(object, "toString", "()Ljava/lang/String;") : nullptr;
    if (!jvm->toString) {
        // Cleared directly, since TakeException cannot describe anything without toString.
        env->ExceptionClear();
        return fail("java.lang.Object.toString is missing");
    }
    // This thread may have no Java frame to return to, so its local references would otherwise
    // pile up until it is detached.
    env->DeleteLocalRef(object);

    std::string why;
    // Class also stores a global reference, which keeps the messenger loaded and its native method
    // bound.
    jclass messenger = jvm->Class(env, kMessengerClass, why);
    if (!messenger) return fail(why);
    JNINativeMethod send{const_cast<char*>("send"),
                         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                         reinterpret_cast<void*>(&NativeSend)};
    // Fails when the Java class declares no native method of this name and signature. From here on
    // Java can send, and messages from other threads wait at StartMutex until Start returns.
    if (env->RegisterNatives(messenger, &send, 1) != JNI_OK) {
        std::string thrown = jvm->TakeException(env);
        return fail(std::string(kMessengerClass) + ".send cannot be bound" +
                    (thrown.empty() ? "" : " (" + thrown + ")"));
    }

    // Whoever calls Start first with success becomes the game thread. The id is written before the
    // bridge because Receive and CallStatic compare against it as soon as a bridge exists.
    GameThread() = std::this_thread::get_id();
    TheBridge() = std::make_shared<JniBridge>(std::move(jvm));
    Log::Info(kChannel, "JNI bridge started on " + libjvm);
    return TheBridge();
}

JavaResult JniBridge::CallStatic(const std::string& javaClass, const std::string& method,
                                 const JavaArgs& args, JavaType result) {
    // Counts attempts, so calls that fail below are included. The counter is atomic because any
    // thread may call.
    ++m_calls;
    if (std::this_thread::get_id() == GameThread()) EnsurePump();
    std::string error;
    JNIEnv* env = m_jvm->Env(error);
    if (!env) return JavaResult::Failure(error);
    // Collects the local references of this call so that one PopLocalFrame frees them. Three
    // arguments reserve 7 slots: one for each possible string, and four for such things as the
    // result or an exception.
    if (env->PushLocalFrame(static_cast<jint>(args.size()) + 4) != JNI_OK) {
        std::string why = m_jvm->TakeException(env);
        return JavaResult::Failure("no local references left" + (why.empty() ? "" : " (" + why + ")"));
    }
    // A lambda, so that every early return still passes the cleanup after it. Do not return from
    // CallStatic itself between the push and the pop.
    auto call = [&]() -> JavaResult {
        const std::string signature = JniSignature(args, result);
        jclass cls = m_jvm->Class(env, javaClass, error);
        if (!cls) return JavaResult::Failure(error);
        jmethodID id =
            m_jvm->Method(env, cls, javaClass + "." + method + signature, method, signature, error);
        if (!id) {
            return JavaResult::Failure("no such method: " + javaClass + "." + method +
                                       JavaSignature(args, result) + " (" + error + ")");
        }
        // The signature was built from the same kinds, so each value must fill the matching union
        // member; JNI reads the array by signature and checks nothing.
        std::vector<jvalue> values(args.size());
        for (size_t i = 0; i < args.size(); ++i) {
            const JavaValue& a = args[i];
            switch (a.type) {
            case JavaType::String:
                // A String without a value is passed as Java null. Only a null from MakeString for
                // a present value is an error.
                values[i].l = a.s ? MakeString(env, *a.s) : nullptr;
                if (a.s && !values[i].l) {
                    std::string why = m_jvm->TakeException(env);
                    return JavaResult::Failure("argument " + std::to_string(i + 1) + " cannot be made (" +
                                               why + ")");
                }
                break;
            case JavaType::Boolean:
                values[i].z = a.b ? JNI_TRUE : JNI_FALSE;
                break;
            case JavaType::Int32:
                values[i].i = static_cast<jint>(a.i);
                break;
            case JavaType::Int64:
                values[i].j = static_cast<jlong>(a.i);
                break;
            case JavaType::Float:
                values[i].f = a.f;
                break;
            // Void and Double are refused as arguments, after the method lookup but before any
            // Java code of the method runs.
            default:
                return JavaResult::Failure(std::string("no argument can be of kind ") + JavaTypeName(a.type));
            }
        }
        const jvalue* v = values.data();
        JavaResult answer = JavaResult::Void();
        switch (result) {
        case JavaType::Void:
            env->CallStaticVoidMethodA(cls, id, v);
            break;
        case JavaType::Boolean:
            answer = JavaResult::Boolean(env->CallStaticBooleanMethodA(cls, id, v) != JNI_FALSE);
            break;
        case JavaType::Int32:
            answer = JavaResult::Int32(env->CallStaticIntMethodA(cls, id, v));
            break;
        case JavaType::Int64:
            // Refused without calling the method, although the lookup with this result kind has
            // already been made.
            return JavaResult::Failure("no result can be of kind Int64");
        case JavaType::Float:
            answer = JavaResult::Float(env->CallStaticFloatMethodA(cls, id, v));
            break;
        case JavaType::Double:
            answer = JavaResult::Double(env->CallStaticDoubleMethodA(cls, id, v));
            break;
        case JavaType::String:
            answer = JavaResult::String(
                ReadString(env, static_cast<jstring>(env->CallStaticObjectMethodA(cls, id, v))));
            break;
        }
        // Must come before the answer is used: after a Java exception the returned value means
        // nothing.
        if (env->ExceptionCheck()) return JavaResult::Failure(m_jvm->TakeException(env));
        return answer;
    };
    JavaResult answer = JavaResult::Failure("the JNI call failed");
    try {
        answer = call();
    } catch (const std::exception& e) {
        answer = JavaResult::Failure(std::string("the JNI call failed: ") + e.what());
    }
    // Needed when a C++ exception cut the call short before its Java exception was taken; left
    // pending, it would spoil the thread's next JNI call.
    if (env->ExceptionCheck()) env->ExceptionClear();
    env->PopLocalFrame(nullptr);
    return answer;
}

#else // no JDK in this build

// The empty type is still needed: the unique_ptr member can only destroy a complete type.
struct JniBridge::Jvm {};

bool JniBridge::Available() {
    return false;
}

std::shared_ptr<JniBridge> JniBridge::Start(const Options&, std::string* error) {
    const char* why = "this build has no JNI bridge (no JDK was found when it was configured)";
    if (error) *error = why;
    Log::Error(kChannel, std::string("the JNI bridge cannot start: ") + why);
    return nullptr;
}

JavaResult JniBridge::CallStatic(const std::string&, const std::string&, const JavaArgs&, JavaType) {
    return JavaResult::Failure("this build has no JNI bridge");
}

#endif

// ---- the bridge ----

JniBridge::JniBridge(std::unique_ptr<Jvm> jvm) : m_jvm(std::move(jvm)) {}
// The virtual machine lives as long as the process: nothing of it is released here.
JniBridge::~JniBridge() = default;

// Copies the pointer under the lock, so it may be called from any thread; during a Start on
// another thread it waits for the outcome.
std::shared_ptr<JniBridge> JniBridge::Running() {
    std::lock_guard<std::mutex> lock(StartMutex());
    return TheBridge();
}

size_t JniBridge::InboxSize() const {
    Inbox& inbox = TheInbox();
    std::lock_guard<std::mutex> lock(inbox.mutex);
    // Warnings and messages already posted by OnFrame are not counted.
    return inbox.messages.size();
}

void JniBridge::DropMessages() {
    // Posted messages go first, then the inbox along with its warnings and drop count, so the next
    // frame step reports nothing from before.
    ClearMessages();
    Inbox& inbox = TheInbox();
    std::lock_guard<std::mutex> lock(inbox.mutex);
    inbox.messages.clear();
    inbox.warnings.clear();
    inbox.dropped = 0;
}

void JniBridge::OnFrame() {
    std::deque<InboxMessage> messages;
    std::vector<std::string> warnings;
    size_t dropped = 0;
    {
        // Swapping with empty containers keeps the lock short: senders wait for three swaps, not
        // for the logging and posting below. It also resets the drop count to 0, so each loss is
        // reported once.
        Inbox& inbox = TheInbox();
        std::lock_guard<std::mutex> lock(inbox.mutex);
        messages.swap(inbox.messages);
        warnings.swap(inbox.warnings);
        std::swap(dropped, inbox.dropped);
    }
    for (auto& w : warnings)
        Log::Warning(kChannel, w);
    if (dropped > 0)
        Log::Warning(kChannel, std::to_string(dropped) + " messages from Java were dropped: more than " +
                                   std::to_string(kInboxLimit) + " were waiting");
    // Posted now, so delivered on the next frame like every other reply.
    for (auto& m : messages)
        PostMessage(m.receiver, m.method, m.text);
}

} // namespace engine
