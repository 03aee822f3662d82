// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAccessible>
#include <QSet>
#include <QTest>

#include "support/ResultsWindow.h"
#include "ui/forms/FileRestrictionsDialog.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/RecycleBinDialog.h"

using namespace mv;

namespace {

// The controls in the accessibility tree under iface that a screen reader
// announces by name (buttons, check and option boxes, lists, text boxes) but
// that have none, or one with the mnemonic mark still in it.
void collectUnnamed(QAccessibleInterface* iface, QStringList& missing) {
    static const QSet<QAccessible::Role> named{QAccessible::Button,       QAccessible::CheckBox,
                                               QAccessible::RadioButton,  QAccessible::List,
                                               QAccessible::EditableText, QAccessible::ComboBox,
                                               QAccessible::SpinBox};
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child)
            continue;
        const QAccessible::Role role = child->role();
        if (named.contains(role)) {
            const QString name = child->text(QAccessible::Name).trimmed();
            if (name.isEmpty() || name.contains(QLatin1Char('&')))
                missing << child->object()->objectName() + QLatin1Char('=') + name;
        }
        // A list's items, a table's cells and a combo box's parts belong to it.
        if (role != QAccessible::List && role != QAccessible::Table &&
            role != QAccessible::ComboBox)
            collectUnnamed(child, missing);
    }
}

QStringList unnamed(QWidget* window) {
    QStringList missing;
    collectUnnamed(QAccessible::queryAccessibleInterface(window), missing);
    return missing;
}

}  // namespace

// Every control of the program that a screen reader announces has a name: its
// caption without the mnemonic mark, or the text of the label beside it.
class AccessibleNamesTest : public QObject {
    Q_OBJECT

  private slots:
    void mainWindow() {
        test::ResultsWindow w;
        const QStringList missing = unnamed(&w.form);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    void fileRestrictionsDialog() {
        test::FakePlatform platform;
        FileRestrictionsDialog dialog;
        const QStringList missing = unnamed(&dialog);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    void recycleBinDialog() {
        test::FakePlatform platform;
        RecycleBinDialog dialog;
        const QStringList missing = unnamed(&dialog);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }
};

QTEST_MAIN(AccessibleNamesTest)
#include "tst_accessiblenames.moc"
