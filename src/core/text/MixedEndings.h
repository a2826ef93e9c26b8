#pragma once

#include "core/text/TextWriter.h"

#include <QStringView>
#include <QtGlobal>

#include <vector>

// The line breaks of a document whose lines do not all end alike. The page's
// text holds every break as '\n'; this is kept beside it, so that saving can
// give each line that is still there unchanged its own ending back.
struct MixedEndings {
    std::vector<quint64> lineHashes;  // one a line, the one after the last break too
    std::vector<LineEnding> breaks;   // one a break: breaks[i] ends line i
    friend bool operator==(const MixedEndings&, const MixedEndings&) = default;
};

// The ending most breaks use: ties go to CRLF, then LF; no break at all is LF.
LineEnding mostUsedEnding(qsizetype crlf, qsizetype lf, qsizetype cr);

// Hashes lines as their text comes in, in pieces cut anywhere. Two lines
// that hash alike count as the same line: at worst a changed line keeps its
// ending.
class LineHasher {
public:
    // Which characters end a line: '\n' alone (a text as it is read and
    // written), or U+2029 as well (the pieces of a page, whose blocks end so).
    enum class Breaks { Newline, NewlineOrParagraph };
    explicit LineHasher(Breaks breaks) : paragraphs_(breaks == Breaks::NewlineOrParagraph) {}

    void add(QStringView piece);
    // The hash of every line, the last (maybe empty) one included.
    std::vector<quint64> finish();

private:
    const char16_t* nextBreak(const char16_t* from, const char16_t* end) const;
    void addRun(const char16_t* from, const char16_t* end);
    void mix(quint64 units);
    void endLine();

    bool paragraphs_;
    // Words of four code units go alternately into two hashes, which do not
    // wait for each other.
    quint64 hash_[2] = {0, 0};
    bool odd_ = false;  // the next word goes into the second
    quint64 length_ = 0;
    quint64 pending_ = 0;  // up to three code units not yet mixed in
    int pendingUnits_ = 0;
    std::vector<quint64> lines_;
};

// The endings for the breaks of a text whose lines hash to `now`: a line found
// unchanged against `original` (by the common start and end, by lines found
// once on both sides and in the same order, and line for line between those
// where the counts agree) keeps its original ending; every other break gets
// `majority`.
std::vector<LineEnding> endingsFor(const MixedEndings& original, const std::vector<quint64>& now,
                                   LineEnding majority);
