#pragma once

#include "core/check/PageCheck.h"
#include "core/settings/TagOptions.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Which keys the commands answer to: the table as designed, or the keys the
// desktop's other programs use for undo, find, the clipboard and quitting.
enum class KeyScheme { AsDesigned = 0, Desktop = 1 };

// A custom tag as the user entered it. A field that was never given a value is
// empty (std::nullopt), which is not the same as the empty text.
struct CustomTag {
    std::optional<QString> caption;
    std::optional<QString> leftTag;
    std::optional<QString> rightTag;
    friend bool operator==(const CustomTag&, const CustomTag&) = default;
};

// Everything tglm.ini holds, in the running program. The tag options are
// part of it: the program's tag insertion reads them here.
struct Settings : TagOptions {
    std::array<QString, 6> recentFiles;  // newest first; "" for an entry without a name
    QStringList urlHistory;              // newest first, at most 25, no empty entries
    std::array<CustomTag, 12> customTags;
    std::optional<double> windowHeight;  // twips
    std::optional<double> windowWidth;
    std::optional<QString> editorFontName;
    std::optional<double> editorFontSize;
    std::optional<double> editorFontBold;  // 1 bold, 0 not bold
    bool toolbarOn = true;
    bool netscapeTagsOn = true;
    bool autoHelpOn = true;
    std::optional<double> windowTop;
    std::optional<double> windowLeft;
    bool colourTagsOn = true;
    // The Page check window's doctype for pages without one, and whether it
    // shows accessibility findings.
    CheckOptions pageCheck;
    bool checkAsTypedOn = false;  // Check as I Type
    bool previewScriptsOn = true;  // the Preview window runs the page's scripts
    KeyScheme keyScheme = KeyScheme::AsDesigned;  // Preferences > "Keys"
    // The writing helps of the Custom menu, each off until turned on.
    bool closeTagsOn = false;      // Close Tags as I Type
    bool completeNamesOn = false;  // Complete Names
    bool lineNumbersOn = false;    // Line Numbers
    friend bool operator==(const Settings&, const Settings&) = default;
};
