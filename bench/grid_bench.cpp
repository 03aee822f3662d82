// SPDX-License-Identifier: GPL-3.0-or-later

// Times the results grid of the real main window with a full table (32,766
// rows): placing the rows, a full repaint of the grid at the top and at the end,
// scrolling by single rows and by pages, Select All and a header click, each with
// the repaint it causes. Built and run by bench/grid.sh against the library of a
// Release build, on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "core/platform/Platform.h"
#include "core/scan/FileRecord.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/MainWindow.h"
#include "ui/results/GridBody.h"
#include "ui/results/ResultsView.h"
#include "ui/shell/MainShell.h"

using namespace mv;

namespace {

// Builds one fixed set of made-up rows, appends it to the table of a real window in two ways, then
// puts the grid through a chain of timed steps. measure() takes a step between two clock readings
// and returns a Timing, which report() prints as one line under the headings. The steps share one
// window, so their order matters: the scroll to the end leaves the bar where the end repaint and
// the upward steps need it, while the two selection steps prepare their own starting state before
// each run.
std::vector<RowValues> fileLikeRows(quint32 seed) {
    QRandomGenerator rng(seed);
    const QStringList extensions{".tmp", ".TMP", ".bak", ".~1", ".chk", ".old"};
    std::vector<RowValues> rows;
    for (int i = 0; i < ResultTable::kMaxRows; ++i) {
        RowValues row;
        // The length is drawn once, as the start of the countdown: bounded(14) gives 0 to 13, so a
        // name has 3 to 16 letters.
        for (int k = 3 + rng.bounded(14); k > 0; --k)
            row.name += QChar('a' + rng.bounded(26));
        row.name += extensions[rng.bounded(extensions.size())];
        row.sizeBytes = qint64(rng.bounded(1 << 20)) * rng.bounded(64);
        // Always at least one block more than the whole blocks in the size: 0 bytes give 4096,
        // 4095 give 4096 and 4096 give 8192.
        row.allocatedBytes = (row.sizeBytes / 4096 + 1) * 4096;
        row.location = QStringLiteral("/home/user/project%1/build/tmp").arg(rng.bounded(400));
        const QDateTime written = QDateTime(QDate(1995, 1, 1), QTime(0, 0))
                                      .addSecs(qint64(rng.bounded(30 * 24 * 3600)) * 100);
        row.date = written.date();
        row.time = written.time();
        row.dateKey = DateKey(written);
        row.attributeText = rng.bounded(3) == 0 ? QStringLiteral("Archive") : QString();
        rows.push_back(row);
    }
    return rows;
}

struct Timing {
    double cpuMedianMs;
    double wallMedianMs;
    double wallWorstMs;
};

// Processor time of this thread in milliseconds: other work on a shared
// machine does not count.
double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Takes a copy, so the caller's values keep their order. The list must not be empty; of an even
// count it returns the upper middle value, index 25 of 50.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs a step several times, each after its untimed preparation.
Timing measure(
    int runs, const std::function<void()>& step, const std::function<void()>& prepare = [] {}) {
    std::vector<double> cpu;
    std::vector<double> wall;
    for (int run = 0; run < runs; ++run) {
        prepare();
        QElapsedTimer timer;
        // The processor clock is read first here and last below, so its span encloses the wall
        // clock's. Both start after prepare(), whose cost stays out of the figures.
        const double start = cpuMs();
        timer.start();
        step();
        wall.push_back(timer.nsecsElapsed() / 1e6);
        cpu.push_back(cpuMs() - start);
    }
    // Needs at least one run. With exactly one, both medians and the worst are that same run.
    return {median(cpu), median(wall), *std::max_element(wall.begin(), wall.end())};
}

void report(const char* what, Timing timing) {
    // The column widths match those of the heading line in main.
    std::printf("  %-46s %7.2f %9.2f %9.2f\n", what, timing.cpuMedianMs, timing.wallMedianMs,
                timing.wallWorstMs);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Must come before QApplication is constructed, because that is when Qt chooses its platform
    // plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("MORVANTIS_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    installPlatform(makeLinuxPlatform());
    // The fixed seed gives the same rows on every start, so the figures of two builds can be
    // compared.
    const std::vector<RowValues> rows = fileLikeRows(7);
    {
        MainWindow form;
        MainShell shell(form);
        shell.loadWindow({});
        ResultsView& view = shell.resultsView();
        ResultTable& table = view.results().table();
        GridBody* body = view.grid().body();
        QScrollBar* bar = form.mainScreen->verticalScrollBar;
        view.layout().showResults();
        // A large window on a desktop monitor: about 60 rows on screen.
        form.resize(1600, 1000);
        // Handles the pending resize and layout events before the sizes are printed and the timing
        // starts.
        QCoreApplication::processEvents();

        std::printf("%d rows, window %dx%d pixels, grid %dx%d pixels, platform %s\n",
                    int(rows.size()), form.width(), form.height(),
                    body->visibleRegion().boundingRect().width(),
                    body->visibleRegion().boundingRect().height(),
                    qPrintable(QGuiApplication::platformName()));

        std::printf("  %-46s %7s %9s %9s\n", "milliseconds", "cpu", "wall", "worst");
        QElapsedTimer timer;
        timer.start();
        for (const RowValues& row : rows) {
            // Rows are placed again after each accepted row, so this figure holds one layout call
            // per row; the second pass makes a single call for the whole table.
            if (table.AppendRow(row))
                view.grid().LayOutAllRows();
        }
        std::printf("  %-46s %17.1f (all rows)\n", "append, each row placed at once (a scan)",
                    timer.nsecsElapsed() / 1e6);
        // The second pass has to start from an empty table too. Emptying it comes before the
        // restart and is not timed.
        table.EmptyListBox();
        timer.restart();
        for (const RowValues& row : rows)
            static_cast<void>(table.AppendRow(row));
        view.grid().LayOutAllRows();
        std::printf("  %-46s %17.1f (all rows)\n", "append, rows placed at the end (quiet scan)",
                    timer.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();

        constexpr int kRuns = 50;
        // repaint() paints before it returns, where update() would only queue the painting and
        // leave it outside the timed step.
        report("full repaint of the grid, top", measure(kRuns, [&] { body->repaint(); }));
        // One run only, since a second would find the bar already at its maximum and move nothing.
        report("scroll to the end with its repaint", measure(1, [&] {
                   bar->triggerAction(QAbstractSlider::SliderToMaximum);
                   body->repaint();
               }));
        report("full repaint of the grid, end", measure(kRuns, [&] { body->repaint(); }));
        report("one row up with its repaint", measure(kRuns, [&] {
                   bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
                   body->repaint();
               }));
        // Carries on from where the single steps stopped. At about 60 rows a page, 50 pages cover
        // some 3,000 of the 32,766 rows, so the bar does not reach the top and every run really
        // scrolls.
        report("one page up with its repaint", measure(kRuns, [&] {
                   bar->triggerAction(QAbstractSlider::SliderPageStepSub);
                   body->repaint();
               }));
        QPushButton* selectAll = form.mainScreen->selectAllButton;
        // The same button selects and deselects. The untimed row click keeps a run from starting
        // with the full selection that the run before it left.
        report("Select All with its repaint",
               measure(
                   kRuns,
                   [&] {
                       selectAll->click();
                       body->repaint();
                   },
                   [&] { view.results().selection().RowClick(0, 0); }));
        report("Deselect All with its repaint",
               measure(
                   kRuns,
                   [&] {
                       selectAll->click();
                       body->repaint();
                   },
                   [&] {
                       // Puts the caption back first, so that the untimed click selects everything
                       // and the timed click that follows has a full selection to clear.
                       view.results().selection().setSelectAllCaption(Selection::kSelectAllCaption);
                       selectAll->click();
                   }));
        // The table is not refilled between runs, so from the second run on a click sorts the rows
        // in the order the previous click left.
        report("header click (sort by size) with its repaint", measure(7, [&] {
                   view.results().headerClicked(2);
                   body->repaint();
               }));
    }
    // The block above has ended, so the shell and the window are destroyed while the platform is
    // still installed.
    installPlatform(nullptr);
    return 0;
}
