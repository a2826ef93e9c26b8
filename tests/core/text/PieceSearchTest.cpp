#include "core/text/TextSearch.h"
#include "core/screen/EditSurface.h"
#include "core/text/PieceSearch.h"
#include "support/FindCases.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The text cut into pieces of the given sizes, a line break given as U+2029
// where `paragraphs`.
PieceSource cutInto(const QString& text, std::vector<int> sizes, bool paragraphs)
{
    return [text, sizes, paragraphs](const std::function<void(QStringView)>& piece) {
        QString shown = text;
        if (paragraphs)
            shown.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
        qsizetype at = 0;
        for (size_t i = 0; at < shown.size(); ++i) {
            const qsizetype n = std::min<qsizetype>(sizes[i % sizes.size()], shown.size() - at);
            piece(QStringView(shown).sliced(at, n));
            at += n;
        }
    };
}

class PieceSearchCases : public ::testing::TestWithParam<FindCase> {};

// The cases every search answers, with the text cut at every place.
TEST_P(PieceSearchCases, AnswersAsTheWholeText)
{
    const FindCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    const QString what = QString::fromUtf8(c.what);
    for (int size = 1; size <= std::max<int>(1, int(text.size())); ++size) {
        const int at = findInPieces(cutInto(text, {size}, size % 2 == 0), what, c.start, c.end,
                                    c.options);
        EXPECT_EQ(at, c.expected) << "pieces of " << size;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PieceSearchCases, ::testing::ValuesIn(kFindCases));

// Long texts of few letters, so that matches, near misses and word edges are
// many, cut in pieces of every size around the window's: the same answers as
// findText() over the whole text.
TEST(PieceSearch, AnswersAsTheWholeTextOnLongTexts)
{
    std::mt19937 random(7);
    const QString letters = QStringLiteral("abAB \n-");
    for (int round = 0; round < 60; ++round) {
        QString text;
        const int length = round < 30 ? 200 : 70000 + int(random() % 70000);
        for (int i = 0; i < length; ++i)
            text += letters[int(random() % letters.size())];
        QString what;
        for (int i = 0, n = 1 + int(random() % 4); i < n; ++i)
            what += letters[int(random() % 5)];
        const SearchOptions options = kEverySearchOptions[random() % 4];
        const int start = int(random() % unsigned(length));
        const int end = random() % 3 == 0 ? -1 : start + int(random() % unsigned(length));
        const std::vector<int> sizes = {1 + int(random() % 70000), 1 + int(random() % 7), 65536};
        const int expected = findText(text, what, start, end, options);
        EXPECT_EQ(findInPieces(cutInto(text, sizes, round % 2 == 1), what, start, end, options),
                  expected)
            << "round " << round << " what '" << qPrintable(what) << "' options "
            << ::testing::PrintToString(options)
            << " from " << start << " to " << end;
    }
}

}  // namespace
