#pragma once

#include <functional>

class QWidget;

namespace tessaro {

// Makes a whole widget (a catalogue card, the head of a folding tile) act as one big
// button: a click anywhere on it, or Space or Enter while it has the focus, calls
// `onPress`. It takes the focus by Tab, shows a pointing hand, and a screen reader meets
// it as a button under its accessible name (or, without one, the texts it shows) that it
// can press. Controls inside the widget keep their own clicks.
//
// `onPress` may rebuild the page the widget belongs to: it is the last thing done.
void makePressable(QWidget *widget, std::function<void()> onPress);

// Presses the widget as a click would; false when it was not made pressable.
bool press(QWidget *widget);

}  // namespace tessaro
