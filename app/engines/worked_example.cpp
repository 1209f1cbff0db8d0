/*
 * Flattens a worked example into single finger steps, planning each row from the total left by the
 * rows before it.
 */
#include "engines/worked_example.h"

namespace tessaro {

std::optional<std::vector<FingerStep>> planWorkedExample(const DemonstrationStep &example)
{
    std::vector<FingerStep> steps;
    std::int64_t total = example.startValue;
    for (std::size_t row = 0; row < example.rows.size(); ++row) {
        const auto plan = planRow(total, example.rows[row]);
        // One row without a plan discards the whole example, so no partial list is returned.
        if (!plan) return std::nullopt;
        for (const BeadMove &move : *plan) {
            // Chains the steps on one rod: from 3, steps +5 and -1 record 3 to 8, then 8 to 7.
            int digit = move.before;
            for (const int beads : move.steps) {
                steps.push_back(FingerStep{static_cast<int>(row), move.rod, beads, digit, digit + beads, move.family,
                                           move.isCarry});
                digit += beads;
            }
        }
        total += example.rows[row];
    }
    return steps;
}

}  // namespace tessaro
