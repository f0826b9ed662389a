#pragma once
// What a person would call unfinished on a laid-out screen, read from the canvas tree: cut or
// overflowing text, words broken inside themselves, tags and term keys shown as text, doubled
// spaces, buttons off the screen or under something else that takes their taps, buttons without a
// mark, texts covered by or colliding with a picture or another text, and pictures larger than
// the cell they sit in.
#include "engine/Math.h"
#include "engine/Object.h"

#include <set>
#include <string>
#include <vector>

namespace screencheck {

struct Finding {
    std::string rule;   // "text-cut", "word-broken", "button-covered", ...
    std::string path;   // the element's object path
    std::string detail; // what was measured
};

struct Scope {
    // The objects whose trees are the screen under test (a dialog, a panel, or the whole canvas
    // for the home screen). Everything on the screen still counts for taps and overlaps.
    std::vector<engine::SceneObject*> roots;
    // Term keys of the English table whose text is not the key itself ("Day2" -> "Day 2"): shown
    // as they stand they are untranslated keys.
    const std::set<std::string>* termKeys = nullptr;
};

// Lays out the canvases (the current frame's state) and checks the scope's elements.
std::vector<Finding> CheckScreen(const Scope& scope);

// The English term keys that read differently from their text, from the source tree's table.
const std::set<std::string>& EnglishTermKeys();

// Whether a shown text reads as an untranslated key: a known key, or a single identifier-like
// token ("DoubleReward", "Text_Title").
bool LooksLikeTermKey(const std::string& text, const std::set<std::string>& keys);
// The plain text of a text component (tags stripped), with resolved icons kept as their tags:
// the unresolved "#name#" tags in it, and whether it has two spaces in a row between words.
std::vector<std::string> UnresolvedIconTags(const std::string& plain);
bool HasDoubledSpace(const std::string& plain);
bool HasPlaceholder(const std::string& plain);

} // namespace screencheck
