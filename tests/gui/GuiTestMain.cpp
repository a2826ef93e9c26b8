/*
 * Runs the GUI tests under one QApplication, in the system font at 8 points.
 */
#include "gui/preview/PreviewEngine.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>

int main(int argc, char** argv)
{
    // QApplication loads its platform plugin on construction, so the default must be set before; a
    // non-empty value wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    preparePreviewEngine();
    QApplication app(argc, argv);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    QApplication::setFont(font);
    return RUN_ALL_TESTS();
}
