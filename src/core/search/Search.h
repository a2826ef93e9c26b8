#pragma once

#include "core/screen/EditSurface.h"

#include <QString>

#include <functional>

class EditorCore;
class PageView;

// The options of a search from the dialogs' "Ignore case" and "Match whole
// words" boxes.
SearchOptions findOptions(bool ignoreCase, bool wholeWords);

struct FindFields {
    QString text;
    bool findFirst = true;  // else "Find next": from one past the selection's start
    bool ignoreCase = true;
    bool wholeWords = true;
};

struct ReplaceFields {
    QString text;
    QString replacement;
    bool fromStart = true;  // else "Down"
    bool ignoreCase = true;
    bool wholeWords = true;
    bool confirm = true;
};

enum class ReplaceAnswer { Yes, No, Cancel };

// Find, replace and strip tags on the page on screen; outcomes go to the
// message panel.
class Search {
public:
    Search(EditorCore& core, PageView& view);

    // After the Find dialog's Okay (the text is not empty).
    void runFind(const FindFields& fields);
    // False, and nothing searched, when there is no text to find yet.
    bool findNext(const FindFields& fields);
    // Find Next backwards: the nearest match before the selection.
    bool findPrevious(const FindFields& fields);
    // A whole replace run; `ask` answers the question for each match when
    // confirmation is on.
    void replace(const ReplaceFields& fields, const std::function<ReplaceAnswer()>& ask);
    // Removes every "<...>" inside the selection.
    void stripTags();

private:
    EditSurface& editor() const;
    void report(int found, const QString& text);

    EditorCore& core_;
    PageView& view_;
};
