// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/shell/ConfigFile.h"

#include <QFile>
#include <QFileInfo>

#include "core/platform/Platform.h"
#include "core/platform/TextFile.h"
#include "core/shell/ErrorReport.h"
#include "core/shell/ExtensionString.h"
#include "core/shell/Guard.h"
#include "core/shell/QuotedItems.h"
#include "core/shell/StoredPatterns.h"

namespace mv {

namespace {

// Reads and writes the settings file as a flat list of text lines: "Key = value" settings, and
// bracketed headers that open lists. Loading turns the file into numbered fields, which a loader
// walks with one shared index, handing each recognised value to the sink and collecting failures
// until the end. Saving builds all lines from the settings and replaces the file in one call. When
// there is no file, loading first writes a fresh one and then reads it back, so defaults reach the
// sink by the same path as saved values.
const QString kFileName = QStringLiteral("mrvnts.cfg");

// What a save writes when the pattern list is empty; it differs from the fresh
// file's list.
const QStringList& fallbackPatterns() {
    static const QStringList list{"*.tmp", "~*.*", "*.~*", "*.?$$", "*._dd", "*.chk"};
    return list;
}

// The loader compares these words ignoring case, so a hand-edited "false" works as well.
QString boolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// A number as the writer puts it after some keys: one leading blank, or a minus sign.
QString signedText(int value) {
    // The leading blank adds to the one after "=", so 5 is stored as "gRBMessage =  5". The loader
    // then passes " 5" on, and settingNumber skips the blank.
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

bool sameText(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Picks the most specific code it can, in order: a resource error, a missing folder, missing
// permission. A file that is absent from an existing folder matches none of these and keeps the
// general access error.
Failure readFailure(const QFileDevice& file, const QString& path) {
    const QFileInfo target(path);
    qint16 code = Err::PathFileAccessError;
    if (file.error() == QFileDevice::ResourceError)
        code = Err::DiskFull;
    else if (!QFileInfo(target.absolutePath()).isDir())
        code = Err::PathNotFound;
    else if (file.error() == QFileDevice::PermissionsError ||
             (target.isFile() && !target.isReadable()))
        code = Err::PermissionDenied;
    return Failure::of(code, describeError(code) + QStringLiteral(": cannot read ") + path +
                                 QStringLiteral(" (") + file.errorString() +
                                 QStringLiteral("). The settings were not loaded."));
}

// One field of the file as the field reader gives it, with the number of the
// line it stands on.
struct Item {
    QString text;
    int line = 0;
};

// Gives the whole file or a failure, never a part of it: an error during the read discards the
// bytes already received.
Result<QList<Item>> readItems(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return readFailure(file, path);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return readFailure(file, path);
    QList<Item> items;
    int number = 0;
    for (const QString& line : splitLines(QString::fromUtf8(bytes))) {
        // Counted before the fields are read, so a line that yields no field still counts and
        // reported numbers match the file. A line with two fields gives two items with the same
        // number.
        ++number;
        for (const QString& field : readFields(line))
            items.append({field, number});
    }
    return items;
}

// Drives the sink with the file's settings. A line that cannot be loaded is
// skipped, and all of them are reported at once when loading ends: a damaged
// file gives one box, not one per line.
class Loader {
  public:
    // Keeps references only, so the guard, the sink and the items must outlive the loader. From
    // here on, failures the guard meets come to valueFailed, which adds the line number.
    Loader(Guard& guard, SettingsSink& sink, const QList<Item>& items)
        : guard_(guard), sink_(sink), items_(items) {
        guard_.reportTo([this](const Failure& failure) { valueFailed(failure); });
    }
    // The handler captures this object, so it must be taken off the guard before the loader is
    // gone.
    ~Loader() { guard_.reportTo({}); }
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;

    void run() {
        runLines();
        ReportUnexpectedErrors(
            failures_, QStringLiteral("lines of ") + kFileName + QStringLiteral(" were skipped"));
    }

  private:
    void runLines() {
        // The list readers advance the same index. They stop on the header that ends their list,
        // and the increment here then steps over it, which is why the writers put a filler header
        // such as "[]" or "[Reserved]" between two lists.
        for (i_ = 0; i_ < items_.size(); ++i_) {
            const QString& text = items_[i_].text;
            if (text == QLatin1String(" "))
                continue;
            // Tested before "=", because a header has no value. Headers that apply does not know,
            // such as "[OneSettings]", simply pass.
            if (text.contains(QLatin1Char('['))) {
                apply(text, QString());
                continue;
            }
            const qsizetype equals = text.indexOf(QLatin1Char('='));
            // Covers both a line without "=" (-1) and one that begins with it (0), where no key
            // could be cut out.
            if (equals <= 0) {
                reportBadLine(items_[i_]);
                continue;
            }
            // "Key = value": the key ends before the blank ahead of "=", the value
            // begins after the blank behind it.
            apply(text.left(equals - 1), text.mid(equals + 2));
        }
    }

    // Matches names ignoring case and does nothing for an unknown one, so such a line is neither
    // loaded nor reported.
    void apply(const QString& name, const QString& value) {
        // Most switches are on unless the value reads "False", so an empty or misspelt value turns
        // them on. OlderThanTwo is the reverse: it needs "True" to be on.
        const bool notFalse = !sameText(value, "False");
        auto set = [&](void (SettingsSink::*load)(bool), bool on) {
            guard_.step([&] { (sink_.*load)(on); });
        };
        if (sameText(name, "Tips"))
            set(&SettingsSink::loadTips, notFalse);
        else if (sameText(name, "FileRestrictions"))
            set(&SettingsSink::loadFileRestrictions, notFalse);
        else if (sameText(name, "Turbo"))
            set(&SettingsSink::loadTurbo, notFalse);
        else if (sameText(name, "NumFiles"))
            set(&SettingsSink::loadNumFiles, notFalse);
        else if (sameText(name, "WelcomeScreen"))
            set(&SettingsSink::loadWelcomeScreen, notFalse);
        else if (sameText(name, "gRBMessage"))
            number(value, [&](qint16 n) { sink_.loadRBMessage(n); });
        else if (sameText(name, "OlderThanTwo"))
            set(&SettingsSink::loadOlderThanTwo, sameText(value, "True"));
        else if (sameText(name, "MultiplyTwo"))
            guard_.step([&] { sink_.loadUnit(value); });
        else if (sameText(name, "MeasureTwo"))
            number(value, [&](qint16 n) { sink_.loadMeasure(n); });
        else if (sameText(name, "ScheduleEnable"))
            number(value, [&](qint16 n) { sink_.loadScheduleEnable(n); });
        else if (sameText(name, "Complete"))
            set(&SettingsSink::loadComplete, notFalse);
        else if (sameText(name, "[PatternList]"))
            readPatterns();
        else if (sameText(name, "[DriveList]"))
            readList([&](const QString& line) {
                // "New" is no drive's caption: it ticks none.
                if (sameText(line, "New"))
                    sink_.markDriveListNew();
                else
                    sink_.tickDrive(line);
            });
        else if (sameText(name, "[UserExtentions]"))
            readList([&](const QString& line) { sink_.appendUserExtension(line); });
        else if (sameText(name, "[DefaultExtentions]"))
            readList([&](const QString& line) { sink_.appendDefaultExtension(line); });
    }

    // A value that does not convert goes to the guard as a failure and the sink is not called, so
    // the setting keeps what it had.
    template <class F>
    void number(const QString& value, F load) {
        const Result<qint16> n = settingNumber(value);
        if (guard_.check(n))
            guard_.step([&] { load(*n); });
    }

    // The lines up to one holding "[" (consumed with them) or the end of the file.
    template <class F>
    void readList(F append) {
        // The increment comes first to leave the header itself. At the end of the file the index
        // stops at the item count, and the outer loop's own increment may take it one further, so
        // the loops test with "<".
        while (++i_ < items_.size()) {
            const Item& item = items_[i_];
            if (item.text.contains(QLatin1Char('[')))
                return;
            if (item.text.isEmpty())
                reportBadLine(item);
            else
                guard_.step([&] { append(item.text); });
        }
    }

    // The pattern list ends only at a header-shaped line, so that a pattern
    // may begin with "["; a pattern no file name can match is left out.
    void readPatterns() {
        while (++i_ < items_.size()) {
            const Item& item = items_[i_];
            // Has to come before the other tests, since the closing header would otherwise be
            // taken for a pattern.
            if (endsPatternList(item.text))
                return;
            if (item.text.isEmpty())
                reportBadLine(item);
            else if (!patternCanNameFiles(item.text))
                lineFailed(item,
                           Failure::of(Err::InvalidPropertyValue,
                                       describeError(Err::InvalidPropertyValue) +
                                           QStringLiteral(": line ") + QString::number(item.line) +
                                           QStringLiteral(" of ") + kFileName +
                                           QStringLiteral(" is no file pattern (it holds "
                                                          "\"/\") and was left out (\"") +
                                           item.text + QStringLiteral("\").")));
            else
                guard_.step([&] { sink_.appendPattern(item.text); });
        }
    }

    void reportBadLine(const Item& item) {
        lineFailed(
            item, Failure::of(Err::InvalidPropertyValue,
                              describeError(Err::InvalidPropertyValue) + QStringLiteral(": line ") +
                                  QString::number(item.line) + QStringLiteral(" of ") + kFileName +
                                  QStringLiteral(" is not a setting and was skipped (\"") +
                                  item.text + QStringLiteral("\").")));
    }

    // A value that the sink or the number reader refused, told with the line
    // that holds it.
    void valueFailed(const Failure& failure) {
        // The index still stands on the item being applied, because guard steps run inside the
        // loops; that item supplies the line number and text.
        const Item& item = items_[i_];
        lineFailed(item,
                   Failure::of(failure.code,
                               failure.description + QStringLiteral(" (line ") +
                                   QString::number(item.line) + QStringLiteral(" of ") + kFileName +
                                   QStringLiteral(": \"") + item.text + QStringLiteral("\")")));
    }

    // Once per line, even when a comma split it into several fields.
    void lineFailed(const Item& item, Failure failure) {
        if (item.line == lastBadLine_)
            return;
        lastBadLine_ = item.line;
        failures_.append(std::move(failure));
    }

    Guard& guard_;
    SettingsSink& sink_;
    const QList<Item>& items_;
    qsizetype i_ = 0;
    int lastBadLine_ = 0;
    QList<Failure> failures_;
};

}  // namespace

QString configFilePath() {
    // The name is joined without a separator, so the program directory has to end in one.
    return platform().environment().programDir() + kFileName;
}

// Built on first use and shared afterwards. These patterns go into a fresh file only; saving an
// empty list writes the shorter fallback list instead.
const QStringList& defaultPatternList() {
    static const QStringList list{
        "*.tmp", "*.~*", "*.?$$", "*._dd", "*.chk", "*.fts",
        // What Linux desktops and developers leave behind and what may go
        // without a look: editor backups, stale office locks, temporary files
        // and partial downloads, core dumps (offered only when the header says
        // so), crash and tool logs, Python bytecode, other systems' metadata.
        // Swap and autosave files, which may hold the only copy of someone's
        // work, and names that user data shares (*.bak, *.log, *.old) stay out.
        "*~", ".~lock.*#", "~$*", "*.temp", "*.part", "*.crdownload", "core", "core.*",
        "hs_err_pid*.log", "replay_pid*.log", "npm-debug.log*", "yarn-error.log", "*.pyc", "*.pyo",
        ".goutputstream-*", "Thumbs.db", "ehthumbs.db", ".DS_Store", "._*"};
    return list;
}

// Fills both extension sections of a fresh file, so the user's list starts out equal to the
// default one.
const QStringList& defaultExtensionList() {
    static const QStringList list{
        ".sys", ".com", ".exe", ".dll", ".vbx", ".drv", ".ocx", ".ini", ".hlp", ".swp", ".bat",
        ".par", ".cpl", ".nls", ".req", ".acm", ".tsk", ".cfg", ".kbd", ".386", ".tlb", ".mod",
        ".cp$", ".3gr", ".pdr", ".mpd", ".icm", ".olb", ".cab", ".dat", ".lnk", ".pif",
        // Shared code, system configuration and keys on Linux.
        ".so", ".ko", ".desktop", ".service", ".socket", ".timer", ".target", ".mount", ".rules",
        ".conf", ".sh", ".pem", ".key", ".pub", ".crt", ".p12", ".pfx", ".ppk", ".jks", ".keystore",
        ".gpg", ".asc", ".kbx", ".kdbx"};
    return list;
}

QString defaultExtensionString() {
    return joinExtensions(defaultExtensionList());
}

// Reads leading blanks, one optional sign and then digits up to the first other character. So
// "12abc" gives 12, while an empty text or a lone "-" gives 0 and is no failure.
Result<qint16> settingNumber(const QString& value) {
    qsizetype i = 0;
    const qsizetype n = value.size();
    while (i < n && value[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (value[i] == QLatin1Char('-') || value[i] == QLatin1Char('+')))
        negative = value[i++] == QLatin1Char('-');
    qint32 magnitude = 0;
    for (; i < n && value[i] >= QLatin1Char('0') && value[i] <= QLatin1Char('9'); ++i) {
        magnitude = magnitude * 10 + (value[i].unicode() - '0');
        // The limit is one above the largest positive value so that "-32768" can pass; "32768"
        // passes here too but is refused after the sign is applied. Checking at each digit keeps
        // the sum at 327689 or less, so it cannot overflow 32 bits however long the number is.
        if (magnitude > 32768)
            return Failure::of(Err::Overflow);
    }
    const qint32 result = negative ? -magnitude : magnitude;
    if (result > 32767)
        return Failure::of(Err::Overflow);
    return qint16(result);
}

QStringList freshConfigLines() {
    QStringList lines{"[OneSettings]",
                      "Tips = True",
                      "FileRestrictions = True",
                      "Turbo = True",
                      "NumFiles = True",
                      "WelcomeScreen = False",
                      "gRBMessage = 0",
                      "[TwoSettings]",
                      "OlderThanTwo = True",
                      "MultiplyTwo = Current Session",
                      "MeasureTwo = 1",
                      "[ThreeSettings]",
                      "ScheduleEnable = 0",
                      "Complete = True",
                      "[PatternList]"};
    // The "[]" line ends the list and is consumed with it. Without it, the "[DriveList]" header
    // would be swallowed and the drives never read.
    lines << defaultPatternList() << QStringLiteral("[]");
    lines << QStringLiteral("[DriveList]") << QStringLiteral("New") << QStringLiteral("[]");
    lines << QStringLiteral("[DefaultExtentions]") << defaultExtensionList()
          << QStringLiteral("[]");
    // The last list needs no closing header, as the end of the file ends it.
    lines << QStringLiteral("[UserExtentions]") << defaultExtensionList();
    return lines;
}

// Keeps the section order of the fresh file, with "[Reserved]" as the filler header between lists.
QStringList savedConfigLines(const AppSettings& s) {
    QStringList lines{QStringLiteral("[OneSettings]"),
                      QStringLiteral("Tips = ") + boolText(s.Tips),
                      QStringLiteral("FileRestrictions = ") + boolText(s.FileRestrictions),
                      QStringLiteral("Turbo = ") + boolText(s.Turbo),
                      QStringLiteral("NumFiles = ") + boolText(s.NumFiles),
                      QStringLiteral("WelcomeScreen = ") + boolText(s.WelcomeScreen),
                      QStringLiteral("gRBMessage = ") + signedText(s.gRBMessage),
                      QStringLiteral("[TwoSettings]"),
                      QStringLiteral("OlderThanTwo = ") + boolText(s.OlderThanTwo.value_or(false)),
                      QStringLiteral("MultiplyTwo = ") + s.MultiplyTwo,
                      QStringLiteral("MeasureTwo = ") + QString::number(s.MeasureTwo),
                      QStringLiteral("[ThreeSettings]"),
                      QStringLiteral("ScheduleEnable = ") + signedText(s.ScheduleEnable),
                      QStringLiteral("Complete = ") + boolText(s.Complete),
                      QStringLiteral("[PatternList]")};
    // An empty pattern list is never stored as empty: the next load finds the fallback patterns.
    lines << (s.PatternList.isEmpty() ? fallbackPatterns() : s.PatternList);
    lines << QStringLiteral("[Reserved]") << QStringLiteral("[DriveList]");
    // With no drive ticked, the system volume is written, so the next load tries to tick that one.
    if (s.DriveList.isEmpty())
        lines << platform().environment().systemVolume();
    else
        lines << s.DriveList;
    lines << QStringLiteral("[Reserved]") << QStringLiteral("[DefaultExtentions]");
    lines << splitExtensions(s.DefaultExtensions) << QStringLiteral("[Reserved]");
    lines << QStringLiteral("[UserExtentions]") << splitExtensions(s.UserExtensions);
    return lines;
}

// Puts each text through quotedTextItem, encodes it as UTF-8 and ends it with CR LF. All bytes are
// ready before the file is touched, and a failure is returned to the caller's guard, not shown
// here.
Status writeConfigFile(const QStringList& lineTexts) {
    const QString path = configFilePath();
    QByteArray bytes;
    for (const QString& text : lineTexts)
        bytes += quotedTextItem(text).toUtf8() + "\r\n";
    if (Status failed = replaceFile(path, bytes)) {
        failed->description += QStringLiteral(" The settings file was not changed.");
        return failed;
    }
    return {};
}

void GetDataBase(SettingsSink& sink) {
    Guard guard(QStringLiteral("GetDataBase"));
    const QString path = configFilePath();
    if (!QFileInfo::exists(path)) {
        // The creator returns nothing, so the file is looked for again to learn whether it worked.
        CreateSettingsFile();
        if (!QFileInfo::exists(path))
            return;  // the writer has reported why
    }
    const Result<QList<Item>> items = readItems(path);
    // When the file cannot be read, the sink receives no call at all and the settings in use stay
    // as they are.
    if (!guard.check(items))
        return;
    Loader(guard, sink, *items).run();
}

void CreateSettingsFile() {
    Guard guard(QStringLiteral("CreatDataBase"));
    guard.step([] { return writeConfigFile(freshConfigLines()); });
}

void SaveDataBase(const AppSettings& settings, SettingsFlags& flags) {
    Guard guard(QStringLiteral("SaveDataBase"));
    // The flag is cleared only after a successful write, so after a failed save the settings still
    // count as changed. The other flags are left alone.
    if (guard.step([&] { return writeConfigFile(savedConfigLines(settings)); }))
        flags.SettingsChanged = false;
}

}  // namespace mv
