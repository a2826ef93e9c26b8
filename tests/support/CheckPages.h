#pragma once

#include "core/check/PageCheck.h"

#include <QString>

#include <ostream>
#include <vector>

// Pages with faults tidy must find, and where: the finding's line and column
// and the text that stands at that place in the page.
struct FaultCase {
    const char* name;
    QString page;
    CheckOptions options;
    int line;
    int column;
    FindingKind kind;
    const char* message;  // a part of tidy's message
    const char* there;    // what the page holds from the finding's place on
};

inline std::ostream& operator<<(std::ostream& os, const FaultCase& c) { return os << c.name; }

// A page of ours with a doctype, its body's first line on line 3.
inline QString withBody(const char* body)
{
    return QStringLiteral("<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n") +
           QString::fromUtf8(body) + QStringLiteral("\n</body></html>\n");
}

// The same without a doctype, so that one is assumed; the body on line 2.
inline QString withoutDoctype(const char* body)
{
    return QStringLiteral("<html><head><title>t</title></head><body>\n") +
           QString::fromUtf8(body) + QStringLiteral("\n</body></html>\n");
}

inline const std::vector<FaultCase>& faultCases()
{
    using K = FindingKind;
    const CheckOptions html5{AssumedDoctype::Html5, false};
    const CheckOptions legacy{AssumedDoctype::Html401Transitional, false};
    const CheckOptions access{AssumedDoctype::Html5, true};
    static const std::vector<FaultCase> cases = {
        {"end tag that closes nothing", withBody("<p>a</b></p>"), html5, 3, 5, K::Warning,
         "discarding unexpected </b>", "</b>"},
        {"element never closed", withBody("<p>a <span>x</p>"), html5, 3, 6, K::Warning,
         "missing </span> before </p>", "<span>"},
        {"attribute the tag does not have", withBody("<img src=\"a.png\" alt=\"\" hreff=\"x\">"),
         html5, 3, 1, K::Warning, "proprietary attribute \"hreff\"", "<img"},
        {"list item outside a list", withoutDoctype("<li>x</li>"), legacy, 2, 1, K::Warning,
         "<li> isn't allowed in <body> elements", "<li>"},
        {"duplicate id", withBody("<p id=\"a\">1</p><p id=\"a\">2</p>"), html5, 3, 16, K::Warning,
         "anchor \"a\" already defined", "<p id=\"a\">2"},
        {"image without alt", withBody("<p><img src=\"a.png\"></p>"), html5, 3, 4, K::Warning,
         "lacks \"alt\" attribute", "<img"},
        {"entity without its semicolon", withBody("<p>x &nbsp y</p>"), html5, 3, 6, K::Warning,
         "\"&nbsp\" doesn't end in ';'", "&nbsp"},
        {"columns count characters", withBody("<p>\t\xc3\xa9\xf0\x9f\x98\x80 <b>x</p>"), html5, 3, 8,
         K::Warning, "missing </b> before </p>", "<b>"},
        {"tag tidy does not know", withoutDoctype("<p><custom-tag>a</custom-tag></p>"), legacy, 2, 4,
         K::Error, "<custom-tag> is not recognized", "<custom-tag>"},
        {"Netscape tag", withoutDoctype("<p><nobr>x</nobr></p>"), legacy, 2, 4, K::Warning,
         "<nobr> is not approved by W3C", "<nobr>"},
        {"accessibility", withBody("<p><img src=\"a.png\"></p>"), access, 3, 4, K::Access,
         "<img> missing 'alt' text", "<img"},
    };
    return cases;
}
