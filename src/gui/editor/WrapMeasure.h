#pragma once

#include <QChar>
#include <QStringView>

#include <vector>

class QPlainTextEdit;

// Where a line may be cut into pieces: after a blank, a tab, a '>' or a ','.
inline bool isCutAfter(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('>') ||
           c == QLatin1Char(',');
}

// Where a page control that wraps at its width ends a screen line: the width
// of each character in the control's font, measured once and kept, and the
// room a screen line leaves for text.
class WrapMeasure {
public:
    explicit WrapMeasure(const QPlainTextEdit& edit) : edit_(edit) {}

    // How much of `text` goes on its first screen line: up to the last blank
    // that fits (a '>' or a ',' will do as well), else the last character.
    int firstLineEnd(QStringView text) const;
    // The widths measured belong to the old font.
    void fontChanged() { advances_.clear(); }

private:
    qreal advance(QChar c) const;
    qreal lineWidth() const;

    const QPlainTextEdit& edit_;
    // Character widths in the control's font, filled as they are met.
    mutable std::vector<float> advances_;
    mutable qreal spaceAdvance_ = 0;
    mutable qreal tabAdvance_ = 0;
    mutable qreal widest_ = 0;
    mutable qreal margin_ = 0;
};
