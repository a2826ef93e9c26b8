#include "core/settings/StoredValues.h"

#include "core/settings/SettingsFile.h"

#include <climits>
#include <cmath>
#include <type_traits>
#include <utility>

namespace {

using Form = StoredValue::Form;

// The value a line holds in a form: nullopt for a missing line or one of
// another form. An empty line is a value of its own for texts and numbers
// that may be unset.
std::optional<QString> textOn(SettingsLine line)
{
    return line ? decodeText(line->toString()) : std::nullopt;
}

std::optional<double> numberOn(SettingsLine line)
{
    return line ? decodeNumber(line->toString()) : std::nullopt;
}

QString encodeOptional(const std::optional<QString>& text)
{
    return text ? encodeText(*text) : QString();
}

QString encodeOptional(const std::optional<double>& number)
{
    return number ? encodeNumber(*number) : QString();
}

// Each maker takes where the value lives in the record: a lambda that gives
// the field of a Settings, const or not.
template <typename Field>
StoredValue recentFile(int line, Field field)
{
    return {line, Form::RecentFile,
            [field](SettingsLine l, Settings& s) {
                if (!l || l->isEmpty())
                    field(s).clear();
                else if (auto text = textOn(l))
                    field(s) = *text;
            },
            [field](const Settings& s) { return encodeText(field(s)); },
            {}};
}

StoredValue url(int line, int index)
{
    return {line, Form::Url,
            [index](SettingsLine l, Settings& s) {
                // The list is read afresh, in order; the file's end ends it.
                if (index == 0)
                    s.urlHistory.clear();
                if (const auto text = textOn(l); text && !text->isEmpty())
                    s.urlHistory.append(*text);
            },
            [index](const Settings& s) {
                return encodeText(index < s.urlHistory.size() ? s.urlHistory.at(index) : QString());
            },
            {}};
}

// A text or number that may be unset: an empty line unsets it.
template <typename Field, typename Decode>
StoredValue unsettable(int line, Form form, Field field, Decode decode)
{
    return {line, form,
            [field, decode](SettingsLine l, Settings& s) {
                if (!l)
                    return;
                if (l->isEmpty())
                    field(s).reset();
                else if (auto value = decode(l))
                    field(s) = *value;
            },
            [field](const Settings& s) { return encodeOptional(field(s)); },
            {}};
}

template <typename Field>
StoredValue text(int line, Field field)
{
    return unsettable(line, Form::Text, field, textOn);
}

template <typename Field>
StoredValue number(int line, Field field)
{
    return unsettable(line, Form::Number, field, numberOn);
}

template <typename Field>
StoredValue geometry(int line, Field field, double least, double fallback)
{
    StoredValue v = number(line, field);
    v.clamp = [field, least, fallback](Settings& s) {
        std::optional<double>& value = field(s);
        if (!value || !(*value >= least))  // NaN counts as below
            value = fallback;
    };
    return v;
}

template <typename Field>
StoredValue whole(int line, Field field)
{
    return {line, Form::Whole,
            [field](SettingsLine l, Settings& s) {
                const std::optional<double> number = numberOn(l);
                if (!number)
                    return;
                const double rounded = std::round(*number);
                if (rounded <= double(INT_MIN))
                    field(s) = INT_MIN;
                else if (rounded >= double(INT_MAX))
                    field(s) = INT_MAX;
                else
                    field(s) = int(rounded);
            },
            [field](const Settings& s) { return encodeNumber(field(s)); },
            {}};
}

// `missing`: the switch's value when its line is missing or holds no switch.
template <typename Field>
StoredValue onOff(int line, Field field, bool missing)
{
    return {line, Form::Switch,
            [field, missing](SettingsLine l, Settings& s) {
                field(s) = l ? decodeBoolean(l->toString()).value_or(missing) : missing;
            },
            [field](const Settings& s) { return encodeBoolean(field(s)); },
            {}};
}

// One of `count` choices, written as its number; `missing` for a missing
// line or one that holds no choice, as a switch is read.
template <typename Field>
StoredValue choice(int line, Field field, int count, int missing)
{
    using Value = std::remove_reference_t<decltype(field(std::declval<Settings&>()))>;
    return {line, Form::Whole,
            [field, count, missing](SettingsLine l, Settings& s) {
                const std::optional<double> number = numberOn(l);
                const bool chosen = number && *number >= 0 && *number < count &&
                                    *number == std::floor(*number);
                field(s) = Value(chosen ? int(*number) : missing);
            },
            [field](const Settings& s) { return encodeNumber(int(field(s))); },
            {}};
}

StoredValue reserved(int line)
{
    return {line, Form::Reserved, [](SettingsLine, Settings&) {},
            [](const Settings&) { return encodeText(QString()); }, {}};
}

std::vector<StoredValue> declare()
{
    std::vector<StoredValue> v;
    const auto add = [&v](StoredValue value) {
        Q_ASSERT(value.line == int(v.size()) + 1);
        v.push_back(std::move(value));
    };
    add(reserved(1));
    add(reserved(2));
    for (int i = 0; i < 6; ++i)
        add(recentFile(3 + i, [i](auto& s) -> auto& { return s.recentFiles[std::size_t(i)]; }));
    for (int i = 0; i < kUrlHistorySize; ++i)
        add(url(9 + i, i));
    for (int i = 0; i < 12; ++i) {
        const auto tag = [i](auto& s) -> auto& { return s.customTags[std::size_t(i)]; };
        add(text(34 + 3 * i, [tag](auto& s) -> auto& { return tag(s).caption; }));
        add(text(35 + 3 * i, [tag](auto& s) -> auto& { return tag(s).leftTag; }));
        add(text(36 + 3 * i, [tag](auto& s) -> auto& { return tag(s).rightTag; }));
    }
    add(geometry(70, [](auto& s) -> auto& { return s.windowHeight; }, 3000, 5970));
    add(geometry(71, [](auto& s) -> auto& { return s.windowWidth; }, 3000, 8625));
    add(text(72, [](auto& s) -> auto& { return s.editorFontName; }));
    add(number(73, [](auto& s) -> auto& { return s.editorFontSize; }));
    add(number(74, [](auto& s) -> auto& { return s.editorFontBold; }));
    add(whole(75, [](auto& s) -> auto& { return s.tagCase; }));
    add(whole(76, [](auto& s) -> auto& { return s.cursorPlacement; }));
    add(whole(77, [](auto& s) -> auto& { return s.centreStyle; }));
    add(onOff(78, [](auto& s) -> auto& { return s.toolbarOn; }, false));
    add(onOff(79, [](auto& s) -> auto& { return s.netscapeTagsOn; }, false));
    add(onOff(80, [](auto& s) -> auto& { return s.autoHelpOn; }, false));
    add(geometry(81, [](auto& s) -> auto& { return s.windowTop; }, 1, 1125));
    add(geometry(82, [](auto& s) -> auto& { return s.windowLeft; }, 1, 1335));
    // Files from before the switch end at line 82: it is on, as when it is new.
    add(onOff(83, [](auto& s) -> auto& { return s.colourTagsOn; }, true));
    // Files from before the page check end at line 83: its defaults.
    add(choice(84, [](auto& s) -> auto& { return s.pageCheck.doctype; }, 2,
               int(AssumedDoctype::Html401Transitional)));
    add(onOff(85, [](auto& s) -> auto& { return s.pageCheck.accessibility; }, false));
    // And from before Check as I Type at line 85: off.
    add(onOff(86, [](auto& s) -> auto& { return s.checkAsTypedOn; }, false));
    // And from before the preview at line 86: the page's scripts run.
    add(onOff(87, [](auto& s) -> auto& { return s.previewScriptsOn; }, true));
    // And from before the choice of keys at line 87: the keys as designed.
    add(choice(88, [](auto& s) -> auto& { return s.keyScheme; }, 2, int(KeyScheme::AsDesigned)));
    // And from before the writing helps at line 88: all three off.
    add(onOff(89, [](auto& s) -> auto& { return s.closeTagsOn; }, false));
    add(onOff(90, [](auto& s) -> auto& { return s.completeNamesOn; }, false));
    add(onOff(91, [](auto& s) -> auto& { return s.lineNumbersOn; }, false));
    return v;
}

}  // namespace

const std::vector<StoredValue>& storedValues()
{
    static const std::vector<StoredValue> values = declare();
    return values;
}
