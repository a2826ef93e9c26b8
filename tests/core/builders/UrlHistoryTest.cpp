/*
 * Checks how rememberUrl updates a list of addresses with the newest on top. It changes the list
 * in place and returns true only when it added an entry, so each test looks at both the result and
 * the list.
 */
#include "core/builders/UrlHistory.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Gives u1 at the top down to the given number at the bottom, and an empty list for 0.
QStringList numbered(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list.append(QStringLiteral("u%1").arg(i));
    return list;
}

TEST(UrlHistory, NewUrlGoesOnTop)
{
    QStringList history = {"b.htm", "c.htm"};
    EXPECT_TRUE(rememberUrl(history, "a.htm"));
    EXPECT_EQ(history, QStringList({"a.htm", "b.htm", "c.htm"}));
}

TEST(UrlHistory, KnownUrlKeepsTheOrder)
{
    QStringList history = {"a.htm", "b.htm", "c.htm"};
    EXPECT_FALSE(rememberUrl(history, "c.htm"));
    EXPECT_EQ(history, QStringList({"a.htm", "b.htm", "c.htm"}));
}

TEST(UrlHistory, LetterCaseMakesANewEntry)
{
    QStringList history = {"a.htm"};
    EXPECT_TRUE(rememberUrl(history, "A.htm"));
    EXPECT_EQ(history, QStringList({"A.htm", "a.htm"}));
}

TEST(UrlHistory, EmptyUrlIsNeverAdded)
{
    for (int count : {0, 3, kUrlHistoryLength}) {
        QStringList history = numbered(count);
        EXPECT_FALSE(rememberUrl(history, QString()));
        // A null string and an empty one are different states in Qt, so both are tried.
        EXPECT_FALSE(rememberUrl(history, QStringLiteral("")));
        EXPECT_EQ(history, numbered(count));
    }
}

TEST(UrlHistory, FullHistoryDropsItsOldest)
{
    QStringList history = numbered(kUrlHistoryLength);
    EXPECT_TRUE(rememberUrl(history, "new"));
    ASSERT_EQ(history.size(), kUrlHistoryLength);
    EXPECT_EQ(history.first(), "new");
    EXPECT_EQ(history.at(1), "u1");
    // The new entry moves the others down one place, so u25 falls off and u24 becomes the last.
    EXPECT_EQ(history.last(), "u24");

    // The bottom entry still counts until it drops off.
    QStringList full = numbered(kUrlHistoryLength);
    EXPECT_FALSE(rememberUrl(full, "u25"));
    EXPECT_EQ(full, numbered(kUrlHistoryLength));
}

}  // namespace
