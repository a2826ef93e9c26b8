// Colours given at draw time land on their own letters, selections over
// them, in text that runs either way.
#include "gui/editor/ColouredText.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

const QColor kPaper(Qt::white);
const QColor kInk(Qt::black);

QTextLayout::FormatRange range(int start, int length, const QColor& ink,
                               const QColor& background = QColor())
{
    QTextCharFormat format;
    format.setForeground(ink);
    if (background.isValid())
        format.setBackground(background);
    return {start, length, format};
}

struct Drawn {
    QString what;
    QString text;
    QList<QTextLayout::FormatRange> colours;
    QList<QTextLayout::FormatRange> selections;
    // A letter for each character: the colour its glyph is drawn in
    // ('k' ink, 'r' red, 'b' blue, 'g' green, ' ' nothing drawn).
    QString expected;
};

char letterOf(QRgb pixel)
{
    const std::pair<QColor, char> known[] = {
        {kInk, 'k'}, {Qt::red, 'r'}, {Qt::blue, 'b'}, {Qt::green, 'g'}};
    for (const auto& [colour, letter] : known)
        if (colour.rgb() == pixel)
            return letter;
    return '?';
}

TEST(ColouredText, EachLetterIsDrawnInItsStretchsPen)
{
    const QString hebrew = QStringLiteral("\u05e9\u05dc\u05d5\u05dd");
    const Drawn cases[] = {
        {"colours and plain text between them", "abc de fgh",
         {range(0, 3, Qt::red), range(7, 3, Qt::blue)}, {}, "rrr kk bbb"},
        {"a selection's pen over the colours", "abc de fgh",
         {range(0, 3, Qt::red), range(7, 3, Qt::blue)}, {range(2, 6, Qt::green, Qt::yellow)},
         "rrg gg gbb"},
        {"a run right to left between coloured ones", "ab " + hebrew + " cd",
         {range(0, 2, Qt::red), range(3, 4, Qt::blue), range(8, 2, Qt::red)}, {}, "rr bbbb rr"},
        {"a coloured run inside right-to-left text", hebrew + hebrew,
         {range(2, 4, Qt::blue)}, {}, "kkbbbbkk"},
    };
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(40);
    // Every pixel a glyph touches is its pen's, so each reads back exactly.
    font.setStyleStrategy(QFont::NoAntialias);
    for (const Drawn& c : cases) {
        QTextLayout layout(c.text, font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(4000);
        layout.endLayout();
        QImage image(int(line.naturalTextWidth()) + 20, int(line.height()) + 4,
                     QImage::Format_RGB32);
        image.fill(kPaper);
        {
            QPainter painter(&image);
            painter.setPen(kInk);
            drawColoured(painter, layout, QPointF(2, 2), c.colours, c.selections, QRectF());
        }
        QString seen;
        for (int k = 0; k < c.text.size(); ++k) {
            // The character's cell, less a pixel each side for glyphs that touch it.
            const qreal x1 = line.cursorToX(k);
            const qreal x2 = line.cursorToX(k + 1);
            const int left = int(std::min(x1, x2)) + 2 + 1;
            const int right = int(std::max(x1, x2)) + 2 - 1;
            QSet<char> inks;
            for (int y = 0; y < image.height(); ++y)
                for (int x = left; x < right; ++x) {
                    const QRgb p = image.pixel(x, y);
                    if (p != kPaper.rgb() && p != QColor(Qt::yellow).rgb())
                        inks.insert(letterOf(p));
                }
            seen += QLatin1Char(inks.isEmpty() ? ' ' : inks.size() == 1 ? *inks.begin() : '*');
        }
        EXPECT_EQ(seen, c.expected) << c.what.toStdString();
    }
}

}  // namespace
