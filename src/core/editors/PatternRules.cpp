// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/editors/PatternRules.h"

#include "core/shell/ConfigFile.h"
#include "core/shell/StoredPatterns.h"

namespace mv {

bool patternCharacterAccepted(QChar typed) {
    return typed != QLatin1Char('/');
}

// Control characters are refused here first; what the settings file can hold is left to
// patternStorable.
bool patternKeepable(const QString& pattern) {
    for (const QChar c : pattern)
        if (c.category() == QChar::Other_Control)
            return false;
    return patternStorable(pattern);
}

// One character of another kind is enough to give false. Empty text gives true, since nothing in
// it rules it out.
bool patternMatchesNearlyEverything(const QString& pattern) {
    for (const QChar c : pattern)
        if (c != QLatin1Char('*') && c != QLatin1Char('?') && c != QLatin1Char('.'))
            return false;
    return true;
}

bool patternFormInvalid(const QString& p) {
    return p.endsWith(QLatin1Char('.'));
}

qsizetype indexIgnoringCase(const QStringList& list, const QString& text) {
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList withDefaultPatternsRestored(const QStringList& list) {
    QStringList restored = defaultPatternList();
    // Entries are compared with the defaults, not with the growing result: a default that the list
    // spells in another case gives way to the default's spelling, and all other entries pass
    // through unchanged.
    for (const QString& entry : list)
        if (indexIgnoringCase(defaultPatternList(), entry) < 0)
            restored << entry;
    return restored;
}

}  // namespace mv
