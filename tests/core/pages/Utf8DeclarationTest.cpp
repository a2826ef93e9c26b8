/*
 * Checks how a page's markup is changed so that it declares UTF-8. A table gives each page before
 * and after; utf8DeclarationEdits works out edits from the old text, withEdits applies them to
 * that same text, and the result must match the expected page exactly, so quoting, letter case and
 * line breaks around the charset count too.
 */
#include "core/pages/Utf8Declaration.h"
#include "support/CaseName.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct DeclarationCase {
    const char* name;
    const char* before;
    const char* after;
};

// GoogleTest prints a failing parameter through this operator; without it the report would show
// the struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const DeclarationCase& c) { return os << c.name; }

// Where before and after are equal, no change may come out: with no head there is nowhere to put a
// meta, and an existing "UTF-8" keeps its capitals. An XML declaration alone does not spare the
// page a meta, which goes directly after the head's opening tag, attributes included.
const DeclarationCase kDeclarations[] = {
    {"meta charset", "<head><meta charset=\"shift_jis\"></head>", "<head><meta charset=\"utf-8\"></head>"},
    {"meta charset unquoted, upper case", "<HEAD><META CHARSET=Shift_JIS></HEAD>",
     "<HEAD><META CHARSET=utf-8></HEAD>"},
    {"http-equiv: only the charset changes",
     "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">",
     "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"},
    {"XML declaration, and a meta where there is none",
     "<?xml version=\"1.0\" encoding=\"EUC-JP\"?>\n<html><head><title>t</title></head>",
     "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<html><head><meta charset=\"utf-8\"><title>t</title></head>"},
    {"XML declaration and a meta", "<?xml version='1.0' encoding='koi8-r'?><head><meta charset=koi8-r>",
     "<?xml version='1.0' encoding='utf-8'?><head><meta charset=utf-8>"},
    {"no declaration: a meta at the start of head", "<html>\n<head lang=\"ja\">\n<title>t</title>",
     "<html>\n<head lang=\"ja\"><meta charset=\"utf-8\">\n<title>t</title>"},
    {"a head in a comment is not the head", "<!-- <head> --><html><head></head>",
     "<!-- <head> --><html><head><meta charset=\"utf-8\"></head>"},
    {"header is no head", "<header><p>x</p></header>", "<header><p>x</p></header>"},
    {"no declaration and no head", "<p>x</p>", "<p>x</p>"},
    {"a meta in a comment is no declaration", "<head><!-- <meta charset=koi8-r> -->",
     "<head><meta charset=\"utf-8\"><!-- <meta charset=koi8-r> -->"},
    {"already UTF-8", "<head><meta charset=\"UTF-8\">", "<head><meta charset=\"UTF-8\">"},
};

class Utf8Declaration : public ::testing::TestWithParam<DeclarationCase> {};

TEST_P(Utf8Declaration, MakesThePageDeclareUtf8)
{
    const DeclarationCase& c = GetParam();
    const QString before = QString::fromUtf8(c.before);
    EXPECT_EQ(withEdits(before, utf8DeclarationEdits(before)), QString::fromUtf8(c.after));
}

INSTANTIATE_TEST_SUITE_P(Pages, Utf8Declaration, ::testing::ValuesIn(kDeclarations),
                         caseName<DeclarationCase>);

}  // namespace
