// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/forms/FileRestrictionsDialog.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "ui/forms/Fonts.h"
#include "ui/forms/FormKit.h"

namespace mv {

using forms::control;

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top,
                    int width) {
    auto* b =
        control<QPushButton>(parent, QString::fromLatin1(name), left, top, width, 375, caption);
    // Enter in the entry box adds the extension; it must not press a button.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

FileRestrictionsDialog::FileRestrictionsDialog(QWidget* parent)
    : QDialog(parent, forms::kFixedDialogFlags) {
    setObjectName(QStringLiteral("EditFileRestrictions"));
    setWindowTitle(QStringLiteral("File Restrictions"));
    setFont(fonts::captions());
    setFixedSize(twips::toPixels(kWidthTwips), twips::toPixels(kHeightTwips));

    // The entry column is 360 twips wider than the form's 2040, which cut
    // "Enter Restricted File Extension" and "Restore Default Extensions"; the
    // list, the frame and the window move and grow by as much.
    editorFrame = control<QGroupBox>(this, QStringLiteral("Frame2"), 120, 120, 4935, 2295,
                                     QStringLiteral("File Extension Restrictions"));
    entryCaption =
        control<QLabel>(editorFrame, forms::indexed(QStringLiteral("Label6"), 0), 240, 360, 2400,
                        255, QStringLiteral("Enter Restricted File Extension"));
    entryBox = control<QLineEdit>(editorFrame, QStringLiteral("Text2"), 240, 630, 2400, 315);
    addButton = button(editorFrame, "AddNewPattern", QStringLiteral("&Add"), 240, 1080, 1155);
    removeButton =
        button(editorFrame, "DeletePattern", QStringLiteral("&Remove"), 1485, 1080, 1155);
    restoreDefaultsButton = button(editorFrame, "Command3",
                                   QStringLiteral("Restore Default Extensions"), 240, 1650, 2400);
    listCaption = control<QLabel>(editorFrame, QStringLiteral("Label4"), 2880, 360, 1200, 255,
                                  QStringLiteral("Extensions"));
    itemList = control<QListWidget>(editorFrame, QStringLiteral("List2"), 2880, 630, 1815, 1425);
    itemList->setSelectionMode(QAbstractItemView::SingleSelection);
    listCaption->setBuddy(itemList);
    // A list takes no name from its label: screen readers get it here.
    itemList->setAccessibleName(listCaption->text());
    entryCaption->setBuddy(entryBox);

    tipBox = control<QLabel>(this, QStringLiteral("ToolBoxTips"), 0, 0, 1300, 550);
    tipBox->setWordWrap(true);
    tipBox->setFont(fonts::sans(9));
    tipBox->setAutoFillBackground(true);
    QPalette palette = tipBox->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    tipBox->setPalette(palette);
    tipBox->hide();
}

void FileRestrictionsDialog::centreOnScreen() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
}

void FileRestrictionsDialog::reject() {
    if (queryUnload && !queryUnload())
        return;
    QDialog::reject();
}

}  // namespace mv
