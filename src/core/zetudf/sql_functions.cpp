/*
 * Makes the library's C++ functions callable from the workspace's SQL. The helper templates turn
 * SQL arguments into text or dates, call the function and wrap its result in a Value, while the
 * functions for dates, values, forms, codes and rules are registered group by group on the same
 * database. Functions that need the clock or the data folder hold the Context by reference, so it
 * must outlive the statements that call them.
 */
#include "core/zetudf/sql_functions.h"

#include "core/code_lists.h"
#include "core/zetudf/code_checks.h"
#include "core/zetudf/dates.h"
#include "core/zetudf/diagnosis_limits.h"
#include "core/zetudf/duplicate_checks.h"
#include "core/zetudf/form_tests.h"
#include "core/zetudf/hospital_rule_functions.h"
#include "core/zetudf/rule_functions.h"
#include "core/zetudf/values.h"

namespace velmar {
namespace {

// The function is copied into the registered lambda and sees its argument as text, so its result
// must be something a Value can be built from.
template <typename Function>
void define_of_text(Database& database, const std::string& name, Function function) {
    database.define_function(name, 1, Purity::pure,
                             [function](const Arguments& a) { return Value(function(a.text(0))); });
}

// Both arguments pass through text2date before the function sees them, and keep their SQL order.
template <typename Function>
void define_of_two_dates(Database& database, const std::string& name, Function function) {
    database.define_function(name, 2, Purity::pure, [function](const Arguments& a) {
        return Value(function(text2date(a.text(0)), text2date(a.text(1))));
    });
}

void define_date_functions(Database& database) {
    // The first pair settles the element type, so the readers listed here must share one
    // signature, from text to Date.
    for (const auto& [name, read] : {std::pair{"text2date", &text2date},
                                     {"thai2date", &thai2date},
                                     {"t2date", &t2date},
                                     {"c2d_me", &c2d_me},
                                     {"engthai", &engthai}}) {
        // The pointer is captured by value because the loop variable is gone by the time SQL calls
        // the function. d2c turns the Date back into SQL's text form.
        define_of_text(database, name, [read = read](std::string_view text) { return d2c(read(text)); });
    }
    for (const auto& [name, write] :
         {std::pair{"datethai", &datethai}, {"d2thaiyy", &d2thaiyy}, {"d2c", &d2c}, {"date2Brevon", &date2Brevon}}) {
        // The opposite direction: the SQL text becomes a Date first, and the writer then gives it
        // its form.
        define_of_text(database, name, [write = write](std::string_view text) { return write(text2date(text)); });
    }
    // ttot works on a time as well, so it needs text2datetime where the writers above use
    // text2date.
    define_of_text(database, "ttot", [](std::string_view text) { return ttot(text2datetime(text)); });
    define_of_text(database, "datet2text", datet2text);
    define_of_text(database, "date_Brevon", date_Brevon);
    define_of_text(database, "chkdateformat", chkdateformat);
    define_of_two_dates(database, "countage", countage);
    define_of_two_dates(database, "age_at", age_at);
    // The birth goes in as raw text, unlike the date before it. An age that cannot be known
    // becomes null, which the coalesce in the rule queries replaces: ancsexage then gives 1, cage
    // gives 0.
    database.define_function("known_age", 2, Purity::pure, [](const Arguments& a) {
        const std::optional<double> age = known_age(text2date(a.text(0)), a.text(1));
        return age ? Value(*age) : Value();
    });
    // The later date comes first: days_since('20100703', '20100701') is 2.
    define_of_two_dates(database, "days_since", [](Date later, Date earlier) { return later.days_since(earlier); });
}

void define_value_functions(Database& database) {
    // A value that is not text fails, even a number of thirteen digits.
    database.define_function("CheckPID", 1, Purity::pure,
                             [](const Arguments& a) { return Value(a.value(0).is_text() && CheckPID(a.text(0))); });
    database.define_function("AllDigit", 1, Purity::pure,
                             [](const Arguments& a) { return Value(a.value(0).is_text() ? AllDigit(a.text(0)) : ""); });
    database.define_function("mval", 1, Purity::pure, [](const Arguments& a) { return mval(a.value(0)); });
    database.define_function("fixed", 2, Purity::pure, [](const Arguments& a) {
        return Value(fixed(a.value(0).number(), static_cast<int>(a.value(1).integer())));
    });
    database.define_function("starts_with", 2, Purity::pure,
                             [](const Arguments& a) { return Value(a.text(0).starts_with(a.text(1))); });
}

}  // namespace

void define_sql_functions(Context& context) {
    Workspace& workspace = context.workspace;
    define_date_functions(workspace);
    define_value_functions(workspace);
    define_form_tests(workspace);
    define_code_checks(context);
    define_diagnosis_limits(workspace);
    // The rule queries call known_age and text2date by their SQL names, so define_date_functions
    // must register them on this same workspace.
    define_rule_functions(workspace);
    define_hospital_rule_functions(workspace);
    define_duplicate_checks(context);

    // These two hold still for the length of a statement, so each statement asks only once.
    workspace.define_function("today", 0, Purity::pure,
                              [&context](const Arguments&) { return Value(d2c(context.clock.today())); });
    define_of_text(workspace, "full_list",
                   [&context](std::string_view list) { return is_full_list(context.dfPath, list); });
}

}  // namespace velmar
