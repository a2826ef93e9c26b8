#include "core/io/LegacyCodec.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A large page is encoded in parts side by side: its bytes are those of the
// page encoded whole, also where a part ends beside a surrogate pair.
TEST(LegacyCodecParts, ALargePageInPartsIsThePageWhole)
{
    const qsizetype total = qsizetype(4.5 * 1024 * 1024);
    const qsizetype firstPart = total / 2 + 1;
    const QString text = QString(firstPart - 1, u'a') + QStringLiteral("\U00020000") +
                         QString(total - firstPart - 1, u'b');
    ASSERT_EQ(text.size(), total);
    std::vector<qsizetype> unheld;
    const QByteArray whole = encodeLegacy(TextEncoding::Gb18030, text, false, unheld);
    ASSERT_TRUE(unheld.empty());
    // One piece, and the same text in many.
    const QStringView view(text);
    const std::vector<std::vector<QStringView>> ways = {
        {view},
        {view.first(1000), view.sliced(1000, firstPart - 1000), view.sliced(firstPart)},
    };
    for (const std::vector<QStringView>& pieces : ways) {
        std::vector<QByteArray> parts;
        ASSERT_TRUE(encodeLegacyPieces(TextEncoding::Gb18030, pieces, parts));
        QByteArray joined;
        for (const QByteArray& part : parts)
            joined += part;
        EXPECT_EQ(joined.size(), whole.size());
        EXPECT_TRUE(joined == whole);
    }
    // A character the encoding lacks, in any part, is told.
    std::vector<QByteArray> parts;
    const QString lacking = text.left(total - 1) + QChar(0xFFFE);
    EXPECT_FALSE(encodeLegacyPieces(TextEncoding::ShiftJis, {QStringView(lacking)}, parts));
}

}  // namespace
