#include "core/zetudf/rule_functions.h"

#include "core/zetudf/code_checks.h"
#include "core/zetudf/query_functions.h"

namespace velmar {
namespace {

// In each query, coalesce says what a person who is not found gives, and also what one gives whose age cannot be known.

constexpr QueryFunction of_43_files[] = {
    // (unit, pid): a woman.
    {"sex2", 2, "SELECT coalesce((SELECT sex = '2' FROM person WHERE hospcode = ?1 AND pid = ?2), 1)"},
    // (unit, pid, date): of child-bearing age, whatever the sex.
    {"ancsexage", 3, R"(
        SELECT coalesce((SELECT known_age(?3, birth) BETWEEN 9 AND 60 FROM person WHERE hospcode = ?1 AND pid = ?2), 1))"},
    // (unit, pid, date): the age itself, with the months as hundredths.
    {"cage", 3, R"(
        SELECT coalesce((SELECT known_age(?3, birth) FROM person WHERE hospcode = ?1 AND pid = ?2), 0))"},
    // (unit, pid, seq): the visit has a diagnosis that passed.
    {"serdiag", 3, R"(
        SELECT EXISTS (SELECT 1 FROM diagnosis_opd WHERE hospcode = ?1 AND pid = ?2 AND seq = ?3 AND +pro_result = 1))"},
    // (unit, pid, date, seq): the visit has a principal diagnosis that passed.
    {"diagtype1", 4, R"(
        SELECT EXISTS (SELECT 1 FROM diagnosis_opd
            WHERE hospcode = ?1 AND pid = ?2 AND date_serv = ?3 AND seq = ?4 AND diagtype = '1' AND +pro_result = 1))"},
};

// A plus sign keeps a search off the index of a mark, which nearly every row shares.
constexpr QueryFunction of_21_files[] = {
    // (pid): the visit's person passed.
    {"OP9201", 1, "SELECT ?1 <> '' AND EXISTS (SELECT 1 FROM person WHERE pid = ?1 AND +pro_result = 1)"},
    // (unit): a listed code, or the beginning of one.
    {"OP9202", 1, R"(
        SELECT ?1 <> '' AND EXISTS (SELECT 1 FROM l_pcucode WHERE pcucode BETWEEN substr(?1, 1, 5) AND ?1 || '~'))"},
    // (unit, pid, seq): the visit has a diagnosis that passed.
    {"OP9204", 3,
     "SELECT EXISTS (SELECT 1 FROM diag WHERE pcucode = ?1 AND pid = ?2 AND seq = ?3 AND +pro_result = 1)"},
    // (unit, cid, date, seq): the visit has a principal diagnosis that passed.
    {"OP92301", 4, R"(
        SELECT EXISTS (SELECT 1 FROM diag
            WHERE pcucode = ?1 AND cid = ?2 AND date_serv = ?3 AND seq = ?4 AND diagtype = '1' AND +pro_result = 1))"},
    // (seq, the visit's pro_result): the add-on items of a visit that passed, for a procedure and for a drug.
    {"OPAD2", 2, "SELECT ?2 <> '0' AND EXISTS (SELECT 1 FROM proced WHERE seq = ?1 AND +pro_result = 1)"},
    {"OPAD4", 2, "SELECT ?2 <> '0' AND EXISTS (SELECT 1 FROM drug WHERE seq = ?1 AND +pro_result = 1)"},
    // (pid): a Thai national.
    {"EP9205", 1, "SELECT coalesce((SELECT nation = '099' FROM person WHERE pid = ?1), 0)"},
    // (unit, cid): a woman.
    {"AN9204", 2, "SELECT coalesce((SELECT sex = '2' FROM person_all WHERE pcucode = ?1 AND cid = ?2), 1)"},
    // (unit, cid, date): no man, and of child-bearing age.
    {"AN9205", 3, R"(
        SELECT coalesce((SELECT sex <> '1' AND known_age(?3, birth) BETWEEN 9 AND 60
            FROM person_all WHERE pcucode = ?1 AND cid = ?2), 1))"},
    // (unit, pid, date): a man, or of child-bearing age.
    {"FP9205", 3, R"(
        SELECT text2date(?3) = '' OR coalesce((SELECT sex = '1' OR known_age(?3, birth) BETWEEN 9 AND 60
            FROM person_all WHERE pcucode = ?1 AND pid = ?2), 1))"},
    // (unit, pid, method): only a man has a vasectomy.
    {"FP9208", 3, "SELECT ?3 <> '6' OR coalesce((SELECT sex = '1' FROM person WHERE pcucode = ?1 AND pid = ?2), 0)"},
    // (unit, pid, method): a woman has a method for women, and a man one for men.
    {"FP9242", 3, R"(
        SELECT coalesce((SELECT sex = '1' OR ?3 IN ('1', '2', '3', '4', '5', '7')
            FROM person_all WHERE pcucode = ?1 AND pid = ?2), 1))"},
    {"FP9243", 3, R"(
        SELECT coalesce((SELECT sex = '2' OR ?3 IN ('5', '6') FROM person_all WHERE pcucode = ?1 AND pid = ?2), 1))"},
    // (unit, pid, date): old enough for the screening.
    {"NC9280", 3, R"(
        SELECT text2date(?3) = '' OR coalesce((SELECT known_age(?3, birth) >= 15
            FROM person_all WHERE pcucode = ?1 AND pid = ?2), 1))"},
    // (unit, cid): the person has no chronic-disease row that was checked and passed.
    {"CF9240", 2, R"(
        SELECT NOT EXISTS (SELECT 1 FROM chronic_all
            WHERE pcucode = ?1 AND cid = ?2 AND +checked = 1 AND +pro_result = 1))"},
};

/// The number of the antenatal visit that is due in this week of a pregnancy; empty between the five windows.
std::string_view visit_due(double week) {
    struct Window {
        double first;
        double last;
        std::string_view visit;
    };
    constexpr Window windows[] = {{16, 20, "2"}, {24, 28, "3"}, {30, 34, "4"}, {36, 40, "5"}};
    for (const Window& window : windows) {
        if (week >= window.first && week <= window.last) {
            return window.visit;
        }
    }
    return week <= 12 ? "1" : "";
}

/// The 21-file set knows only the middle week of each later window, and compares the weeks as texts.
std::string_view visit_due_exactly(std::string_view week) {
    if (!week.empty() && week <= "12") {
        return "1";
    }
    return week == "18" || week == "26" || week == "32" || week == "38" ? visit_due(leading_number(week)) : "";
}

bool is_between(std::string_view text, std::string_view first, std::string_view last) {
    const std::string_view start = text.substr(0, first.size());
    return start >= first && start <= last;
}

/// A date that is missing ends the test.
bool dates_increase(std::string_view first, std::string_view second, std::string_view third) {
    return is_blank(first) || is_blank(second) || (first < second && (is_blank(third) || second < third));
}

struct ValueFunction {
    const char* name;
    int argument_count;
    Value (*function)(const Arguments&);
};

constexpr ValueFunction of_values[] = {
    // (date): empty, or of the Christian era.
    {"MCDATE", 1,
     [](const Arguments& a) -> Value {
         return is_blank(a.text(0)) || (trim_view(a.text(0)).size() >= 8 && a.text(0).substr(0, 4) < "2400");
     }},
    // (visit number, week), and (unit, cid, visit number, week): the number fits the week of the pregnancy.
    {"anc5t", 2,
     [](const Arguments& a) -> Value { return trim_view(a.text(0)) == visit_due(leading_number(a.text(1))); }},
    {"AN92411", 4,
     [](const Arguments& a) -> Value { return trim_view(a.text(2)) == visit_due_exactly(rtrim_view(a.text(3))); }},
    // (week): a possible week of a pregnancy.
    {"AN9206", 1,
     [](const Arguments& a) -> Value {
         const double week = leading_number(a.text(0));
         return week >= 4 && week <= 45;
     }},
    // (referin, referout, the visit's pro_result): the add-on item of a visit that passed, for a referral.
    {"OPAD3", 3,
     [](const Arguments& a) -> Value { return a.text(2) != "0" && (a.text(0) == "1" || a.text(1) == "1"); }},
    // (three dates of postpartum care): how many lie in the fiscal year 2554.
    {"MC9206", 3,
     [](const Arguments& a) -> Value {
         int count = 0;
         for (std::size_t i = 0; i < a.size(); ++i) {
             count += is_between(a.text(i), "201010", "201109") ? 1 : 0;
         }
         return count;
     }},
    // (three dates of postpartum care): each is later than the one before.
    {"MC9242", 3, [](const Arguments& a) -> Value { return dates_increase(a.text(0), a.text(1), a.text(2)); }},
    // (first pressure, limit, second pressure): a high pressure was measured again.
    {"NC_BP2", 3,
     [](const Arguments& a) -> Value {
         return leading_number(a.text(0)) < a.value(1).number() || leading_number(a.text(2)) >= 20;
     }},
    // (date-time): updated in the last quarter of the fiscal year 2553.
    {"WM1112", 1,
     [](const Arguments& a) -> Value {
         return trim_view(a.text(0)).size() >= 14 && is_between(a.text(0), "20100701", "20100930");
     }},
};

/// (flag, the other unit): a referral names a listed unit. A flag that means neither yes nor no fails.
void define_referral_tests(Database& database) {
    for (const char* name : {"RF9225", "RF9226"}) {
        database.define_function(name, 2, Purity::reads_state, [&database](const Arguments& a) {
            const std::string_view flag = trim_view(a.text(0));
            return Value(flag.empty() || flag == "0" || (flag == "1" && chk_pcucode(database, a.text(1))));
        });
    }
}

}  // namespace

void define_rule_functions(Database& database) {
    define_query_functions(database, of_43_files);
    define_query_functions(database, of_21_files);
    for (const ValueFunction& each : of_values) {
        database.define_function(each.name, each.argument_count, Purity::pure, each.function);
    }
    define_referral_tests(database);
}

}  // namespace velmar
