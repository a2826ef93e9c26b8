#pragma once

#include <QString>
#include <QStringList>

// Generated HTML of a realistic shape: lines of 40 to 120 characters, tags and
// text mixed. The same seed gives the same page.
QString htmlPage(qsizetype bytes, unsigned seed = 1);

// The same shape in other words, of about `characters` characters.
QString htmlPageOf(const QStringList& words, qsizetype characters, unsigned seed = 6);

// A page of about `bytes` holding `count` occurrences of `word` as a whole word.
QString pageWithWord(qsizetype bytes, int count, const QString& word, unsigned seed = 2);

// A page of about `bytes` holding `tags` tags.
QString pageWithTags(qsizetype bytes, int tags, unsigned seed = 3);

// One line of about `bytes`, never broken: the tags and words of htmlPage, a
// blank after each.
QString htmlLine(qsizetype bytes, unsigned seed = 4);

// One line of `bytes` with no blank, like a picture held in the page as base64.
QString base64Line(qsizetype bytes, unsigned seed = 5);
