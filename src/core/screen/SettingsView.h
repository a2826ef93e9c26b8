#pragma once

#include <QString>

#include <array>
#include <optional>

// The window's place on the screen, as the settings record keeps it: the
// outer size and the top left corner, in twips.
struct WindowPlace {
    std::optional<double> left;
    std::optional<double> top;
    std::optional<double> width;
    std::optional<double> height;
};

// What the settings record shows on the window, and what the window gives
// back to it when the record is written.
class SettingsView {
public:
    virtual ~SettingsView() = default;
    // A switch's check mark in its menu ("toolbar", "colourtags", ...).
    virtual void showSwitch(const QString& item, bool on) = 0;
    // The page controls' font: each part only where the record holds one the
    // controls can take.
    virtual void showEditorFont(const std::optional<QString>& family,
                                const std::optional<double>& points,
                                const std::optional<bool>& bold) = 0;
    virtual void showColouring(bool on) = 0;
    // The toolbar or the hint panel came or went.
    virtual void showLayout() = 0;
    // The recent files' entries, newest first; "" for an entry without a name.
    virtual void showRecentFiles(const std::array<QString, 6>& recent) = 0;
    // Where the window is to stand; it lands on a screen, whole, whatever this says.
    virtual void placeWindow(const WindowPlace& wanted) = 0;
    virtual WindowPlace windowPlace() const = 0;
};
