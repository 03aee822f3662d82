// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/assist/AboutBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "core/assist/Version.h"
#include "ui/forms/AboutWindow.h"
#include "ui/forms/CreditsWindow.h"
#include "ui/forms/Twips.h"

namespace mv {

namespace {

const QString kRights = QStringLiteral("Copyright \u00A9 1995-1997");

// Halves screen and box separately on each axis, in twips: a screen 15360 wide and a box 6000 wide
// give a left edge of 7680 - 3000 = 4680.
void centreOnScreen(QWidget& box) {
    twips::move(&box, twips::screenWidth() / 2 - twips::width(&box) / 2,
                twips::screenHeight() / 2 - twips::height(&box) / 2);
}

}  // namespace

// The null strings in the list become blank lines when joined. An empty file version leaves the
// version line in place, with just the build suffix after the word.
QString aboutText(const QString& fileVersion) {
    const QString maker = QLatin1String(kMakerName);
    return QStringList{QStringLiteral(" Published and Distributed by"),
                       QLatin1Char(' ') + maker,
                       QString(),
                       QStringLiteral("Morvantis"),
                       QString(),
                       QStringLiteral(" Version ") + fileVersion + QLatin1String(kBuildSuffix),
                       QString(),
                       kRights + QStringLiteral(" by"),
                       maker}
        .join(QLatin1Char('\n'));
}

// Meant for one call per box: the connections add up, so a second call would make one click open
// the Credits box twice in turn.
void fillAboutWindow(AboutWindow& box, const QString& Directory, const QString& FileName) {
    centreOnScreen(box);
    Version version;
    version.GetVerInfo(Directory, FileName);
    box.productLines->setText(aboutText(version.FileVersion()));
    // The box is also the context object, so the connection ends with it and the captured
    // reference is not used after its life.
    QObject::connect(box.creditsButton, &QPushButton::clicked, &box, [&box] {
        CreditsWindow credits(&box);
        fillCreditsWindow(credits);
        credits.exec();
    });
    QObject::connect(box.okButton, &QPushButton::clicked, &box, &QDialog::accept);
}

void fillCreditsWindow(CreditsWindow& box) {
    centreOnScreen(box);
    box.productLines->setText(QStringLiteral("Morvantis\n") + QStringLiteral("by ") +
                              QLatin1String(kMakerName) + QLatin1Char('\n') + kRights +
                              QLatin1Char('\n'));
    box.teamLines->setText(QStringLiteral("Development Team\n\nScan engine\nInterface\nPlatform"));
    QObject::connect(box.okButton, &QPushButton::clicked, &box, &QDialog::accept);
}

// The path is split because the version lookup takes folder and file name apart. The box lives on
// the stack, and exec() keeps it alive until it is closed.
void showAboutBox(QWidget* parent) {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    AboutWindow box(parent);
    fillAboutWindow(box, program.absolutePath(), program.fileName());
    box.exec();
}

}  // namespace mv
