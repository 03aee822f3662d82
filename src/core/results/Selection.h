// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace mv {

class ResultTable;

// The modifier mask of a mouse event.
namespace Modifier {
constexpr int Shift = 1;
constexpr int Ctrl = 2;
constexpr int Alt = 4;
}  // namespace Modifier

enum class MouseButton { Left = 1, Right = 2, Middle = 4 };

// The rows the user picked for a removal run or the file viewer. The selected
// flags live in the result table; this holds the anchor of Shift-click ranges,
// the count and summary below the grid, the caption of the SelectAll toggle and
// whether "&View File" is enabled. Every operation changes the flags of a range
// at once, so selecting all of a full table costs one notification.
class Selection : public QObject {
    Q_OBJECT
  public:
    static inline const QString kSelectAllCaption = QStringLiteral("Select &All");
    static inline const QString kDeselectAllCaption = QStringLiteral("Deselect &All");

    explicit Selection(ResultTable& table, QObject* parent = nullptr);

    // While it answers true (a scan runs), clicks on rows do nothing.
    void setScanRunning(std::function<bool()> scanRunning) {
        scanRunning_ = std::move(scanRunning);
    }

    int selectionAnchor() const { return anchor_; }
    int selectedCount() const { return count_; }
    const QString& summary() const { return summary_; }
    const QString& selectAllCaption() const { return caption_; }
    bool viewFileEnabled() const { return viewFileEnabled_; }
    // Sets the caption of the SelectAll button (a scan finishing or a removal run
    // starting puts back "Select &All").
    void setSelectAllCaption(const QString& caption);

    void SelectRow(int p);
    void DeselectRow(int p);
    // Unselects every row outside a..b.
    void DeselectOutside(int a, int b);
    // Only row p selected; none when p is 0.
    void SelectOnly(int p);
    // Only the rows between the anchor and p selected, within the table.
    void SelectRange(int p);
    void RowClick(int p, int mask);
    void RowMouseDown(MouseButton button, int p, int mask);
    void UpdateSelectionSummary();
    void InvertSelection();

    void toggleSelectAll();
    void deselectAllFromMenu();
    void selectAllFromMenu();
    void invertSelectionFromMenu() { InvertSelection(); }

  signals:
    // The Main Screen tab must come to the front.
    void mainTabRequested();
    // The Edit menu must pop up at the mouse.
    void editMenuRequested();
    void summaryChanged(const QString& summary);
    void viewFileEnabledChanged(bool enabled);
    void selectAllCaptionChanged(const QString& caption);

  private:
    void setViewFileEnabled(bool enabled);

    ResultTable& table_;
    std::function<bool()> scanRunning_;
    int anchor_ = 0;
    int count_ = 0;
    QString summary_;
    QString caption_ = kSelectAllCaption;
    bool viewFileEnabled_ = false;
};

}  // namespace mv
