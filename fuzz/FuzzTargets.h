#pragma once
// The fuzz targets: each takes any bytes and feeds them to one reader of outside data, as the
// game would meet them. They are built as libFuzzer programs (fuzz/targets, tools/fuzz) and their
// corpora are replayed by the test suite. A target returns 0; a fault is a crash or a sanitizer
// report.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Target = int (*)(const uint8_t* data, size_t size);

// A fresh runtime and in-memory settings store, with the console log kept to exceptions (a fuzz
// run tries millions of bad inputs, each of which is logged by design). The targets call it on
// their first input; a replay calls it first to start clean.
void Prepare();

// A native message: the first line is the method name, the rest its text, delivered to the
// receiver of native messages.
int NativeMessage(const uint8_t* data, size_t size);
// The saved game's keys: one key per line as "KEY=value", read as the game resumes a deal.
int SavedGame(const uint8_t* data, size_t size);
// A line of a deal list.
int DealLine(const uint8_t* data, size_t size);
// A JSON text read through the JSON helper, then walked with every typed getter.
int JsonHelper(const uint8_t* data, size_t size);
// A backup snapshot restored into the settings store.
int BackupSnapshot(const uint8_t* data, size_t size);
// A hash list from a content server.
int HashList(const uint8_t* data, size_t size);
// A data table: the first byte picks the table, the rest is its text.
int DataTable(const uint8_t* data, size_t size);
// The desktop stand-in's state file ("desktop_sdk.json"), read as the stand-in starts; the state
// it writes back must read whole and the same at the next start.
int DesktopState(const uint8_t* data, size_t size);

struct Entry {
    const char* name;
    Target target;
};
// Every target by the name of its corpus folder.
const std::vector<Entry>& All();

} // namespace fuzz
