#pragma once

#include "core/app/EditorCore.h"
#include "core/search/Search.h"
#include "core/text/TextBuffer.h"
#include "support/RecordingPageView.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

class PageEditor;
class QWidget;

// Where the choices of a run come from: a seed (the tests) or the bytes of an
// input (the fuzz target).
class StepChoices {
public:
    virtual ~StepChoices() = default;
    // A number in [0, n); 0 when n <= 1.
    virtual int pick(int n) = 0;
    // No more choices worth making (an input used up).
    virtual bool exhausted() const { return false; }

    int between(int low, int high) { return low + pick(high - low + 1); }
    bool chance(int percent) { return pick(100) < percent; }
};

// The same numbers from the same seed on every machine and library.
class SeededChoices : public StepChoices {
public:
    explicit SeededChoices(uint64_t seed) : state_(seed) {}
    int pick(int n) override;

private:
    uint64_t state_;
};

// Each choice reads the next bytes of the input.
class ByteChoices : public StepChoices {
public:
    ByteChoices(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    int pick(int n) override;
    bool exhausted() const override { return at_ >= size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Edits the page view by keys, the clipboard and its own calls, and the plain
// buffer by what each edit means, each with an editing core of its own for
// tags, undo, replace and strip; then tells whether the two still agree. Lines
// are made around the length at which the page view holds a line in pieces,
// and around the pieces' length, so that pieces are joined and split as the
// edits go.
class PageViewRun {
public:
    // The page view is shown in a window of its own, `width` pixels wide.
    PageViewRun(bool wrap, int width);
    ~PageViewRun();

    bool wrap() const { return wrap_; }

    // Both start over with this text, fresh editing cores and the caret at 0.
    void begin(const QString& text);

    // One edit chosen by `choices` on both; returns what it was, in words
    // that are enough to see the edit again.
    QString step(StepChoices& choices);

    // Empty while both agree, else what differs (the first thing found).
    QString mismatch() const;

    // How often, since begin(), the number of lines longer than the length at
    // which the view holds a line in pieces went up or down: a run that never
    // crosses it leaves the joins untried.
    int crossings() const { return crossings_; }

    // The last steps, oldest first, for a failure message.
    QString recentSteps() const;

    // A page: a few lines, some about as long as the line at which the view
    // holds a line in pieces, some about a whole number of pieces long, some
    // short; words with blanks between them, or one run with no blank.
    static QString makePage(StepChoices& choices, int lines);
    // Text to paste: a few characters, or lines like a page's (unless `few`).
    static QString makeChunk(StepChoices& choices, bool few = false);

    // For messages: control characters, non-ASCII and long texts made readable.
    static QString shown(const QString& text, int most = 60);

private:
    QString typeKeys(StepChoices& choices);
    QString eraseKey(StepChoices& choices, bool backwards);
    QString enterKey();
    QString paste(StepChoices& choices);
    QString selectRange(StepChoices& choices);
    QString cutOrCopy(StepChoices& choices);
    QString arrowKeys(StepChoices& choices, bool extend);
    QString homeOrEnd(StepChoices& choices);
    QString insertTags(StepChoices& choices);
    QString undo(StepChoices& choices);
    QString switchPage(StepChoices& choices);
    QString findText(StepChoices& choices);
    QString replaceText(StepChoices& choices);
    QString stripTags(StepChoices& choices);
    // Text to look for: what the reference holds at `at`, or made up.
    QString needle(StepChoices& choices, int at, int length) const;
    QString resizeView(StepChoices& choices);

    // A position of the reference text worth editing at: a line's ends, about
    // the long-line length into a line, a piece boundary, or anywhere.
    int placeNear(StepChoices& choices) const;
    int lineStartAt(int pos) const;
    int lineEndAt(int pos) const;
    int countLongLines() const;
    // After a step that sets the selection: the buffer's selection, with the
    // caret at the end the view's caret is at.
    void caretSideFromView();
    void setReferenceSelection(int anchor, int caret);
    void newCores();

    bool wrap_;
    int width_;
    std::unique_ptr<QWidget> window_;
    PageEditor* view_ = nullptr;
    TextBuffer reference_;
    // The view's caret may stand on either end of the selection; the buffer's
    // cannot, so it is kept here.
    int anchor_ = 0;
    int caret_ = 0;
    QTemporaryDir undoDirectory_;
    std::unique_ptr<EditorCore> viewCore_;
    std::unique_ptr<EditorCore> referenceCore_;
    RecordingPageView viewPanels_;
    RecordingPageView referencePanels_;
    std::unique_ptr<Search> viewSearch_;
    std::unique_ptr<Search> referenceSearch_;
    // A difference seen in the middle of a step, reported after it.
    QString midStep_;
    QStringList recent_;
    int longLines_ = 0;
    int crossings_ = 0;
};
