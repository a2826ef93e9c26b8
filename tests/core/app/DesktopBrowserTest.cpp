/*
 * Checks which desktop entries count as this editor's own: by the entry's id, by the program name
 * in its command line, or by the path of a temporary file that plays the editor's program.
 */
#include "core/app/DesktopBrowser.h"

#include "support/TempDirTest.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class StartsThisEditor : public TempDirTest {};

TEST_F(StartsThisEditor, ByIdByNameOrByTheProgramFile)
{
    QFile file(path("copy"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QFile::setPermissions(path("copy"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString self = path("copy");
    struct Case {
        const char* id;
        QString commandLine;
        bool editor;
    };
    // The first row matches by its id, whatever the command. In the others the program decides:
    // env and its assignment are passed over, and a longer word such as tagloomish is no match.
    const Case cases[] = {
        {"org.tagloom.Tagloom.desktop", "anything %u", true},
        {"a.desktop", "tagloom %U", true},
        {"a.desktop", "/usr/bin/tagloom-desktop %F", true},
        {"a.desktop", "env LANG=C tagloom %u", true},
        {"a.desktop", "\"" + self + "\" %u", true},
        {"a.desktop", "firefox-esr %u", false},
        {"a.desktop", "/usr/bin/chromium %U", false},
        {"a.desktop", "tagloomish %u", false},
        {"a.desktop", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopBrowser::startsThisEditor(c.id, c.commandLine, self), c.editor)
            << c.id << " " << qPrintable(c.commandLine);
}

}  // namespace
