// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/assist/WelcomeScreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTime>
#include <QTimer>

#include "core/shell/AppSettings.h"
#include "core/shell/SettingsModel.h"
#include "ui/forms/Twips.h"
#include "ui/forms/WelcomeWindow.h"

namespace mv {

// The array size is fixed by kWelcomeTips: an extra tip does not compile until that is raised, and
// a missing one would leave a null pointer at the end. The 17 in firstWelcomeTip() and the 16 in
// nextTip() are written out and must follow any change. A number outside the range gives a null
// string.
QString welcomeTip(int number) {
    static const char16_t* const tips[kWelcomeTips] = {
        u"You can use Morvantis to view data lost during a system crash by double clicking on "
        u"files that match the date and time of your crash.  See help for more details.",
        u"You can make Morvantis run even faster if you disable Display Status in the Options "
        u"menu.  This disables all scan information except total files found, until the scan is "
        u"complete.",
        u"Advanced Users can edit the Restricted Files list which can be found under the Options "
        u"menu item.",
        u"You can set Morvantis to run at startup and find undesired files automatically. "
        u"Frequent use of Morvantis can help you recover hundreds of megabytes of hard disk space "
        u"over time.",
        u"Once you become familiar with Morvantis, you can turn off the Button Tips by "
        u"un-checking them under Options on the Menu Bar.",
        u"Morvantis finds undesired files left behind by Internet browsers, e-mail clients, chat "
        u"programs, database programs, word processors, graphics/scanning applications, system "
        u"crashes and more.  Users have reported finding single files in excess of 100 megabytes "
        u"in size!",
        u"You can direct Morvantis to find files of any non-restricted extension by entering the "
        u"pattern in \"File Patterns\" screen, then clicking the Add button.  For more info on "
        u"restricted extensions, look over the Advanced section of Morvantis Help.",
        u"You can double-click on a file to view its contents.  Your desktop's text editor will "
        u"launch automatically, or the program you name in the MORVANTIS_VIEWER variable.",
        u"You can browse other Tabs while performing a scan.  For instance, you might read your "
        u"Log.",
        u"You can resize any column in the Main Screen by clicking and holding your left mouse "
        u"button on the black line between them, then moving your mouse to the left or right.",
        u"Morvantis includes a number of powerful features for Advanced Users.  See the Help "
        u"section for details.",
        u"If you want to keep one file out of a whole list of files found, you can click on that "
        u"file, then use the Invert Selection feature to select everything else.  You will find "
        u"Invert Selection under the menu item named Edit.",
        u"Notice that once you use the Select All button on the Main Screen it becomes a Deselect "
        u"All button.",
        u"In the Date/Time Checking box of the Setup screen, you can set Morvantis to report only "
        u"files (x) hours, days, weeks or months older than your current session.",
        u"The Select Drive(s) box in the File Patterns screen lets you specify additional drives "
        u"to scan.  Morvantis supports as many drives as your system allows, including Zip and "
        u"Jaz drives. ",
        u"Morvantis keeps a log of what it has done (files found) and what you have done (user "
        u"actions).  To view the log, simply click the Log tab.  Morvantis will keep track of the "
        u"most recent 1,500 lines of log information.  To clear the log, go to Files on the Menu "
        u"bar.",
        u"An easy way to undo any changes you make in Morvantis\u2019s setup is to close "
        u"Morvantis and say \"No\" when asked to save changes.",
        u"You can sort all files found by Name, File Size, Allocated Size, Location, Date/Time or "
        u"Attribute by clicking on the respective column header.  Clicking on the same button "
        u"again will sort in reverse order. ",
    };
    if (number < 0 || number >= kWelcomeTips)
        return QString();
    return QString::fromUtf16(tips[number]);
}

int firstWelcomeTip(quint32 seed) {
    // 17 starting tips, not 18: the last one never comes first.
    return int(QRandomGenerator(seed).generateDouble() * 17);
}

WelcomeScreen::WelcomeScreen(QWidget* owner, SettingsModel& settings, QObject* parent)
    : QObject(parent), owner_(owner), settings_(settings) {}

// The QPointer is null when the owner has already deleted the window, and deleting null does
// nothing.
WelcomeScreen::~WelcomeScreen() {
    delete window_;
}

// Builds a fresh window, and is called only while none is loaded. Closing deletes the window, so
// its connections are made anew each time.
void WelcomeScreen::load() {
    window_ = new WelcomeWindow(owner_);
    window_->setAttribute(Qt::WA_DeleteOnClose);
    WelcomeWindow& w = *window_;
    twips::move(&w, twips::screenWidth() / 2 - twips::width(&w) / 2,
                twips::screenHeight() / 2 - twips::height(&w) / 2);
    tipIndex_ = firstWelcomeTip(quint32(QTime::currentTime().msecsSinceStartOfDay()));
    // Shows the starting tip and moves the index on: with a start of 5, tip 5 is on screen and
    // tipIndex_ is 6 afterwards.
    nextTip();
    WelcomeWindow::setSizedText(w.welcomeTo, QStringLiteral("Welcome to"));
    // The program name begins 105 twips after the greeting's right edge: a left of 300 and a width
    // of 900 put it at 1305. The width is read after the text is set, so the order of these steps
    // matters.
    twips::move(w.programName, twips::left(w.welcomeTo) + twips::width(w.welcomeTo) + 105,
                twips::top(w.programName));
    connect(w.nextTipButton, &QPushButton::clicked, this, &WelcomeScreen::nextTip);
    connect(w.closeButton, &QPushButton::clicked, this, &WelcomeScreen::unload);
    // toggled also fires when code changes the box, not just on a click, so setHideBox() can mark
    // the settings changed too.
    connect(w.hideBox, &QCheckBox::toggled, this, [this](bool checked) {
        settings_.setWelcomeScreen(checked);
        settings_.flags().SettingsChanged = true;
    });
    // Lets eventFilter() see the window's closing and its loss of focus; without it window_ would
    // not be cleared at the close.
    w.installEventFilter(this);
}

void WelcomeScreen::show() {
    if (!window_)
        load();
    window_->show();
    window_->raise();
    window_->activateWindow();
    window_->closeButton->setFocus();
}

// Only asks the window to close. The Close event then passes through eventFilter(), which clears
// window_, and Qt deletes the window. Does nothing when none is loaded.
void WelcomeScreen::unload() {
    if (window_)
        window_->close();
}

// Setting the value the box already has emits no signal, so it leaves the settings and their
// changed flag alone. Without a loaded window the call is ignored.
void WelcomeScreen::setHideBox(bool checked) {
    if (window_)
        window_->hideBox->setChecked(checked);
}

// Needs a loaded window. tipIndex_ names the tip to show next: after tip 16 it becomes 17, and
// after tip 17 it wraps to 0.
void WelcomeScreen::nextTip() {
    window_->tipText->setText(welcomeTip(tipIndex_));
    tipIndex_ = tipIndex_ > 16 ? 0 : tipIndex_ + 1;
}

void WelcomeScreen::showFromMenu() {
    // Must be read before the check box is set, since a toggle raises the flag. Putting it back
    // afterwards keeps a mere look at the window from causing a question about saving, while a
    // change that was pending before stays marked.
    const bool wasChanged = settings_.flags().SettingsChanged;
    // Comes before setHideBox(), which has no effect until a window is loaded.
    show();
    setHideBox(settings_.values().WelcomeScreen);
    if (!wasChanged)
        settings_.flags().SettingsChanged = false;
}

bool WelcomeScreen::eventFilter(QObject* watched, QEvent* event) {
    // A window on its way out is no Welcome any more: window_ may not be read
    // then, as it would take it for one.
    auto* welcome = qobject_cast<WelcomeWindow*>(watched);
    if (!welcome || welcome != window_)
        return false;
    // Closed by "&Close" or its close box, the window is unloaded: the next
    // showing loads it afresh.
    if (event->type() == QEvent::Close) {
        // Cleared at once, because Qt deletes the window only later; a show() in between would
        // otherwise reuse the closing one. Returning false below lets the close go on.
        window_ = nullptr;
        // The main window takes the focus on, whatever the window manager does.
        if (owner_ && owner_->isVisible())
            owner_->activateWindow();
        return false;
    }
    // While it is open, the welcome window takes the focus back from the
    // program's other windows, but not from a modal box that waits for an
    // answer.
    if (event->type() == QEvent::WindowDeactivate) {
        // Put off until control returns to the event loop, when the newly active window can be
        // read. No active window means the focus went to another program, and it is left there.
        // With this object as context, the call is dropped if it is destroyed first.
        QTimer::singleShot(0, this, [this] {
            QWidget* active = QApplication::activeWindow();
            if (window_ && window_->isVisible() && active && active != window_ &&
                !QApplication::activeModalWidget())
                window_->activateWindow();
        });
    }
    return false;
}

}  // namespace mv
