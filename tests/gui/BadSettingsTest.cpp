#include "core/settings/SettingsFile.h"
#include "gui/MainWindowFixture.h"
#include "gui/window/Twips.h"

#include <QLabel>
#include <QRandomGenerator>

namespace {

struct BadFile {
    const char* name;
    QByteArray (*bytes)();
    const char* status;
    bool keptAside;  // not read as ours: kept as tglm.ini.bak before the first write
};

std::ostream& operator<<(std::ostream& os, const BadFile& b) { return os << b.name; }

QByteArray randomBytes()
{
    QRandomGenerator random(7);
    QByteArray b(64 * 1024, Qt::Uninitialized);
    for (char& c : b)
        c = char(random.bounded(256));
    return b;
}
QByteArray manyLines()
{
    QByteArray b;
    for (int i = 0; i < 10000; ++i)
        b += "\"line " + QByteArray::number(i) + "\"\r\n";
    return b;
}
QByteArray longLines()
{
    QByteArray b;
    for (int i = 0; i < 82; ++i)
        b += "\"" + QByteArray(1024 * 1024 / 8, 'x') + "\"\r\n";
    return b;
}
QByteArray outOfRange()
{
    QByteArray b;
    for (int i = 0; i < 69; ++i)
        b += "\"\"\r\n";
    b += "99999999999999999999999999\r\n-1e999\r\n\"\"\r\n-5\r\n99999999999\r\n"
         "-2147483649\r\n1e9\r\n-0.5\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n-99999999999999999999\r\n0\r\n";
    return b;
}

const char* const kNotOurs =
    "tglm.ini: not a settings file of ours, kept as tglm.ini.bak; defaults used.";

const BadFile kBadFiles[] = {
    {"random bytes", randomBytes, kNotOurs, true},
    {"10 000 lines", manyLines, "Tagloom", false},
    // Lines past 32 KiB read as empty, which leaves nothing in a line form.
    {"lines of 1 MB", longLines, kNotOurs, true},
    {"numbers out of range", outOfRange, "Tagloom", false},
    {"a directory by that name", nullptr,
     "tglm.ini: not a plain file of yours, left alone; defaults used, none saved.",
     false},
};

class BadSettings : public MainWindowTest, public ::testing::WithParamInterface<BadFile> {
protected:
    void beforeStart() override
    {
        if (GetParam().bytes)
            writeFile("tglm.ini", GetParam().bytes());
        else
            ASSERT_TRUE(QDir(workDir()).mkdir("tglm.ini"));
    }
};

TEST_P(BadSettings, StartWithTheDefaultsForWhatCouldNotBeRead)
{
    EXPECT_EQ(find<QLabel>("statusbar")->text(), GetParam().status);
    // The window is placed from clamped values: never smaller than the defaults' floor.
    const Twips twips = Twips::forWidget(window.get());
    EXPECT_GE(twips.fromPixels(window->width() + 8), 3000);
    EXPECT_GE(twips.fromPixels(window->height() + 26), 3000);
    EXPECT_GE(window->x(), 0);
    EXPECT_GE(window->y(), 0);
    // The editor works, and the settings are written whole afterwards where they can be.
    action("bold")->trigger();
    EXPECT_TRUE(editor()->text().contains("</", Qt::CaseInsensitive));
    window->saveSettings();
    if (GetParam().bytes) {
        const QByteArray written = readBytes(path("tglm.ini"));
        EXPECT_EQ(written.count("\r\n"), kSettingsLineCount);
        if (GetParam().keptAside)
            EXPECT_EQ(readBytes(path("tglm.ini.bak")), GetParam().bytes());
        else
            EXPECT_FALSE(QFile::exists(path("tglm.ini.bak")));
    } else {
        EXPECT_TRUE(QFileInfo(path("tglm.ini")).isDir());
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BadSettings, ::testing::ValuesIn(kBadFiles));

}  // namespace

namespace {

// A link planted as tglm.ini: the file it points at is never written, even
// by the settings a close writes.
class LinkedSettings : public MainWindowTest {
protected:
    void beforeStart() override
    {
        writeFile("bashrc", "export PATH=/the/user/own\n");
        ASSERT_TRUE(QFile::link(path("bashrc"), path("tglm.ini")));
    }
};

TEST_F(LinkedSettings, AreLeftAloneAndSaidSoOnce)
{
    EXPECT_EQ(find<QLabel>("statusbar")->text(),
              "tglm.ini: not a plain file of yours, left alone; defaults used, none saved.");
    EXPECT_TRUE(action("toolbar")->isChecked());
    window->saveSettings();
    window->close();
    window.reset();
    EXPECT_EQ(readBytes(path("bashrc")), "export PATH=/the/user/own\n");
    EXPECT_TRUE(QFileInfo(path("tglm.ini")).isSymLink());
}

}  // namespace
