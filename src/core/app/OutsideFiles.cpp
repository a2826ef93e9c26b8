/*
 * Turns the program's arguments into either a text to print or a list of absolute file names.
 * Arguments that still hold toolkit options go through withoutToolkitOptions() first, since the
 * parser would report those as unknown. Help, version and errors are answered in that order, and
 * files are listed only when none of them applies. Nothing is printed or opened here, and no name
 * is checked against the disk.
 */
#include "core/app/OutsideFiles.h"

#include "core/app/Product.h"

#include <QCommandLineParser>
#include <QDir>
#include <QUrl>

namespace {

QString absoluteName(const QString& argument, const QString& directory)
{
    // A desktop may hand over URLs; only local ones name a file.
    QString name = argument;
    if (argument.startsWith(QLatin1String("file:"))) {
        const QUrl url(argument);
        if (url.isLocalFile())
            name = url.toLocalFile();
    }
    // From /home/u, "x/../b.html" gives "/home/u/b.html"; an absolute name ignores the directory.
    // The cleaning works on the text alone and follows no links.
    return QDir::cleanPath(QDir(directory).absoluteFilePath(name));
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments, const QString& directory)
{
    QCommandLineParser parser;
    // "-platform" is one unknown option, not nine unknown letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("An HTML source editor. Each FILE is opened into a page of its own, "
                       "pages 1, 2, 3, ... in order\n(100 at most); a relative name is taken "
                       "from the current directory. The editor keeps its\nsettings, template "
                       "and scratch files in the directory it is started in."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and exits."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A file to open, as File > Open opens it."),
                                 QStringLiteral("[FILE]..."));

    CommandLine line;
    // parse() only reports, where process() would print and exit by itself; the caller decides
    // what to do with the answer.
    const bool parsed = parser.parse(arguments);
    // Looked at before `parsed`, so that --help beside an unknown option still shows the help.
    if (parser.isSet(help)) {
        // The usage line names the command, whatever path started it.
        line.ask = CommandLine::Ask::Help;
        // The section from 1 on drops the usage line that Qt puts first.
        line.text = QStringLiteral("Usage: tagloom [OPTION]... [FILE]...\n") +
                    parser.helpText().section(QLatin1Char('\n'), 1);
        return line;
    }
    if (parser.isSet(version)) {
        line.ask = CommandLine::Ask::Version;
        line.text = productName() + QLatin1Char(' ') + productVersion() + QLatin1Char('\n');
        return line;
    }
    if (!parsed) {
        line.ask = CommandLine::Ask::Error;
        line.text = QStringLiteral("tagloom: ") + parser.errorText() +
                    QStringLiteral("\nUsage: tagloom [OPTION]... [FILE]...\n"
                                   "Try 'tagloom --help' for more information.\n");
        return line;
    }
    // The order given is the order of the pages; a name given twice is listed twice.
    for (const QString& argument : parser.positionalArguments())
        line.files.append(absoluteName(argument, directory));
    return line;
}

QStringList withoutToolkitOptions(const QStringList& arguments)
{
    // The toolkit's options, with one dash or two; those of the first list
    // take the next argument as their value unless written with "=".
    static const QStringList withValue = {
        QStringLiteral("platform"),     QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"), QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"), QStringLiteral("geometry"),
        QStringLiteral("qwindowtitle"), QStringLiteral("title"),
        QStringLiteral("qwindowicon"),  QStringLiteral("icon"),
        QStringLiteral("session"),      QStringLiteral("display"),
        QStringLiteral("name"),         QStringLiteral("style"),
        QStringLiteral("stylesheet"),   QStringLiteral("qmljsdebugger")};
    static const QStringList alone = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                      QStringLiteral("testability"), QStringLiteral("nograb"),
                                      QStringLiteral("dograb"), QStringLiteral("sync")};
    // The program's name is no option and is kept unseen; an empty list stays empty.
    QStringList kept = arguments.mid(0, 1);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) {
            // The "--" is kept too, so that the parser also takes what follows it as names, even
            // those with a dash.
            kept.append(arguments.mid(i));
            break;
        }
        if (!argument.startsWith(QLatin1Char('-'))) {
            kept.append(argument);
            continue;
        }
        // "--style=fusion" gives the name "style=fusion" and the bare name "style". A single "-"
        // gives an empty name, matches neither list and is kept.
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        const QString bare = equals < 0 ? name : name.left(equals);
        if (alone.contains(bare))
            continue;
        if (withValue.contains(bare)) {
            // In "tagloom -platform offscreen a.html" the option stands at 1 without "=", so 2 is
            // skipped as its value and "tagloom a.html" is left. When the option comes last, the
            // step goes past the end and the loop stops.
            if (equals < 0)
                ++i;
            continue;
        }
        // Options not in the lists, the program's own and mistyped ones alike, are left for
        // parseCommandLine() to answer.
        kept.append(argument);
    }
    return kept;
}
