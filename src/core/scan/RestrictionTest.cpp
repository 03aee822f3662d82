// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/scan/RestrictionTest.h"

#include "core/platform/MessageService.h"
#include "core/scan/UnprotectedWarning.h"
#include "core/shell/AppSettings.h"
#include "core/shell/ExtensionString.h"
#include "core/shell/Guard.h"

namespace mv {

namespace {

// Decides whether a file name or a pattern is restricted, by its extensions or as CONFIG.TMP. A
// scan is answered by a RestrictionRule, which compares the name with the array that
// parseUserExtensions() last built; the patterns editor is answered by ExtensionListed(), which
// splits the extension string anew at every call. An edit to the string therefore reaches the
// editor at once, but a scan's rule only after parseUserExtensions() has run again.
const QString configTmp = QStringLiteral("CONFIG.TMP");

bool anyExtensionIn(const QString& name, const QStringList& restricted) {
    for (const QString& extension : extensionsOf(name))
        if (restricted.contains(extension, Qt::CaseInsensitive))
            return true;
    return false;
}

}  // namespace

QStringList extensionsOf(QStringView name) {
    qsizetype start = 0;
    while (start < name.size() && name[start] == QLatin1Char('.'))
        ++start;
    QStringList extensions;
    qsizetype dot = name.indexOf(QLatin1Char('.'), start);
    while (dot >= 0) {
        const qsizetype next = name.indexOf(QLatin1Char('.'), dot + 1);
        // For "libfoo.so.1" (11 characters) the dots stand at 6 and 9: mid(6, 3) gives ".so", then
        // no further dot is found and mid(9, 2) gives ".1".
        extensions << name.mid(dot, (next < 0 ? name.size() : next) - dot).toString();
        dot = next;
    }
    return extensions;
}

void RestrictionTest::toggleFromMenu(bool dateCheckingDisabled) {
    fileRestrictions_ = !fileRestrictions_;
    if (!fileRestrictions_)
        WarnUnprotected(true, dateCheckingDisabled);
    flags_.SettingsChanged = true;
}

bool RestrictionTest::IsRestricted(const QString& pattern, WhosAsking whosAsking) {
    if (whosAsking == WhosAsking::Scan)
        return rule().refuses(pattern);
    const bool isConfigTmp = pattern.compare(configTmp, Qt::CaseInsensitive) == 0;
    bool restricted = isConfigTmp;
    // A pattern that ends in "." yields a bare "." as its last extension, which the size test
    // keeps from being looked up.
    for (const QString& extension : extensionsOf(pattern))
        if (extension.size() > 1 && ExtensionListed(extension.toUpper()))
            restricted = true;
    // Switching the option off lifts the listed extensions but not CONFIG.TMP, as in
    // RestrictionRule::refuses().
    if (!fileRestrictions_ && !isConfigTmp)
        restricted = false;
    if (restricted)
        messageBox(QStringLiteral("This file extension is restricted."), Buttons::Ok,
                   Icon::Critical);
    return restricted;
}

void RestrictionTest::parseUserExtensions() {
    Guard guard(QStringLiteral("ParsUserArray"));
    // The leading "" matches no name, since what extensionsOf() returns has at least its dot.
    restrictedArray_ = QStringList{QString()};
    ensureEndMarker(userExtensions_);
    for (const QString& entry : splitExtensions(userExtensions_))
        restrictedArray_ << entry.toUpper();
}

RestrictionRule RestrictionTest::rule() const {
    // An empty extension string restricts nothing, whatever the array held.
    return RestrictionRule{fileRestrictions_,
                           userExtensions_.isEmpty() ? QStringList() : restrictedArray_};
}

bool RestrictionRule::refuses(const QString& name) const {
    if (name.compare(configTmp, Qt::CaseInsensitive) == 0)
        return true;
    return on && anyExtensionIn(name, restricted);
}

bool RestrictionTest::ExtensionListed(const QString& extension) {
    // Returns before ensureEndMarker() can write to an empty string.
    if (userExtensions_.isEmpty())
        return false;
    const QString e =
        extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
    ensureEndMarker(userExtensions_);
    return splitExtensions(userExtensions_).contains(e, Qt::CaseInsensitive);
}

}  // namespace mv
