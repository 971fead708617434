/*
 * Loads and saves the window's geometry, folder, file types and view modes, with both directions
 * driven by the one table Keys. Each row pairs a key's name with a member pointer, whose type
 * chooses how the text is converted. Reading starts from a copy of the defaults and replaces
 * member after member, so an unusable number or view mode costs only itself. Writing puts the
 * values inside one transaction, committed after the last key.
 */
#include "initialisation.h"

#include "settingsstore.h"
#include "systemnames.h"

#include <QLatin1String>
#include <QLocale>

#include <cmath>
#include <variant>

namespace {

// A geometry value: read back as a single-precision number.
using Number = double Initialisation::*;
using Text = QString Initialisation::*;
// A view mode, stored as its number.
using Mode = ViewMode Initialisation::*;

// Both functions loop over the rows, so a further setting of these three kinds needs only a row in
// Keys; a new kind needs a branch in each function as well.
struct Key
{
    QLatin1String name;
    std::variant<Number, Text, Mode> member;
};

// In the order the keys are written.
const Key Keys[] = {
    {QLatin1String("Width"), &Initialisation::width},
    {QLatin1String("Height"), &Initialisation::height},
    {QLatin1String("Left"), &Initialisation::left},
    {QLatin1String("Top"), &Initialisation::top},
    {QLatin1String("Folder"), &Initialisation::folder},
    {QLatin1String("FileTypes"), &Initialisation::fileTypes},
    {QLatin1String("FileIcons"), &Initialisation::fileIcons},
    {QLatin1String("ListIcons"), &Initialisation::listIcons},
};

// Its shortest decimal text, never in exponent form.
QString numberText(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

double numberOr(const QString &text, double defaultValue)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // "abc", "inf" and "2e8" give the default, while "1e8" is still accepted. NaN needs the
    // isfinite test, since it compares false with any limit.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e8)
        return defaultValue;
    // The narrowing rounds to single precision: 16777217 comes back as 16777216.
    return static_cast<float>(value);
}

ViewMode viewModeOr(const QString &text, ViewMode defaultValue)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // The range is checked before the cast, so that a number outside the modes never becomes a
    // ViewMode.
    return ok && value >= int(ViewMode::LargeIcons) && value <= int(ViewMode::Details)
               ? ViewMode(value)
               : defaultValue;
}

} // namespace

Initialisation readInitialisation(SettingsStore &store, const Initialisation &defaults)
{
    Initialisation state = defaults;
    for (const Key &key : Keys) {
        const QString name = key.name;
        if (const auto *number = std::get_if<Number>(&key.member)) {
            const double defaultValue = defaults.*(*number);
            state.*(*number) = numberOr(
                store.ReadSetting(InitialisationSection, name, QString::number(defaultValue)),
                defaultValue);
        } else if (const auto *text = std::get_if<Text>(&key.member)) {
            state.*(*text) = store.ReadSetting(InitialisationSection, name, defaults.*(*text));
        } else if (const auto *mode = std::get_if<Mode>(&key.member)) {
            state.*(*mode) =
                viewModeOr(store.ReadSetting(InitialisationSection, name), defaults.*(*mode));
        }
    }
    return state;
}

void writeInitialisation(SettingsStore &store, const Initialisation &state)
{
    SettingsStore::Transaction transaction(store);
    for (const Key &key : Keys) {
        QString value;
        if (const auto *number = std::get_if<Number>(&key.member))
            value = numberText(state.*(*number));
        else if (const auto *text = std::get_if<Text>(&key.member)) {
            value = state.*(*text);
            // A null folder is skipped, so it does not overwrite one stored earlier; a folder that
            // is empty but not null is written.
            if (*text == &Initialisation::folder && value.isNull())
                continue;
        } else if (const auto *mode = std::get_if<Mode>(&key.member))
            value = QString::number(int(state.*(*mode)));
        store.WriteSetting(InitialisationSection, key.name, value);
    }
    transaction.commit();
}
