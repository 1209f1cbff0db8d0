#pragma once

#include <cstdint>
#include <functional>

class QLabel;
class QObject;
class QPushButton;
class QString;

namespace tessaro {

// The line over every soroban in the program: what the beads show, and the control that
// clears them. Each screen owns its label and button (and their object names); these
// give them one wording and one look wherever a soroban is.

// "Current Value: 42" in the current language.
[[nodiscard]] QString abacusValueLine(std::int64_t value);

// Writes the value line into `label` in its common look; a young learner's is larger.
void showAbacusValue(QLabel *label, std::int64_t value, bool large = false);

// A value line named `objectName`, showing 0 until the screen writes its value.
[[nodiscard]] QLabel *makeAbacusValueLabel(const char *objectName, bool large = false);

// "Reset (Zero)" with its sweep icon, named `objectName`; a press runs `onReset` in
// `context`. Escape on the soroban is left to the screen to connect.
[[nodiscard]] QPushButton *makeAbacusResetButton(const char *objectName, QObject *context,
                                                 std::function<void()> onReset);

// Puts the wording of the current language back on a reset button after a language change.
void retextAbacusResetButton(QPushButton *button);

}  // namespace tessaro
