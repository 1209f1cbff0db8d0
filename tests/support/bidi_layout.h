#pragma once

// How a label lays its text out, as Qt's own text engine places it: whether a part of
// the text comes out on one line and in its written order, left to right.

#include <QFontMetrics>
#include <QLabel>
#include <QTextLayout>
#include <QTextOption>

#include <gtest/gtest.h>

namespace tessaro::testing {

// The part (which must occur in the label's text) lies on one line (or, with `mayWrap`,
// goes on line after line) and, unless `leftToRight` is off (a part written in the
// line's own direction), each character lies to the right of the one written before it.
[[nodiscard]] inline ::testing::AssertionResult readsLeftToRightOnOneLine(const QLabel *label, const QString &part,
                                                                          bool leftToRight = true, bool mayWrap = false)
{
    const QString text = label->text();
    const qsizetype start = text.indexOf(part);
    if (start < 0) return ::testing::AssertionFailure() << "no \"" << part.toStdString() << "\" in " << text.toStdString();
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setTextDirection(label->layoutDirection());
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const qreal width = label->contentsRect().width();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) line.setLineWidth(width);
    layout.endLayout();
    int lineNumber = layout.lineForTextPosition(static_cast<int>(start)).lineNumber();
    qreal previous = -1e9;
    for (qsizetype i = start; i < start + part.size(); ++i) {
        const QTextLine line = layout.lineForTextPosition(static_cast<int>(i));
        // A long part (a path) may go on under itself, each line again left to right.
        if (mayWrap && line.lineNumber() == lineNumber + 1) {
            lineNumber = line.lineNumber();
            previous = -1e9;
        }
        if (line.lineNumber() != lineNumber)
            return ::testing::AssertionFailure() << "\"" << part.toStdString() << "\" breaks onto another line at "
                                                 << (i - start) << " in a label " << width << " px wide";
        // At the start of a run in the other direction the cursor stands where the run before
        // it ends, so positions are compared from the part's second character on.
        const qreal x = line.cursorToX(static_cast<int>(i));
        if (i == start) continue;
        // A zero-width character (a break chance, a direction mark) takes no room.
        const bool afterZeroWidth = i > start && (text[i - 1] == QChar(0x200B) || text[i - 1].category() == QChar::Other_Format);
        if (leftToRight && (afterZeroWidth ? x < previous : x <= previous))
            return ::testing::AssertionFailure() << "\"" << part.toStdString() << "\" runs backwards at character "
                                                 << (i - start);
        previous = x;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace tessaro::testing
