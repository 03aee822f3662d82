// SPDX-License-Identifier: GPL-3.0-or-later

// The least any Qt Widgets window costs here: starts the application, shows a
// main window with a menu bar and one label (about the size of ours), paints
// it once and ends. bench/window_scan.sh times it beside the window's scan of
// an empty volume, so that the part of the window's start-up that is Qt's own
// (loading the libraries, the platform plugin, fonts, the first paint) shows
// apart from ours.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.setCentralWidget(new QLabel(QStringLiteral("Total Files 0")));
    window.resize(680, 607);
    window.show();
    QCoreApplication::processEvents();
    window.repaint();
    return 0;
}
