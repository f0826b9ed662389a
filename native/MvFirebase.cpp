/*
 * Carries analytics events and crash-log lines to Java in two steps: MvFirebase hands its
 * arguments on unchanged, and MvFirebase_Android wraps them for the NativeCall.
 */
#include "native/MvFirebase.h"

#include "native/JavaClasses.h"
#include "native/NativeCall.h"

void MvFirebase::AnalyticsLogEvent(const std::string& eventId, const std::string& parameters) {
    MvFirebase_Android::AnalyticsLogEvent(eventId, parameters);
}
void MvFirebase::CrashlyticsLog(const std::string& line) {
    MvFirebase_Android::CrashlyticsLog(line);
}

using JavaClasses::kNimboFirebase;
using NC = NativeCall;

// The parameters cross as one text, neither parsed nor checked on the way.
void MvFirebase_Android::AnalyticsLogEvent(const std::string& eventId, const std::string& parameters) {
    NC::Void(kNimboFirebase, "analyticsLogEvent", {NC::Str(eventId), NC::Str(parameters)});
}
void MvFirebase_Android::CrashlyticsLog(const std::string& line) {
    NC::Void(kNimboFirebase, "crashlyticsLog", {NC::Str(line)});
}
