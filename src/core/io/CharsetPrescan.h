#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

// The charset a page declares, found as a browser looks for it before it reads
// the page: a <meta charset>, or a <meta http-equiv="Content-Type"> whose
// content names a charset; comments and other tags are stepped over, and
// nothing past `limit` units is looked at. An XML declaration's encoding
// counts where no meta names one.
struct DeclaredCharset {
    QByteArray label;      // as written, ASCII lower case; empty when none
    qsizetype from = -1;   // where the label (the whole attribute value) is
    qsizetype to = -1;
    bool xml = false;      // from the XML declaration
    bool found() const { return from >= 0; }
};

constexpr qsizetype kPrescanLimit = 1024;

DeclaredCharset declaredCharset(QByteArrayView bytes, qsizetype limit = kPrescanLimit);
// The same over a page's text, for rewriting the declaration.
DeclaredCharset declaredCharset(QStringView text, qsizetype limit);
