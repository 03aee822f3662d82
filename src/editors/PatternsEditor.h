#pragma once

#include <QObject>
#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace mv {

class RestrictionTest;

// The pattern editor of the File Patterns tab: its handlers, attached to the
// tab's controls. The list box is the pattern list itself; every change made
// here marks the settings changed.
class PatternsEditor : public QObject {
    Q_OBJECT
  public:
    struct Controls {
        QLineEdit* Text2;            // the entry box
        QListWidget* List2;          // the pattern list
        QPushButton* AddNewPattern;  // "&Add"
        QPushButton* DeletePattern;  // "Remo&ve"
        QPushButton* Command3;       // "Restore Defaults"
    };

    // scanCriteriaMissing: the patterns-and-drives check, run after a removal.
    PatternsEditor(const Controls& controls, RestrictionTest& restrictions,
                   std::function<bool()> scanCriteriaMissing);

    // "&Add", and Enter in the entry box: trims, refuses, normalises and adds.
    void AddNewPattern_Click();
    // "Remo&ve", and Delete in the list: the selected entry goes back into the
    // entry box for correction.
    void DeletePattern();
    // "Restore Defaults": the six defaults head the list, the user's own
    // patterns follow.
    void Command3_Click();

    // Selects the first entry equal to the pattern ignoring case, scrolled to the
    // top of the list; false when there is none.
    bool FindPattern(const QString& pattern);
    // True (and "This Search Pattern is invalid." shown) for a wildcard form
    // the scan cannot use.
    bool ValidatePattern(const QString& pattern);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool entryKeyPress(QEvent* event);
    void listKeyUp(QEvent* event);
    void focusEntrySelected();

    Controls c_;
    RestrictionTest& restrictions_;
    std::function<bool()> scanCriteriaMissing_;
};

}  // namespace mv
