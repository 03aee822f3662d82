#include "core/scan/RestrictionTest.h"

#include "core/platform/MessageService.h"
#include "core/scan/UnprotectedWarning.h"
#include "core/shell/AppSettings.h"
#include "core/shell/ExtensionString.h"
#include "core/shell/Guard.h"

namespace mv {

namespace {

const QString configTmp = QStringLiteral("CONFIG.TMP");

}  // namespace

void RestrictionTest::toggleFromMenu(bool dateCheckingDisabled) {
    fileRestrictions_ = !fileRestrictions_;
    if (!fileRestrictions_)
        WarnUnprotected(true, dateCheckingDisabled);
    flags_.SettingsChanged = true;
}

bool RestrictionTest::IsRestricted(const QString& pattern, WhosAsking whosAsking) {
    const bool isConfigTmp = pattern.compare(configTmp, Qt::CaseInsensitive) == 0;
    bool restricted = isConfigTmp;
    const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
    if (whosAsking == WhosAsking::Scan) {
        if (ScanUserRestric(pattern))
            restricted = true;
    } else if (dot >= 0 && dot < pattern.size() - 1) {
        if (ExtensionListed(pattern.mid(dot + 1).toUpper()))
            restricted = true;
    }
    if (!fileRestrictions_ && !isConfigTmp)
        restricted = false;
    if (whosAsking == WhosAsking::PatternsEditor && restricted)
        messageBox(QStringLiteral("This file extension is restricted."), Buttons::Ok,
                   Icon::Critical);
    return restricted;
}

void RestrictionTest::parseUserExtensions() {
    Guard guard(QStringLiteral("ParsUserArray"));
    restrictedArray_ = QStringList{QString()};
    ensureEndMarker(userExtensions_);
    for (const QString& entry : splitExtensions(userExtensions_))
        restrictedArray_ << entry.toUpper();
}

bool RestrictionTest::ScanUserRestric(const QString& name) const {
    Guard guard(QStringLiteral("ScanUserRestric"));
    if (userExtensions_.isEmpty())
        return false;
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    return restrictedArray_.contains(name.mid(dot), Qt::CaseInsensitive);
}

bool RestrictionTest::ExtensionListed(const QString& extension) {
    if (userExtensions_.isEmpty())
        return false;
    const QString e =
        extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
    ensureEndMarker(userExtensions_);
    return splitExtensions(userExtensions_).contains(e, Qt::CaseInsensitive);
}

}  // namespace mv
