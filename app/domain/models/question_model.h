#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/models/rule_type.h"

namespace tessaro {

// One generated addition/subtraction chain. Questions live only in the batch of the
// screen that asked for them; nothing here is stored.
struct QuestionModel {
    // "q_<requested rule>_<level>_<position>_<microseconds since the epoch>"; the position
    // keeps the ids of one batch apart even when they share a microsecond.
    std::string id;
    // The rows, top first; a subtraction is a negative row. The first row is positive.
    std::vector<std::int64_t> numbers;
    std::int64_t answer = 0;
    // The family the question needs, and under which its result is recorded: a question
    // asked for a friend rule needs that rule's move at least once.
    RuleType rule = RuleType::directAddSub;
    int digits = 1;
    int rows = 0;
    std::string hintAr;
    std::string hintEn;
    // Worked in the head: the screen takes the answer without a soroban.
    bool mental = false;
    // The rows are flashed one at a time for this long, in seconds; 0 shows them still.
    double flashSeconds = 0.0;
    // The time the drill should take at most, in seconds; 0 when none is set.
    int timeTargetSeconds = 0;

    bool operator==(const QuestionModel &) const = default;
};

}  // namespace tessaro
