/*
 * Builds a dialog of fixed size in code, from positions given in twips that are scaled to pixels
 * by the screen's logical resolution. The constructor only creates and places the controls and
 * connects no signals, so their behaviour has to be attached from outside through the members it
 * fills. Closing is open to the outside as well: reject() first asks the queryUnload function, if
 * one is set.
 */
#include "forms/EditFileRestrictions.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace mv {

namespace {

// The frame of a fixed dialog on the original system: its border on each side
// and its caption bar. The client area is the window size less these.
constexpr int kBorderTwips = 60;
constexpr int kCaptionTwips = 345;

// A twip is 1/1440 inch, so at 96 dpi the button height of 375 gives 25 pixels and a border of 60
// gives 4. With no screen, 96 dpi is assumed.
int pixels(int twips) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return qRound(twips * dpi / 1440.0);
}

// The parent goes last to the constructor, after any caption, as Qt widgets expect. Positions
// count from the parent's corner, so those of controls in Frame2 are relative to the frame and not
// to the dialog.
template <class T, class... Args>
T* control(QWidget* parent, const char* name, int left, int top, int width, int height,
           Args&&... args) {
    auto* widget = new T(std::forward<Args>(args)..., parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(pixels(left), pixels(top), pixels(width), pixels(height));
    return widget;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top,
                    int width) {
    auto* b = control<QPushButton>(parent, name, left, top, width, 375, caption);
    // Enter in the entry box adds the extension; it must not press a button.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

EditFileRestrictions::EditFileRestrictions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("EditFileRestrictions"));
    setWindowTitle(QStringLiteral("File Restrictions"));
    // setFixedSize sets the client area without the window frame, so the borders on both sides and
    // the caption are taken off the full window size first.
    setFixedSize(pixels(kWidthTwips - 2 * kBorderTwips),
                 pixels(kHeightTwips - kCaptionTwips - 2 * kBorderTwips));

    Frame2 = control<QGroupBox>(this, "Frame2", 120, 60, 4455, 1890,
                                QStringLiteral("File Extension Restrictions"));
    Label6 = control<QLabel>(Frame2, "Label6(0)", 120, 270, 2400, 255,
                             QStringLiteral("Enter Restricted File Extension"));
    Text2 = control<QLineEdit>(Frame2, "Text2", 120, 540, 1935, 315);
    AddNewPattern = button(Frame2, "AddNewPattern", QStringLiteral("&Add"), 120, 960, 900);
    DeletePattern = button(Frame2, "DeletePattern", QStringLiteral("&Remove"), 1155, 960, 900);
    Command3 =
        button(Frame2, "Command3", QStringLiteral("Restore Default Extensions"), 120, 1410, 1935);
    Label4 = control<QLabel>(Frame2, "Label4", 2280, 270, 1200, 255, QStringLiteral("Extensions"));
    List2 = control<QListWidget>(Frame2, "List2", 2280, 540, 2055, 1245);
    List2->setSelectionMode(QAbstractItemView::SingleSelection);

    // A child of the dialog created after Frame2, so it is drawn above the frame when shown. It
    // stays hidden until other code shows it.
    ToolBoxTips = control<QLabel>(this, "ToolBoxTips", 0, 0, 1300, 550);
    ToolBoxTips->setWordWrap(true);
    ToolBoxTips->setFont(QFont(QStringLiteral("Arial"), 9));
    // A label paints no background by itself; without this the white set below would not appear
    // and the controls underneath would show through.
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
    // move() places the corner of the window frame, not of the client area, so the centring is
    // done with the frame's rectangle.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
}

// Escape and the title bar's close button both arrive here in a QDialog, so one test covers both.
// When queryUnload returns false the dialog stays open; with no function set it closes.
void EditFileRestrictions::reject() {
    if (queryUnload && !queryUnload())
        return;
    QDialog::reject();
}

}  // namespace mv
