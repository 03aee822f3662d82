/*
 * Decides whether the user's extension list puts a file name or pattern off limits. The list
 * exists as one string, userExtentions_, and as the array ParsUserArray splits it into. Scans look
 * in the array while other askers split the string anew, so ParsUserArray has to run after the
 * string changes for scans to see it. CONFIG.TMP is restricted whatever the list says.
 */
#include "scan/RestrictionTest.h"

#include "platform/MessageService.h"
#include "scan/UnprotectedWarning.h"
#include "shell/AppSettings.h"
#include "shell/Guard.h"

namespace mv {

namespace {

const QString configTmp = QStringLiteral("CONFIG.TMP");

// Splits the extension string into its entries: each runs from one "." up to
// the character before the next. The end marker is appended to the string
// itself when missing and stays there.
QStringList splitExtensions(QString& extensions) {
    // ".exe.dll" becomes ".exe.dll." and yields ".exe" and ".dll"; the added dot lets the last
    // entry end like the others.
    QStringList entries;
    if (extensions.isEmpty())
        return entries;
    if (!extensions.endsWith(QLatin1Char('.')))
        extensions += QLatin1Char('.');
    qsizetype start = 0;
    for (;;) {
        const qsizetype next = extensions.indexOf(QLatin1Char('.'), start + 1);
        if (next < 0)
            break;  // a string of one "." holds no entry
        entries << extensions.mid(start, next - start);
        if (next == extensions.size() - 1)
            break;
        start = next;
    }
    return entries;
}

}  // namespace

void RestrictionTest::mnuOptionsFileRestrictions_Click(bool dateCheckingDisabled) {
    fileRestrictions_ = !fileRestrictions_;
    if (!fileRestrictions_)
        WarnUnprotected(true, dateCheckingDisabled);
    settingsFlags().SettingsChanged = true;
}

bool RestrictionTest::IsRestricted(const QString& pattern, WhosAsking whosAsking) {
    const bool isConfigTmp = pattern.compare(configTmp, Qt::CaseInsensitive) == 0;
    bool restricted = isConfigTmp;
    // The extension starts at the first dot, here and in ScanUserRestric: "a.tar.gz" is looked up
    // as ".tar.gz".
    const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
    if (whosAsking == WhosAsking::Scan) {
        if (ScanUserRestric(pattern))
            restricted = true;
    } else if (dot >= 0 && dot < pattern.size() - 1) {
        if (ExtensionListed(pattern.mid(dot + 1).toUpper()))
            restricted = true;
    }
    // Switching restrictions off overrides a match in the list but not CONFIG.TMP. This comes
    // before the message, so the editor is not warned about a pattern that is allowed.
    if (!fileRestrictions_ && !isConfigTmp)
        restricted = false;
    if (whosAsking == WhosAsking::PatternsEditor && restricted)
        messageBox(QStringLiteral("This file extension is restricted."), Buttons::Ok,
                   Icon::Critical);
    return restricted;
}

void RestrictionTest::ParsUserArray() {
    Guard guard(QStringLiteral("ParsUserArray"));
    // The empty first element cannot match, because ScanUserRestric looks up text that begins with
    // a dot.
    restrictedArray_ = QStringList{QString()};
    for (const QString& entry : splitExtensions(userExtentions_))
        restrictedArray_ << entry.toUpper();
}

bool RestrictionTest::ScanUserRestric(const QString& name) const {
    Guard guard(QStringLiteral("ScanUserRestric"));
    if (userExtentions_.isEmpty())
        return false;
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    return restrictedArray_.contains(name.mid(dot), Qt::CaseInsensitive);
}

// Not const, because splitExtensions may add the end marker to userExtentions_. "TMP" and ".TMP"
// are both accepted and looked up as ".TMP".
bool RestrictionTest::ExtensionListed(const QString& extension) {
    if (userExtentions_.isEmpty())
        return false;
    const QString e =
        extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
    return splitExtensions(userExtentions_).contains(e, Qt::CaseInsensitive);
}

}  // namespace mv
