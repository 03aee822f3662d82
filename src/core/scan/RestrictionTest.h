// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include "core/scan/ScanRules.h"
#include "core/shell/AppSettings.h"

namespace mv {

// The extensions of a Linux file name: a leading "." belongs to the name
// (.bashrc has none), and every further "." begins one, which runs up to the
// next: libfoo.so.1 has .so and .1, .notes.md.swp has .md and .swp. A name
// or pattern is restricted when any of its extensions is.
QStringList extensionsOf(QStringView name);

// Who asks the restriction test: a scan for a listed file, or the Patterns
// editor for a pattern the user adds (which is told when it is refused).
enum class WhosAsking { Scan = 0, PatternsEditor = 1 };

// The restriction test: files whose extension is restricted, and any file
// named CONFIG.TMP, are not offered for removal. It works on the process-wide
// restricted-extension string (".sys.com.exe", perhaps ending in one extra "."),
// which it only ever extends by that end marker. The window mirrors
// fileRestrictions() in the Options menu's "&File Restrictions" check mark.
class RestrictionTest {
  public:
    // flags: whose SettingsChanged the File Restrictions option sets.
    RestrictionTest(QString& userExtentions, SettingsFlags& flags)
        : userExtensions_(userExtentions), flags_(flags) {}

    bool fileRestrictions() const { return fileRestrictions_; }
    void setFileRestrictions(bool on) { fileRestrictions_ = on; }

    // Options > "&File Restrictions": toggles the option; switching it off warns
    // (naming the age filter too when its "Disabled" option is selected). Marks
    // the settings changed.
    void toggleFromMenu(bool dateCheckingDisabled);

    // True when the name (a scan) or the pattern (the Patterns editor, which is
    // then shown "This file extension is restricted.") is restricted.
    bool IsRestricted(const QString& pattern, WhosAsking whosAsking);

    // Rebuilds the restricted array from the extension string; done at the
    // start of every scan, so edits apply from the next scan on.
    void parseUserExtensions();
    // "" at index 0, then the entries in upper case: "", ".SYS", ".COM".
    const QStringList& restrictedArray() const { return restrictedArray_; }
    // The option and the array as they stand: for a scan to keep while it runs.
    RestrictionRule rule() const;

    // Whether the extension (with or without its leading ".") is an entry of the
    // extension string, ignoring case.
    bool ExtensionListed(const QString& extension);

  private:
    QString& userExtensions_;
    SettingsFlags& flags_;
    QStringList restrictedArray_{QString()};
    bool fileRestrictions_ = true;
};

}  // namespace mv
