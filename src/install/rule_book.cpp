/*
 * Reads rule files in TOML into one RuleBook that the files of all given folders share. A file is
 * parsed whole, then its top-level sections are sorted into definitions, templates and the rules
 * of single tables. Texts and tables pass through small checked readers, which throw at the first
 * wrong type, unknown key or missing text and name the file and line. Names in braces stay as
 * written; they are resolved when rules are derived.
 */
#include "install/rule_book.h"

#include <algorithm>

#include <toml++/toml.h>

#include "install/texts.h"
#include "platform/error.h"

namespace velmar::install {
namespace {

class RuleFile {
public:
    explicit RuleFile(Path file) : file_(std::move(file)) {}

    void read_into(RuleBook& book) const {
        const toml::table root = parse();
        for (const auto& [section, node] : root) {
            if (section == "define") {
                for (const auto& [name, text] : table_of(node)) {
                    add(book.definitions, name, text_of(text));
                }
            } else if (section == "template") {
                for (const auto& [name, rule] : table_of(node)) {
                    add(book.templates, name, rule_of(rule));
                }
            } else {
                // Any other section name is taken for a table. A misspelt [defin] with the key
                // "today" is thus refused, because table_rules_of does not allow that key.
                add(book.tables, section, table_rules_of(node));
            }
        }
    }

private:
    // The noreturn mark matters to parse(), which has no return after its catch.
    [[noreturn]] void fail(const toml::source_region& place, std::string_view problem) const {
        throw Error(texts::in_rule_file(file_, place.begin.line, problem));
    }

    toml::table parse() const {
        try {
            return toml::parse(read_file(file_));
        } catch (const toml::parse_error& error) {
            fail(error.source(), error.description());
        }
    }

    template <typename Entry>
    void add(ByName<Entry>& entries, const toml::key& name, Entry entry) const {
        // emplace leaves an existing entry alone and reports false. As all files fill the same
        // book, a set's own folder cannot override a shared template or definition.
        if (!entries.emplace(name.str(), std::move(entry)).second) {
            fail(name.source(), texts::given_twice(name.str()));
        }
    }

    const toml::table& table_of(const toml::node& node) const {
        if (!node.is_table()) {
            fail(node.source(), texts::missing_value("[table]"));
        }
        return *node.as_table();
    }

    // Checks the keys of this table only; tables nested in it are looked at where they are read.
    const toml::table& table_of(const toml::node& node, const Strings& keys) const {
        for (const auto& [key, value] : table_of(node)) {
            if (std::ranges::find(keys, key.str()) == keys.end()) {
                fail(key.source(), texts::unknown_name(key.str()));
            }
        }
        return table_of(node);
    }

    // Nothing is converted: code = 5 is an Error, not the text "5".
    std::string text_of(const toml::node& node) const {
        if (!node.is_string()) {
            fail(node.source(), texts::missing_value("\"text\""));
        }
        return node.as_string()->get();
    }

    std::string optional_text(const toml::table& table, std::string_view key) const {
        return table.contains(key) ? text_of(table.at(key)) : "";
    }

    // A text that is present but empty counts as missing.
    std::string needed_text(const toml::table& table, std::string_view key) const {
        std::string text = optional_text(table, key);
        if (text.empty()) {
            fail(table.source(), texts::missing_value(key));
        }
        return text;
    }

    RuleSet set_of(const toml::table& rule) const {
        const ByName<RuleSet> sets{{"", RuleSet::both},
                                   {"strict", RuleSet::strict},
                                   {"organisation", RuleSet::organisation},
                                   {"strict_if_optional", RuleSet::strict_if_optional}};
        const std::string name = optional_text(rule, "set");
        if (!sets.contains(name)) {
            fail(rule.source(), texts::unknown_name(name));
        }
        return sets.at(name);
    }

    // Serves templates and written rules alike, so neither a code nor a number is demanded here.
    // table_rules_of asks for the code of a written rule itself.
    RuleText rule_of(const toml::node& node) const {
        const toml::table& rule = table_of(node, {"code", "number", "set", "caption", "condition", "fix", "related"});
        return {.code = optional_text(rule, "code"),
                .number = rule["number"].value_or(0),
                .set = set_of(rule),
                .caption = needed_text(rule, "caption"),
                .condition = optional_text(rule, "condition"),
                .fix = needed_text(rule, "fix"),
                .related = optional_text(rule, "related")};
    }

    TableRules table_rules_of(const toml::node& node) const {
        const toml::table& table = table_of(node, {"letters", "apply", "rule"});
        TableRules result{.letters = needed_text(table, "letters"), .apply = {}, .rules = {}};
        if (table.contains("apply")) {
            for (const auto& [field, templates] : table_of(table.at("apply"))) {
                add(result.apply, field, text_of(templates));
            }
        }
        if (table.contains("rule")) {
            // A single [rule] section parses as a table and not as an array, so it is refused
            // instead of being skipped.
            if (!table.at("rule").is_array()) {
                fail(table.at("rule").source(), texts::missing_value("[[rule]]"));
            }
            for (const toml::node& rule : *table.at("rule").as_array()) {
                needed_text(table_of(rule), "code");
                result.rules.push_back(rule_of(rule));
            }
        }
        return result;
    }

    Path file_;
};

}  // namespace

// The order of folders and files does not change the book: the maps sort by name, and a second
// entry of the same name is an Error.
RuleBook read_rule_book(const std::vector<Path>& folders) {
    RuleBook book;
    for (const Path& folder : folders) {
        for (const Path& file : files_in(folder)) {
            if (file.extension() == ".toml") {
                RuleFile(file).read_into(book);
            }
        }
    }
    return book;
}

}  // namespace velmar::install
