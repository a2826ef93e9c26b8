#pragma once

#include "core/settings/TagOptions.h"

#include <QString>

// The anchor elements: a link, a mail link and a named anchor. Values are
// written by attributeValue(); the link text goes in as typed.

struct LinkFields {
    QString url;
    QString linkText;
};

// The link text rides inside the left tag, so the pair goes in at the caret
// once the selection it came from has been removed.
TagPair buildLink(const LinkFields& fields);

struct MailtoFields {
    QString address;
    bool italic = false;
    bool addressTag = false;
};

TagPair buildMailto(const MailtoFields& fields);

struct LabelFields {
    QString name;
};

// A lone tag: no closing "</A>".
TagPair buildLabel(const LabelFields& fields);
