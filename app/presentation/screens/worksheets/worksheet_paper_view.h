#pragma once

#include <QWidget>

#include "presentation/screens/worksheets/worksheet_sheet.h"

namespace tessaro {

// The live paper preview: the sheet drawn on a white card as wide as the screen allows,
// as tall as the sheet needs.
class WorksheetPaperView : public QWidget {
    Q_OBJECT
public:
    explicit WorksheetPaperView(WorksheetContent content, QWidget *parent = nullptr);

    [[nodiscard]] const WorksheetContent &content() const { return _content; }
    // The sheet as laid out for the current width.
    [[nodiscard]] SheetLayout sheetLayout() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    static constexpr int kPadding = 16;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    [[nodiscard]] const SheetLayout &_layoutFor(int width) const;

    WorksheetContent _content;
    mutable SheetLayout _cached;
    mutable int _cachedWidth = -1;
};

}  // namespace tessaro
