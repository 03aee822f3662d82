/*
 * Turns the arguments after the mode into CommandOptions, or into one reason for refusing them.
 * parseCommandOptions walks the list once from left to right and stops at the first fault;
 * patternRefusal and ageRuleOf judge the values of --pattern and --older-than. Both lean on the
 * rules of the settings and the patterns editor, so the command line keeps to the same limits as
 * the window.
 */
#include "core/command/CommandOptions.h"

#include "core/editors/PatternRules.h"
#include "core/shell/SettingsModel.h"

namespace mv {

namespace {

// The patterns editor's refusal of a pattern, or an empty text when the editor
// would add it.
QString patternRefusal(const QString& pattern) {
    if (pattern.isEmpty())
        return QStringLiteral("You must first enter a valid pattern before using this function.");
    // Only printable characters are judged here; others go on to the tests below.
    for (const QChar c : pattern)
        if (c.isPrint() && !patternCharacterAccepted(c))
            return QStringLiteral("You have entered an invalid extension.");
    if (patternMatchesNearlyEverything(pattern) || !patternKeepable(pattern))
        return QStringLiteral("You have entered an invalid extension.");
    if (patternFormInvalid(pattern))
        return QStringLiteral("This Search Pattern is invalid.");
    return {};
}

// "session", or a count with an optional unit letter (days without one), in
// the range the Setup tab offers for that unit.
std::optional<CommandAge> ageRuleOf(const QString& text, QString& error) {
    // Handled before the unit letters, since it carries no count; the 1 just fills the field.
    if (text.compare(QLatin1String("session"), Qt::CaseInsensitive) == 0)
        return CommandAge{QStringLiteral("Current Session"), 1};
    static const QList<std::pair<QChar, QString>> units{
        {QLatin1Char('h'), QStringLiteral("Hour(s)")},
        {QLatin1Char('d'), QStringLiteral("Day(s)")},
        {QLatin1Char('w'), QStringLiteral("Week(s)")},
        {QLatin1Char('m'), QStringLiteral("Month(s)")},
    };
    QString digits = text;
    QString unit = QStringLiteral("Day(s)");
    // The letter is looked for in text, not in digits, so at most one is cut off: "2w" becomes 2
    // and Week(s), "12" stays 12 and Day(s), and "3dh" leaves "3d", which is no number.
    for (const auto& [letter, name] : units) {
        if (text.endsWith(letter, Qt::CaseInsensitive)) {
            digits.chop(1);
            unit = name;
        }
    }
    bool number = false;
    const int count = digits.toInt(&number);
    const int largest = SettingsModel::largestCount(unit);
    // toInt would accept a leading plus sign, so that is refused separately. A minus sign or a
    // zero fails the lower bound, and a number too large for int fails the conversion. "36h" is
    // refused because hours end at 23.
    if (!number || digits.startsWith(QLatin1Char('+')) || count < 1 || count > largest) {
        error = QStringLiteral(
                    "--older-than %1: give session, or 1 to 23h, 1 to 31d, 1 to 4w or "
                    "1 to 24m")
                    .arg(text);
        return std::nullopt;
    }
    return CommandAge{unit, count};
}

}  // namespace

QString commandUsage() {
    return QStringLiteral(
        "usage: morvantis --list|--trash|--delete complete|express [--root DIR]... "
        "[--null|--json] [--pattern GLOB]... [--older-than N[h|d|w|m]|session] [--no-limit]");
}

ParsedCommand parseCommandOptions(std::optional<RemovalKind> removal, const QStringList& args) {
    ParsedCommand parsed;
    CommandOptions& options = parsed.options;
    options.removal = removal;
    // Returns a copy of parsed with the reason set. The options read so far stay in it, so a
    // caller has to look at error before using them.
    const auto refuse = [&](const QString& reason) {
        parsed.error = reason;
        return parsed;
    };
    if (args.isEmpty())
        return refuse(QStringLiteral("complete or express is missing"));
    // The kind is accepted in any case, the option names below only in lower case.
    const QString kind = args.first().toLower();
    if (kind != QLatin1String("complete") && kind != QLatin1String("express"))
        return refuse(QStringLiteral("%1: not complete or express").arg(args.first()));
    options.scan.kind = kind == QLatin1String("complete") ? ScanKind::Complete : ScanKind::Express;
    bool outputChosen = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& option = args[i];
        const bool takesValue = option == QLatin1String("--root") ||
                                option == QLatin1String("--pattern") ||
                                option == QLatin1String("--older-than");
        // An empty value counts as a missing one. Any other text is taken as the value, even if it
        // looks like an option: "--root --null" names a root called "--null". Once this test has
        // passed, the args[++i] below stay inside the list.
        if (takesValue && (i + 1 >= args.size() || args[i + 1].isEmpty()))
            return refuse(QStringLiteral("%1 needs a value").arg(option));
        if (option == QLatin1String("--root")) {
            options.scan.roots << args[++i];
        } else if (option == QLatin1String("--pattern")) {
            // Blanks at the ends are dropped before the check, so a value of blanks alone is
            // refused as empty. The message quotes the value as it was typed.
            const QString pattern = args[++i].trimmed();
            const QString refusal = patternRefusal(pattern);
            if (!refusal.isEmpty())
                return refuse(QStringLiteral("--pattern '%1': %2").arg(args[i], refusal));
            // The list is created with the first pattern and stays unset without one, which keeps
            // "no pattern given" apart from an empty list.
            if (!options.scan.patterns)
                options.scan.patterns.emplace();
            // A pattern given twice, in any case, is one entry, as in the editor.
            if (indexIgnoringCase(*options.scan.patterns, pattern) < 0)
                *options.scan.patterns << pattern;
        } else if (option == QLatin1String("--older-than")) {
            QString error;
            // A later --older-than replaces an earlier one, while --root and --pattern add up.
            options.scan.age = ageRuleOf(args[++i], error);
            if (!options.scan.age)
                return refuse(error);
        } else if (option == QLatin1String("--no-limit")) {
            options.scan.noLimit = true;
        } else if (option == QLatin1String("--null") || option == QLatin1String("--json")) {
            const OutputForm form =
                option == QLatin1String("--null") ? OutputForm::Null : OutputForm::Json;
            // The flag is needed because output starts as Lines, which differs from both forms:
            // without it the first --null or --json would be refused. Giving the same one twice is
            // accepted.
            if (outputChosen && options.output != form)
                return refuse(QStringLiteral("--null and --json exclude each other"));
            options.output = form;
            outputChosen = true;
        } else {
            return refuse(QStringLiteral("%1: unknown option").arg(option));
        }
    }
    return parsed;
}

}  // namespace mv
