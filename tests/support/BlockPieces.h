#pragma once

#include "core/text/TextBuffer.h"

#include <QString>
#include <QStringView>

#include <functional>

// A page as the window's text document gives it out: blocks ended by U+2029,
// in short pieces cut anywhere.
class BlockPieces : public TextBuffer {
public:
    using TextBuffer::TextBuffer;
    void forEachPiece(const std::function<void(QStringView)>& piece) const override
    {
        blocks_ = text();
        blocks_.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
        for (qsizetype i = 0; i < blocks_.size(); i += 3)
            piece(QStringView(blocks_).mid(i, 3));
    }

private:
    mutable QString blocks_;
};
