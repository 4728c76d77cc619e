/*
 * Writes amounts kept as text with two decimals, in C++ for one value and through SQL functions
 * for whole columns. `offer_two_decimals` counts the amounts without a decimal point, asks once,
 * and on a yes rewrites both tables through `rewrite_with_two_decimals`. That function defines the
 * SQL functions itself, so its callers need no preparation.
 */
#include "check21/two_decimals.h"

#include "check21/texts.h"

namespace velmar::check21 {
namespace {

constexpr std::size_t longest_amount = 10;

struct Amount {
    std::string_view table;
    std::string_view field;
    std::string_view line;
    // When false, the field's count is shown in the question but does not by itself cause it to be
    // asked.
    bool raises_question = true;
};
constexpr Amount amounts[] = {
    {"drug", "drugpric", check21_texts::drug_price}, {"drug", "drugcost", check21_texts::drug_cost},
    {"drug", "amount", check21_texts::drug_amount},  {"service", "price", check21_texts::service_price},
    {"service", "pay", check21_texts::service_pay},  {"service", "cost", check21_texts::service_cost, false},
};

/// Nearly every value is, and then need not be read and written again.
bool is_written_so(std::string_view text) {
    const std::size_t point = text.find('.');
    // '12.50' and '0.50' pass, while '12.5', '012.50' and anything over ten characters go the long
    // way through a number.
    return text.size() <= longest_amount && point != std::string_view::npos && point + 3 == text.size() &&
           is_digits(text.substr(0, point)) && is_digits(text.substr(point + 1)) && (point == 1 || text[0] != '0');
}

}  // namespace

std::string two_decimals(std::string_view text) {
    std::string written(text);
    if (is_written_so(text)) {
        return written;
    }
    const double amount = written_number(text);
    // Decimals are given up one at a time until the text fits: 1234567.5 becomes '1234567.50' with
    // just ten characters, but 12345678.5 would take eleven with two decimals and stays
    // '12345678.5'.
    for (const int decimals : {2, 1, 0}) {
        written = fixed(amount, decimals);
        if (written.size() <= longest_amount) {
            break;
        }
    }
    return written;
}

void define_amount_functions(Database& workspace) {
    workspace.define_function("amount_in", 1, Purity::pure,
                              [](const Arguments& a) { return Value(written_number(a.text(0))); });
    workspace.define_function("two_decimals", 1, Purity::pure,
                              [](const Arguments& a) { return Value(two_decimals(a.text(0))); });
}

void rewrite_with_two_decimals(Database& workspace, std::string_view table, const Strings& fields) {
    define_amount_functions(workspace);
    const Fields columns = workspace.fields(table);
    Strings values;
    for (const std::string& field : fields) {
        // Each field must exist in the table, as its width is read without a test. The result is
        // cut to that width.
        values.push_back(
            fmt::format("substr(two_decimals({}), 1, {})", quote_name(field), find_field(columns, field)->width));
    }
    // Fields are compared together, and a row is written only if at least one would change.
    workspace.execute(fmt::format("UPDATE {0} SET ({1}) = ({2}) WHERE ({1}) <> ({2})", TableName(table),
                                  quote_names(fields), join(values, ", ")));
}

void offer_two_decimals(Context& context) {
    std::string lines;
    bool asks = false;
    for (const Amount& amount : amounts) {
        // An empty amount has no point either and is counted; a null one is not.
        const std::int64_t rows =
            context.workspace.count(amount.table, fmt::format("NOT instr({}, '.')", quote_name(amount.field)));
        if (rows > 0) {
            lines += check21_texts::counted_line(amount.line, rows);
            asks |= amount.raises_question;
        }
    }
    if (asks && context.dialogs.ask(check21_texts::two_decimals_question(lines), Answer::yes)) {
        // The list takes in `amount` and `cost`, which `repair_visits` leaves alone, so in an
        // import these two are rewritten only on a yes.
        rewrite_with_two_decimals(context.workspace, "drug", {"drugpric", "drugcost", "amount"});
        rewrite_with_two_decimals(context.workspace, "service", {"price", "pay", "cost"});
    }
}

}  // namespace velmar::check21
