#pragma once

#include "core/settings/Settings.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

// A line of tglm.ini as read (without its line ending); nullopt when the
// file ended before it.
using SettingsLine = std::optional<QStringView>;

// One line of tglm.ini, declared once: where it stands, the form its value
// is written in, what a missing or unreadable line leaves, and for the
// window's geometry the least the value may be. A value is the record's
// initial one until a file is read.
struct StoredValue {
    enum class Form {
        Reserved,    // always an empty text
        RecentFile,  // a text; an empty or missing line clears the entry
        Url,         // a text of the URL history; empty ones are dropped
        Text,        // a text that may be unset (an empty line)
        Number,      // a number that may be unset (an empty line)
        Whole,       // a whole number, rounded and held to int
        Switch,      // #TRUE# or #FALSE#
    };
    int line;  // 1-based
    Form form;
    // Reads the line into the record; a line that holds no value of the
    // line's form leaves it (a switch: its value for a missing line).
    std::function<void(SettingsLine, Settings&)> read;
    std::function<QString(const Settings&)> write;
    // For the window's geometry: a value below the least, or unset, becomes
    // the fallback. Empty for the others.
    std::function<void(Settings&)> clamp;
};

// Every line of the file, in order: line k is entry k - 1.
const std::vector<StoredValue>& storedValues();
