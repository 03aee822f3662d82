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

EditFileRestrictions::EditFileRestrictions(QWidget* parent)
    : QDialog(parent, forms::kFixedDialogFlags) {
    setObjectName(QStringLiteral("EditFileRestrictions"));
    setWindowTitle(QStringLiteral("File Restrictions"));
    setFont(fonts::captions());
    setFixedSize(twips::toPixels(kWidthTwips), twips::toPixels(kHeightTwips));

    // The entry column is 360 twips wider than the original 2040, which cut
    // "Enter Restricted File Extension" and "Restore Default Extensions"; the
    // list, the frame and the window move and grow by as much.
    Frame2 = control<QGroupBox>(this, QStringLiteral("Frame2"), 120, 120, 4935, 2295,
                                QStringLiteral("File Extension Restrictions"));
    Label6 = control<QLabel>(Frame2, forms::indexed(QStringLiteral("Label6"), 0), 240, 360, 2400,
                             255, QStringLiteral("Enter Restricted File Extension"));
    Text2 = control<QLineEdit>(Frame2, QStringLiteral("Text2"), 240, 630, 2400, 315);
    AddNewPattern = button(Frame2, "AddNewPattern", QStringLiteral("&Add"), 240, 1080, 1155);
    DeletePattern = button(Frame2, "DeletePattern", QStringLiteral("&Remove"), 1485, 1080, 1155);
    Command3 =
        button(Frame2, "Command3", QStringLiteral("Restore Default Extensions"), 240, 1650, 2400);
    Label4 = control<QLabel>(Frame2, QStringLiteral("Label4"), 2880, 360, 1200, 255,
                             QStringLiteral("Extensions"));
    List2 = control<QListWidget>(Frame2, QStringLiteral("List2"), 2880, 630, 1815, 1425);
    List2->setSelectionMode(QAbstractItemView::SingleSelection);
    Label4->setBuddy(List2);
    // A list takes no name from its label: screen readers get it here.
    List2->setAccessibleName(Label4->text());
    Label6->setBuddy(Text2);

    ToolBoxTips = control<QLabel>(this, QStringLiteral("ToolBoxTips"), 0, 0, 1300, 550);
    ToolBoxTips->setWordWrap(true);
    ToolBoxTips->setFont(fonts::sans(9));
    ToolBoxTips->setAutoFillBackground(true);
    QPalette palette = ToolBoxTips->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    ToolBoxTips->setPalette(palette);
    ToolBoxTips->hide();
}

void EditFileRestrictions::centreOnScreen() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
}

void EditFileRestrictions::reject() {
    if (queryUnload && !queryUnload())
        return;
    QDialog::reject();
}

}  // namespace mv
