/*
 * Turns the templates and written rules of a RuleBook into the finished rules of one table. Each
 * field of the structure calls templates through its `required` and `form` values, and the rule
 * file may add more calls by field. Every call gets its own set of names, which are put into the
 * template's texts, and a code made from the table's letters, the template's number and the
 * field's position. A rule on duplicate keys and the written rules follow, then the whole is
 * sorted and its codes are checked against each other.
 */
#include "install/rule_derivation.h"

#include <algorithm>

#include <fmt/core.h>

#include "install/texts.h"
#include "platform/error.h"

namespace velmar::install {
namespace {

using Names = ByName<std::string>;

// The reference points into `entries`, so it lasts only as long as the map's entry.
template <typename Entry>
const Entry& entry_of(const ByName<Entry>& entries, std::string_view name) {
    const auto found = entries.find(name);
    if (found == entries.end()) {
        throw Error(texts::unknown_name(name));
    }
    return found->second;
}

/// Replaces each {name}. What replaces it may hold names again, but not without end.
std::string expand(std::string text, const Names& names) {
    constexpr int most_replacements = 200;
    int replacements = 0;
    // The search resumes at `open` and not behind the inserted text, so names within a replacement
    // are expanded too. With a = "{b}" and b = "x", "{a}" becomes "{b}" and then "x".
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
        const std::size_t close = text.find('}', open);
        // A definition that leads back to itself would loop for ever; the 201st replacement in a
        // text throws instead.
        if (close == std::string::npos || ++replacements > most_replacements) {
            throw Error(texts::unknown_name(text.substr(open, 40)));
        }
        text.replace(open, close - open + 1, entry_of(names, text.substr(open + 1, close - open - 1)));
    }
    return text;
}

// The two flags follow from `set`: `both` gives true and true, `strict` puts the rule in the
// strict set alone, and `organisation` keeps it out of that set.
Rule finished(const RuleText& text, std::string code, RuleSet set, const Names& names) {
    return {.code = std::move(code),
            .caption = expand(text.caption, names),
            .condition = expand(text.condition, names),
            .fix = expand(text.fix, names),
            .related = expand(text.related, names),
            .in_organisation_set = set == RuleSet::both || set == RuleSet::organisation,
            .in_strict_set = set != RuleSet::organisation};
}

// Adds the field's name unless the caption ends with it already: "Sex" of the field sex becomes
// "Sex (SEX)", and "Sex (SEX)" stays.
std::string label_of(const StructureField& field) {
    const std::string name = upper(field.name);
    return field.caption.ends_with("(" + name + ")") ? field.caption : fmt::format("{} ({})", field.caption, name);
}

// Tests every pair both ways, since either code may lie within the other. Equal codes contain each
// other, so the same template called twice on one field is refused here as well.
void refuse_codes_within_codes(const std::vector<Rule>& rules) {
    for (const Rule& outer : rules) {
        for (const Rule& inner : rules) {
            if (&inner != &outer && contains(outer.code, inner.code)) {
                throw Error(texts::code_within_code(inner.code, outer.code));
            }
        }
    }
}

// Keeps references to its arguments, which must outlive it, and serves for one run, since run()
// moves the rules out.
class Derivation {
public:
    Derivation(const RuleBook& book, const std::string& table, const std::vector<StructureField>& fields,
               const CodeSource& codes)
        : book_(book),
          written_(entry_of(book.tables, table)),
          table_(table),
          fields_(fields),
          codes_(codes),
          names_(book.definitions) {
        // Set after the definitions are copied, so these win over a definition of the same name.
        names_["table"] = table;
        names_["TABLE"] = upper(table);
    }

    std::vector<Rule> run() {
        for (const StructureField& field : fields_) {
            if (!field.required.empty()) {
                // The set comes from the field here; the one given in the template "required" is
                // not looked at.
                derive(field, "required", field.required == "Y" ? RuleSet::both : RuleSet::strict);
            }
            derive_each(field, field.form);
        }
        for (const auto& [name, templates] : written_.apply) {
            const StructureField* field = find(name);
            if (field == nullptr) {
                throw Error(texts::unknown_name(name));
            }
            derive_each(*field, templates);
        }
        derive_duplicate_rule();
        for (const RuleText& rule : written_.rules) {
            rules_.push_back(finished(rule, rule.code, rule.set, names_));
        }
        std::ranges::sort(rules_, {}, &Rule::code);
        refuse_codes_within_codes(rules_);
        return std::move(rules_);
    }

private:
    const StructureField* find(std::string_view name) const {
        const auto found = std::ranges::find(fields_, name, &StructureField::name);
        return found == fields_.end() ? nullptr : &*found;
    }

    void derive_each(const StructureField& field, const std::string& calls) {
        for (const std::string& call : split(calls, ' ')) {
            if (call.empty()) {
                continue;
            }
            const RuleSet set = entry_of(book_.templates, call.substr(0, call.find(':'))).set;
            const RuleSet by_need = field.required == "Y" ? RuleSet::both : RuleSet::strict;
            derive(field, call, set == RuleSet::strict_if_optional ? by_need : set);
        }
    }

    void derive(const StructureField& field, const std::string& call, RuleSet set) {
        const Strings words = split(call, ':');
        const RuleText& text = entry_of(book_.templates, words.front());
        Names names = names_of_call(field, words);
        // Only the condition's own text is searched, so {codes} has to stand there and not inside
        // a definition.
        if (contains(text.condition, "{codes}")) {
            // Arguments borrow the list of another field: "code:person:sex".
            add_codes(names, words.size() == 3 ? codes_(words[1], words[2]) : codes_(table_, field.name));
        }
        // The field's place in the structure, counted from 1, ends the code: letters "PE", number
        // 5 and the third field give "PE0503". A field inserted before others therefore changes
        // their derived codes. `field` must be an element of fields_ itself, not a copy, for the
        // subtraction to hold.
        const auto position = &field - fields_.data() + 1;
        rules_.push_back(
            finished(text, fmt::format("{}{:02}{:02}", written_.letters, text.number, position), set, names));
    }

    // Arguments are named by their place: "between:4:45" gives {1} as 4 and {2} as 45. An argument
    // that is itself a field's name also gives {FIELD1} and {label1}.
    Names names_of_call(const StructureField& field, const Strings& words) const {
        Names names = names_;
        names["field"] = field.name;
        names["caption"] = field.caption;
        names["label"] = label_of(field);
        names["width"] = std::to_string(field.width);
        for (std::size_t i = 1; i < words.size(); ++i) {
            names[std::to_string(i)] = words[i];
            if (const StructureField* other = find(words[i])) {
                names[fmt::format("FIELD{}", i)] = upper(other->name);
                names[fmt::format("label{}", i)] = label_of(*other);
            }
        }
        return names;
    }

    static void add_codes(Names& names, const std::vector<CodedValue>& values) {
        if (values.empty()) {
            throw Error(texts::missing_value("l_lookcode " + names["field"]));
        }
        Strings literals;
        Strings choices;
        for (const CodedValue& value : values) {
            // Quotes are doubled, as an SQL literal needs. The codes 1 and 2 give '1', '2' for the
            // condition, while `choices` pairs each code with its name for the reader.
            literals.push_back("'" + replace_all(value.code, "'", "''") + "'");
            choices.push_back(value.code + " " + value.name);
        }
        names["codes"] = join(literals, ", ");
        names["choices"] = join(choices, ", ");
    }

    // With the key fields hospcode and pid, {key} is "hospcode,pid", {key_values} is ":hospcode,
    // :pid" and {KEY} is "HOSPCODE, PID". A table without key fields gets no such rule, and then
    // the template is not needed.
    void derive_duplicate_rule() {
        Strings key;
        for (const StructureField& field : fields_) {
            if (field.key) {
                key.push_back(field.name);
            }
        }
        if (key.empty()) {
            return;
        }
        Names names = names_;
        names["key"] = join(key, ",");
        names["key_values"] = ":" + join(key, ", :");
        names["KEY"] = upper(join(key, ", "));
        const RuleText& text = entry_of(book_.templates, "duplicate");
        // The rule belongs to no single field, so a fixed ending stands where number and position
        // would.
        rules_.push_back(finished(text, written_.letters + "9299", text.set, names));
    }

    const RuleBook& book_;
    const TableRules& written_;
    const std::string& table_;
    const std::vector<StructureField>& fields_;
    const CodeSource& codes_;
    Names names_;
    std::vector<Rule> rules_;
};

}  // namespace

// The Derivation is made inside the try, so a table that the book lacks is also reported under its
// name.
std::vector<Rule> rules_of_table(const RuleBook& book, const std::string& table,
                                 const std::vector<StructureField>& fields, const CodeSource& codes) {
    try {
        return Derivation(book, table, fields, codes).run();
    } catch (const Error& error) {
        throw Error(texts::in_rules_of(table, error.what()));
    }
}

}  // namespace velmar::install
