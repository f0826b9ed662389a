/*
 * Holds the dotted, fully qualified Java class names that wrappers such as MvAd_Android and
 * MvCB_Android pass as the first argument of a NativeCall, beside the method name. They are plain
 * text to the C++ compiler, so a name that does not match the Java class still builds.
 */
#pragma once
// The Java classes of the maker's native SDK that the game calls.
namespace JavaClasses {

inline constexpr const char* kXkJni = "com.cocos2d.morvel.template.XkJni";
inline constexpr const char* kMorvelKit = "com.tarvik.morvelkit.MorvelKit";
inline constexpr const char* kNimboIap = "com.morvel.billing.NimboIap";
inline constexpr const char* kMorvelSta = "com.tarvik.morvelkit.MorvelSta";
inline constexpr const char* kNimboGame = "com.nimbo.morvel.NimboGame";
inline constexpr const char* kNimboFirebase = "com.cocos2d.morvel.template.NimboFirebase";
inline constexpr const char* kNimboAdjust = "com.nimbo.morvel.NimboAdjust";
inline constexpr const char* kTA = "com.morvel.sdk.TA";
inline constexpr const char* kMorvelCloud = "com.tarvik.morvelkit.MorvelCloud";
inline constexpr const char* kNimboFB = "com.cocos2d.morvel.template.NimboFB";
inline constexpr const char* kNimboShare = "com.cocos2d.morvel.template.NimboShare";
inline constexpr const char* kAppConfig = "com.tarvik.morvelkit.AppConfig";

} // namespace JavaClasses
