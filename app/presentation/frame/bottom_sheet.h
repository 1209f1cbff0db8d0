#pragma once

#include "presentation/frame/overlay.h"

namespace tessaro {

// A panel that rises from the bottom edge of the window over a translucent barrier,
// with rounded top corners. The content decides its own padding and height (its
// heightForWidth or size hint), up to a share of the window's height.
//
//   auto *sheet = new BottomSheet(this, content);
//   connect(sheet, &Overlay::closed, this, [this] { ... });
//   sheet->open();
//
// A tap on the barrier or Escape closes it; a close button inside the content calls
// Overlay::of(button)->close(). The sheet owns the content and deletes it on closing.
class BottomSheet : public Overlay {
    Q_OBJECT
public:
    BottomSheet(QWidget *anchor, QWidget *content);

    [[nodiscard]] QWidget *content() const { return _content; }
    // The most of the window's height the sheet may take; 0.9 by default.
    void setMaximumHeightFraction(qreal fraction);

protected:
    void layoutPanel() override;

private:
    QWidget *const _sheet;
    QWidget *const _content;
    qreal _maxHeightFraction = 0.9;
};

}  // namespace tessaro
