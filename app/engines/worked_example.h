#pragma once

#include <optional>
#include <vector>

#include "domain/models/curriculum_models.h"
#include "engines/bead_model.h"

namespace tessaro {

// One finger movement of a worked example: one entry of a bead move's steps, on its rod.
struct FingerStep {
    // Which of the example's rows it belongs to (0 = the first row after the start value).
    int row = 0;
    // 0 = units, 1 = tens, ...
    int rod = 0;
    // +1..+4 lower beads up, +5 the heaven bead down, +6..+9 a pinch in; negative the reverse.
    int beads = 0;
    int before = 0;
    int after = 0;
    // The bead move it is part of: its family and whether it is a carry or borrow.
    MoveFamily family = MoveFamily::direct;
    bool isCarry = false;

    bool operator==(const FingerStep &) const = default;
};

// The finger movements that work `example.rows` into its start value, row after row in
// the order the example's text gives, each row as the bead model plans it. Empty when the
// rows cannot be worked (a total below zero).
[[nodiscard]] std::optional<std::vector<FingerStep>> planWorkedExample(const DemonstrationStep &example);

}  // namespace tessaro
