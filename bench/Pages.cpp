/*
 * Builds test pages from short word and tag lists with a generator seeded afresh in each function.
 * The order of the draws is part of the result: one added, dropped or moved changes the page for a
 * given seed. Sizes are counted in characters, which equal UTF-8 bytes for the built-in lists, as
 * these are plain ASCII. Most pages are put together from line(), and sizes are lower bounds that
 * the last piece may pass.
 */
#include "Pages.h"

#include <QRandomGenerator>
#include <QStringList>

namespace {

const QStringList kWords = {"lorem", "ipsum", "dolor", "sit", "amet", "page", "editor",
                            "table", "river", "stone", "light", "window", "garden", "paper"};
const QStringList kTags = {"<P>", "</P>", "<B>", "</B>", "<I>", "</I>", "<A HREF=x.html>",
                           "</A>", "<Br>", "<Li>", "<Font Size=+1>", "</Font>"};

// tagChance is a percentage: 25 makes about one piece in four a tag. The list of words must not be
// empty. The last piece is never cut, so the line can run past length, and it ends in a blank.
QString line(QRandomGenerator& random, int length, int tagChance, const QStringList& words = kWords)
{
    QString l;
    while (l.size() < length) {
        if (int(random.bounded(100)) < tagChance)
            l += kTags[int(random.bounded(kTags.size()))];
        else
            l += words[int(random.bounded(words.size()))];
        l += QLatin1Char(' ');
    }
    return l;
}

}  // namespace

QString htmlPage(qsizetype bytes, unsigned seed)
{
    return htmlPageOf(kWords, bytes, seed);
}

QString htmlPageOf(const QStringList& words, qsizetype characters, unsigned seed)
{
    QRandomGenerator random(seed);
    QString page;
    page.reserve(characters + 200);
    while (page.size() < characters) {
        page += line(random, 40 + int(random.bounded(81)), 25, words);
        page += QLatin1Char('\n');
    }
    return page;
}

QString pageWithWord(qsizetype bytes, int count, const QString& word, unsigned seed)
{
    QRandomGenerator random(seed);
    QString page;
    page.reserve(bytes + 200);
    // Spread the word evenly over lines of filler that never holds it.
    const qsizetype every = std::max<qsizetype>(1, bytes / count);
    int placed = 0;
    while (page.size() < bytes || placed < count) {
        QString l = line(random, int(std::min<qsizetype>(every, 120)), 20);
        if (placed < count && page.size() >= placed * every) {
            l += word + QLatin1Char(' ');
            ++placed;
        }
        page += l;
        if (page.size() % 97 < 50)
            page += QLatin1Char('\n');
    }
    return page;
}

QString pageWithTags(qsizetype bytes, int tags, unsigned seed)
{
    QRandomGenerator random(seed);
    QString page;
    page.reserve(bytes + 200);
    // tags must not be zero. 5000 bytes and 200 tags give 25, so "<P>" is followed by at least 22
    // characters of filler.
    const qsizetype every = std::max<qsizetype>(1, bytes / tags);
    int placed = 0;
    while (placed < tags) {
        const QString& tag = kTags[int(random.bounded(kTags.size()))];
        QString filler;
        while (filler.size() + tag.size() < every)
            filler += kWords[int(random.bounded(kWords.size()))] + QLatin1Char(' ');
        page += tag;
        page += filler;
        ++placed;
        if (placed % 3 == 0)
            page += QLatin1Char('\n');
    }
    return page;
}

QString htmlLine(qsizetype bytes, unsigned seed)
{
    QRandomGenerator random(seed);
    return line(random, int(bytes), 25);
}

QString base64Line(qsizetype bytes, unsigned seed)
{
    static const char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QRandomGenerator random(seed);
    // Left unset because the loop writes each character.
    QString l(bytes, Qt::Uninitialized);
    for (QChar& c : l)
        c = QLatin1Char(digits[random.bounded(64)]);
    return l;
}
