/*
 * Checks that withAccessKeys marks in each caption the first letter or digit no earlier caption of
 * the list has taken, then that the real command table gets no clashing keys within one menu.
 */
#include "core/text/AccessKeys.h"
#include "core/commands/CommandTable.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

namespace {

TEST(AccessKeys, FirstFreeLetterOfEachCaption)
{
    // Case is ignored and earlier captions win: in Effects the letters E, f and e are already
    // taken by Edit and File, so c is marked.
    EXPECT_EQ(withAccessKeys({"File", "Edit", "Effects", "Format", "Style", "Symbol"}),
              QStringList({"&File", "&Edit", "Effe&cts", "F&ormat", "&Style", "S&ymbol"}));
    // No letter left: the caption stays; a literal ampersand is doubled.
    EXPECT_EQ(withAccessKeys({"ab", "ba", "a&b"}), QStringList({"&ab", "&ba", "a&&b"}));
    // Signs are passed over, and the second caption stays bare because its only digit is taken.
    EXPECT_EQ(withAccessKeys({"+1", "-1"}), QStringList({"+&1", "-1"}));
}

TEST(AccessKeys, UniqueWithinEveryMenu)
{
    QHash<QString, QStringList> captions;
    for (const CommandRow& c : commandTable()) {
        if (!c.parent.isEmpty() && c.action != CommandAction::Separator)
            captions[c.parent].append(c.caption);
    }
    for (auto it = captions.cbegin(); it != captions.cend(); ++it) {
        QSet<QChar> keys;
        for (const QString& keyed : withAccessKeys(it.value())) {
            const int amp = int(keyed.indexOf(QLatin1Char('&')));
            if (amp < 0)
                continue;
            // Lower-cased, so &S and &s in one menu count as a clash.
            const QChar key = keyed.at(amp + 1).toLower();
            EXPECT_FALSE(keys.contains(key)) << it.key().toStdString() << " " << keyed.toStdString();
            keys.insert(key);
        }
    }
}

}  // namespace
