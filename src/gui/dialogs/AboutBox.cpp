/*
 * Builds a small modal box in its constructor, with an icon, two labels and one button in a grid;
 * the button ends it through accept(), and no state is kept beyond the widgets.
 */
#include "gui/dialogs/AboutBox.h"

#include "core/app/Product.h"
#include "gui/dialogs/TitleRoom.h"
#include "gui/widgets/AppIcon.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

AboutBox::AboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("about"));
    setWindowTitle(QStringLiteral("About Tagloom"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setPixmap(appIconPixmap(32));
    auto* name = new QLabel(QStringLiteral("Tagloom"), this);
    name->setObjectName(QStringLiteral("Label1"));
    QFont bold = name->font();
    bold.setBold(true);
    // Scales from the label's own font, so a 10 point default gives 15.
    bold.setPointSizeF(bold.pointSizeF() * 1.5);
    name->setFont(bold);
    auto* version = new QLabel(QStringLiteral("Version ") + productVersion(), this);
    version->setObjectName(QStringLiteral("Label2"));
    auto* okay = new QPushButton(QStringLiteral("Okay"), this);
    okay->setObjectName(QStringLiteral("Command1"));
    okay->setDefault(true);
    connect(okay, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(name, 0, 1);
    grid->addWidget(version, 1, 1);
    grid->addWidget(okay, 2, 0, 1, 2, Qt::AlignCenter);
    grid->setHorizontalSpacing(16);
    // Comes last, since the size is taken from the filled layout. Only the width has a floor: 200
    // by 90 becomes 240 by 90.
    setFixedSize(sizeWithTitleRoom(this).expandedTo(QSize(240, 0)));
}
