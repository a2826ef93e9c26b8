#pragma once

#include <QString>
#include <QStringList>

// What `tagloom [OPTION]... [FILE]...` asks for.
struct CommandLine {
    enum class Ask { Run, Help, Version, Error };
    Ask ask = Ask::Run;
    // What to print for Help and Version (standard output) and Error
    // (standard error).
    QString text;
    // The files to open, in the order given, absolute and cleaned.
    QStringList files;
};

// `arguments` as QCoreApplication::arguments() gives them, the program first.
// A relative name is taken from `directory`, where the command was given; a
// file: URL is taken as the local file it names.
CommandLine parseCommandLine(const QStringList& arguments, const QString& directory);

// `arguments` without the options the toolkit takes for itself (-platform
// NAME, -style=NAME, -reverse, ...), each with its value, up to a "--"; what
// is left can be read before the toolkit starts.
QStringList withoutToolkitOptions(const QStringList& arguments);
