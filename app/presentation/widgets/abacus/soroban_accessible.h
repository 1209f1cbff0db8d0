#pragma once

// What assistive technology sees of the soroban: one control whose value is the whole
// number, with one child per rod (named by its place, its digit as value, increase and
// decrease actions), and the events that announce changes.

#include <cstdint>
#include <functional>
#include <vector>

#include <QString>

class QAccessibleEvent;

namespace tessaro {

class AbacusState;
class SorobanWidget;
struct RodState;

// Registers the soroban's accessibility factory with Qt; later calls do nothing.
void installSorobanAccessibility();

// The rod's name in the current language: its place ("Tens rod"), or its position for a
// rod right of the units rod, which has no place value.
[[nodiscard]] QString sorobanRodName(const AbacusState &state, int rod);

// Announce a new whole value; the digits of the rods that differ from `before`; and the
// rod that now has the keyboard.
void announceSorobanValue(SorobanWidget *soroban, std::int64_t total);
void announceSorobanRods(SorobanWidget *soroban, const std::vector<RodState> &before);
void announceSorobanFocus(SorobanWidget *soroban, int rod);

// Qt hands accessibility events on only while a screen reader is running; a test hears
// every announcement through this hook as well. Pass an empty function to remove it.
void setSorobanAnnouncementHookForTesting(std::function<void(QAccessibleEvent *)> hook);

}  // namespace tessaro
