#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// What a finding of the page check is: tidy's errors, its warnings and its
// accessibility findings. Its notes on markup usage are not shown.
enum class FindingKind { Error, Warning, Access };

// One finding, where tidy puts it: line and column from 1, a column counting
// characters (a surrogate pair is one), as the page's own line readout does.
// Line 0 is a finding about the page as a whole.
struct Finding {
    int line = 0;
    int column = 0;
    FindingKind kind = FindingKind::Warning;
    QString message;
    // The range of the checked text it names, in UTF-16 units: the tag, the
    // entity or the word at its place (-1 for the page as a whole).
    int start = -1;
    int length = 0;
    friend bool operator==(const Finding&, const Finding&) = default;
};

// The doctype a page without one is checked as: the legacy one this editor's
// tags belong to, or HTML5.
enum class AssumedDoctype { Html401Transitional = 0, Html5 = 1 };

struct CheckOptions {
    AssumedDoctype doctype = AssumedDoctype::Html401Transitional;
    bool accessibility = false;  // tidy's priority 1 accessibility checks
    friend bool operator==(const CheckOptions&, const CheckOptions&) = default;
};

// A page larger than this (its size as the size panel counts it) is checked
// only on command, and told that it may take a moment: tidy takes about a
// second for 8 MB.
constexpr qint64 kLargeCheckedPage = 8 * 1024 * 1024;

// The findings of libtidy's parse and diagnostics on `text`, in the order
// tidy reports them. The text is only read: tidy's cleaned page is never
// written out.
QList<Finding> checkPage(QStringView text, const CheckOptions& options);

// Fills in the range each finding names in `text`, in one pass over it.
void markFindings(QStringView text, QList<Finding>& findings);

// "error", "warning", "access": the kind as the Page check window names it.
QString kindName(FindingKind kind);

// Whether the page declares its own doctype (before anything but blanks and
// comments), so that no doctype is assumed for it.
bool hasOwnDoctype(QStringView text);
