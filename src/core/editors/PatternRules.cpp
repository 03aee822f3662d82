#include "core/editors/PatternRules.h"

#include "core/shell/ConfigFile.h"

namespace mv {

namespace {

const QString kForbidden = QStringLiteral(":;\\/[]|");

}  // namespace

bool patternCharacterAccepted(const QString& text, QChar typed) {
    if (typed == QLatin1Char('.') && text.contains(QLatin1Char('.')))
        return false;
    return !kForbidden.contains(typed);
}

bool patternStorable(const QString& pattern) {
    for (const QChar c : pattern)
        if (kForbidden.contains(c) || c == QLatin1Char('"'))
            return false;
    return pattern.count(QLatin1Char('.')) <= 1;
}

QString normalisedPattern(const QString& pattern) {
    QString p = pattern;
    if (p.startsWith(QLatin1Char('.')))
        p.prepend(QLatin1Char('*'));
    if (!p.contains(QLatin1Char('.')))
        p.append(QLatin1Char('.'));
    return p;
}

bool patternFormInvalid(const QString& p) {
    const qsizetype dot = p.indexOf(QLatin1Char('.'));
    const qsizetype star = p.indexOf(QLatin1Char('*'));
    if (dot >= 0 && p.size() - dot - 1 > 4)
        return true;
    if (star >= 0 && dot >= 0 && dot != star + 1)
        return true;
    if (star >= 0) {
        const qsizetype second = p.indexOf(QLatin1Char('*'), star + 1);
        if (second >= 0 && second != p.size() - 1)
            return true;
        if (dot < 0 && star != p.size() - 1)
            return true;
    }
    return false;
}

qsizetype indexIgnoringCase(const QStringList& list, const QString& text) {
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList withDefaultPatternsRestored(const QStringList& list) {
    QStringList restored = defaultPatternList();
    for (const QString& entry : list)
        if (indexIgnoringCase(defaultPatternList(), entry) < 0)
            restored << entry;
    return restored;
}

}  // namespace mv
