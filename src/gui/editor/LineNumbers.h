#pragma once

#include <QColor>
#include <QPalette>
#include <QTextBlock>
#include <QWidget>

#include <climits>
#include <functional>
#include <vector>

// The gutter beside a page control that shows its lines' numbers: a line
// held in pieces counts as one, numbered at its first piece; the caret's
// line stands out in the text's own colour and in bold.
class LineNumbers : public QWidget {
public:
    // What the gutter reads of its control.
    struct Control {
        std::function<QTextBlock()> firstShown;
        // A block's place on the viewport.
        std::function<QRectF(const QTextBlock&)> placeShown;
        // The number of the line that starts in a block (0 where the block
        // goes on with a line begun before it), and of the caret's line.
        std::function<int(const QTextBlock&)> lineOf;
        std::function<int()> caretLine;
        std::function<int()> lineCount;
    };
    LineNumbers(QWidget* parent, Control control);

    // A number on screen: its line, where its block's top stands on the
    // viewport, and whether it is the caret's line.
    struct Shown {
        int line = 0;
        int top = 0;
        bool current = false;
        bool operator==(const Shown&) const = default;
    };
    // The numbers on screen, or only those of the lines that reach into
    // [top, bottom] (viewport rows).
    std::vector<Shown> shown(int top = INT_MIN, int bottom = INT_MAX) const;

    // How wide the gutter is for the page's line count now.
    int widthNeeded() const;

    // The gutter's colours in a palette: readable on a light base and a dark one.
    struct Colours {
        QColor background;
        QColor number;
        QColor current;
    };
    static Colours coloursIn(const QPalette& palette);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Control control_;
};
