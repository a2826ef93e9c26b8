#pragma once

#include "core/io/FileResult.h"
#include "core/io/FileStamp.h"
#include "core/settings/Settings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// tglm.ini: 91 lines, one item a line, CR LF after every line. New lines only
// ever come at the end, so an editor that reads the first 82 still reads the
// file, and a file that ends early reads its missing lines as their defaults.
constexpr int kSettingsLineCount = 91;
// A larger file is not read; a longer line reads as an empty one.
constexpr qint64 kSettingsFileLimit = 16 * 1024 * 1024;
constexpr qsizetype kSettingsLineLimit = 32 * 1024;
// The URL history keeps this many entries.
constexpr int kUrlHistorySize = 25;

// One item of the file. Texts are written between double quotes; a text that
// holds a double quote, a CR or an LF is written in the escaped form
// ~"..." (backslash escapes \\ \" \r \n), which no plain line can be mistaken for.
QString encodeText(const QString& text);
QString encodeNumber(double value);
QString encodeBoolean(bool value);

// Reading one line (without its line ending). nullopt: the line holds no item
// of that type (an empty line, or another type).
std::optional<QString> decodeText(const QString& line);
std::optional<double> decodeNumber(const QString& line);
std::optional<bool> decodeBoolean(const QString& line);

// The whole file as written by SaveSettings.
QByteArray writeSettings(const Settings& settings);

// Applies every record of `bytes` that can be read to `settings`; the others keep
// their values, but Toolbar, Netscape Tags and Auto Help count as off when
// their records are missing, Colour Tags, which files of 82 lines lack, is on
// when its record is missing or unreadable, and the page check's doctype and
// accessibility lines, which files of 83 lack, read as HTML 4.01 Transitional
// and off, and Check as I Type, which files of 85 lack, is off.
void readSettings(const QByteArray& bytes, Settings& settings);

// Whether `bytes` read as a settings file of ours: at least a third of its
// lines (of the first kSettingsLineCount) hold an item in one of the line forms.
bool looksLikeSettings(const QByteArray& bytes);

// A newest-first list that two editors changed: the entries `mine` gained
// since it was `base` come first, then `theirs` in its order, each entry once,
// at most `capacity` of them.
QStringList mergeNewest(const QStringList& mine, const QStringList& base,
                        const QStringList& theirs, int capacity);

// Window geometry below the minimum goes back to the defaults (an empty value
// counts as 0): top 1125, left 1335, height 5970, width 8625.
void clampGeometry(Settings& settings);

// What a read of the settings file came to.
struct SettingsRead {
    FileResult result;
    bool settings = false;  // the bytes read as a settings file of ours
    FileStamp stamp;        // of the file read
    bool ok() const { return result.ok() && settings; }
};
// Reads the file over the record when it is a settings file of ours, and
// applies the clamps either way. The program's own load, under its lock.
SettingsRead loadSettingsFile(const QString& path, Settings& settings);

// Replaces the file whole, or leaves the old one untouched when writing fails
// or someone else's file stands there.
FileResult saveSettingsFile(const QString& path, const Settings& settings);
