#pragma once
// The card tutorial's script: taught deals and their steps, read from the two text tables
// "GuideDeals" and "GuideSteps" of the data bundle. A step says which cards the player moves
// (source), where they must arrive (destination), how many, and which hint explains it; a deal
// says where every card of the taught table lies.
#include "table/CardInfo.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Card;

enum class GuideArea : int { None = 0, Table = 1, Foundation = 2, Draw = 3 };
enum class GuideHintType : int { Guide = 0, Thumb = 1 };
enum class GuideHintWhen : int { Head = 0, Tail = 1 };

struct GuideAreaInfo {
    // Column 1 to 7 (Table) or foundation 1 to 4 (Foundation); not used for Draw.
    int index = 0;
    GuideArea area = GuideArea::None;

    bool IsValid() const { return area != GuideArea::None; }
    // Area = code / 10, index = code % 10 (13 column 3, 24 foundation 4, 30 stock and waste).
    static GuideAreaInfo FromCode(int code);
    // Draw: the card lies in the waste; Foundation n / Table n: on foundation / in column n - 1.
    bool IsCardInArea(const Card& card) const;
};

struct GuideCard {
    bool front = false;
    CardInfo cardInfo; // suit and number; the grade stays 1
    // "1131" king of spades face up: suit digit, two number digits, "1" for face up. None for a
    // code that is too short or whose suit or number does not read.
    static std::optional<GuideCard> FromCode(const std::string& code);
};

struct GuideHint {
    std::string text;
    GuideHintWhen when = GuideHintWhen::Head;
    GuideHintType type = GuideHintType::Guide;
    // None for an empty text; "thumb..." a Tail hint of type Thumb; anything else a Head hint of
    // type Guide.
    static std::optional<GuideHint> FromText(const std::string& text);
};

struct GuideStep {
    int step = 0;
    int cards = 0;
    std::optional<GuideHint> hint;
    std::optional<std::string> method;
    GuideAreaInfo source;
    GuideAreaInfo destination;
};
using GuideStepPtr = std::shared_ptr<const GuideStep>;

struct GuideDeal {
    int gid = 0;
    // In the order of the deal's "steps" text; a number that names no step leaves a null slot.
    std::vector<GuideStepPtr> steps;
    std::array<std::optional<GuideCard>, 4> foundation;
    // Each column bottom first; an unreadable code leaves an empty slot.
    std::array<std::vector<std::optional<GuideCard>>, 7> tables;
    // The stock, its last card on top.
    std::vector<std::optional<GuideCard>> draw;
};

class GuideParser {
public:
    // Parses the steps, then the deals; false when either text is not a JSON array (a failed
    // steps parse leaves the deals as they were).
    static bool Parse(const std::string& dealsText, const std::string& stepsText);
    // A copy of the parsed deals; none before a deals parse succeeded.
    static std::optional<std::vector<GuideDeal>> Deals();
    // The step at position number - 1 when it carries that number, else the first step of that
    // number; none below 1, when there is none, or before a steps parse.
    static GuideStepPtr GetStep(int number);
    // Forgets everything parsed (tests).
    static void Clear();

private:
    static inline std::optional<std::vector<GuideStepPtr>> sSteps;
    static inline std::optional<std::vector<GuideDeal>> sDeals;
};
