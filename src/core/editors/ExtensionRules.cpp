// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/editors/ExtensionRules.h"

#include "core/shell/ExtensionString.h"

namespace mv {

// An empty entry fails because indexOf gives -1, while "." alone passes. Later dots are not looked
// at, so ".a.b" is accepted.
bool extensionFormValid(const QString& extension) {
    return extension.indexOf(QLatin1Char('.')) == 0 && extension.size() <= 5;
}

bool extensionStorable(const QString& extension) {
    return !extension.contains(QLatin1Char('[')) && !extension.contains(QLatin1Char('"'));
}

qsizetype sortedPosition(const QStringList& sorted, const QString& extension) {
    qsizetype i = 0;
    // Stepping on while equal puts a duplicate after its twin; the scan relies on the list being
    // sorted already.
    while (i < sorted.size() && sorted[i].compare(extension, Qt::CaseInsensitive) <= 0)
        ++i;
    return i;
}

QStringList withDefaultExtensionsRestored(const QStringList& sorted, const QString& defaults) {
    QStringList restored;
    for (const QString& entry : sorted)
        if (!defaults.contains(entry, Qt::CaseInsensitive))
            restored << entry;
    // Each default is placed in the list as grown so far, so the defaults may come in any order:
    // ".dll" goes to index 1 of ".bat", ".sys".
    for (const QString& entry : splitExtensions(defaults))
        restored.insert(sortedPosition(restored, entry), entry);
    return restored;
}

QStringList withUserExtensionSection(const QStringList& fields, const QStringList& entries) {
    const QString header = QStringLiteral("[UserExtentions]");
    QStringList lines;
    // Copying stops at the header, so the old entries and whatever follows them are dropped.
    for (const QString& field : fields) {
        if (field == header)
            break;
        lines << field;
    }
    lines << header << entries;
    return lines;
}

}  // namespace mv
