/*
 * Calls the rule functions from SQL on working tables with a few known rows and compares their
 * answers, one digit per call. A working table is made from a shipped structure, filled, and
 * marked as visited and passed, because functions look at such marks as well as at the keys. For
 * the functions that search for copies, 0 means a copy stands and 1 that none does. The later
 * tests turn to archives, patients and visits, where the answer for someone unknown differs from
 * function to function.
 */
#include "core/working_tables.h"
#include "core/zetudf/tables.h"
#include "support/program/program_test.h"

namespace velmar {
namespace {

class OlderRuleFunctions : public test::ProgramTest {
protected:
    /// A working table of the shipped structure, with rows that were visited and passed.
    void fill(Folder structures, const std::string& file, std::string_view columns, const Strings& rows,
              const std::string& prefix = "") {
        // The structure is opened under its st_ name first, since ctmpfile makes the working table
        // from it.
        opf(context, "st_" + file, structures);
        ctmpfile(workspace, "st_" + file, prefix + file);
        test::add_rows(workspace, prefix + file, columns, rows);
        // Done after the rows are added, so that it reaches them all; a test that needs an
        // unvisited or failed row changes the mark afterwards.
        workspace.execute(fmt::format("UPDATE {} SET checked = 1, result = 1, pro_result = 1", prefix + file));
    }

    /// The calls' results, one digit each.
    std::string results(std::string_view calls) {
        // The row comes back with bars between its values, so 0|1|1 becomes 011. The digits can be
        // matched to the calls only while each call gives a single one.
        return replace_all(lines(fmt::format("SELECT {}", calls))[0], "|", "");
    }

    static constexpr Folder of_21 = folders::struc18_2556;
    static constexpr Folder of_12 = folders::struc12_2553;
};

// OP9299 has 11011: another pcucode, pid, date_serv or clinic makes the row no copy, but another
// seq, the fourth argument, still gives 0. The expected text starts with the 0 of the unchanged
// call, so here it is 011011.
TEST_F(OlderRuleFunctions, EachPredicateComparesItsOwnKey) {
    struct Case {
        const char* name;
        const char* file;
        const char* arguments;
        /// For each argument, 1 when another value in it makes the row no copy.
        const char* compared;
        // True where a row that failed still counts as the first of two copies; elsewhere a row
        // with pro_result 0 is passed over.
        bool failed_row_counts = false;
    };
    const Case cases[] = {
        {"OP9299", "service", "pcucode|pid|date_serv|seq|clinic", "11011"},
        {"PE9202", "person", "pcucode|cid", "11", true},
        {"PE9203", "person", "pcucode|pid", "11", true},
        {"DX9299d", "diag", "pcucode|seq|pid|diagcode", "1101"},
        {"RX9299", "drug", "pcucode|pid|seq|did|didstd", "11101"},
        {"PX9299", "proced", "pcucode|seq|proced", "111"},
        {"AN9299", "anc", "pcucode|seq|cid", "111"},
        {"EP9299", "epi", "pcucode|pid|date_serv|vcctype", "1111"},
        {"NU9299", "nutri", "pcucode|pid|date_serv", "111"},
        {"FP9289", "fp", "pcucode|cid|date_serv|fpplace", "1100"},
        {"MC9299", "mch", "pcucode|cid|gravida", "111"},
        {"PP9299", "pp", "pcucode|cid", "11"},
        {"CF9299", "chronicfu", "pcucode|cid|date_serv", "111"},
        {"LF9299", "labfu", "pcucode|cid|date_serv|labtest", "1111"},
        {"LA9299", "labfu", "pcucode|cid|date_serv|labtest", "1111"},
        {"NC9299", "ncdscreen", "pcucode|cid|date_exam", "111"},
        {"SU9299", "surveil", "pcucode|cid|date_serv|diagcode", "1111"},
        {"CH9299", "chronic", "pcucode|cid|chronic", "111", true},
        {"DE9299", "death", "pcucode|cid", "11", true},
        {"EP9299pp", "epi", "cid|date_serv|vcctype", "111"},
        {"NU9299pp", "nutri", "cid|date_serv", "11"},
        {"FP9299pp", "fp", "cid|date_serv|fptype", "111"},
        {"AN9299pp", "anc", "cid|date_serv", "11"},
        {"MC9299pp", "mch", "cid|gravida", "11"},
        {"PP9299pp", "pp", "cid|mpid|gravida", "111"},
        {"WM9299pp", "women", "cid", "1", true},
        {"OP9299x", "opd", "hn|dateopd|clinic|seq", "1111"},
        {"DX9299", "odx", "pcucode|seq|diag|dxtype", "1111"},
        {"PX9299x", "oop", "seq|oper|clinic", "111"},
        {"RX9299x", "dru", "seq|did|didstd", "111"},
        {"RF9299x", "orf", "seq|refer|refertype", "111"},
        {"CT9299", "cht", "hn|seq|date", "111"},
        {"SEdup", "service", "pid|date_serv|seq|clinic", "1111", true},
        {"ANdup", "anc", "seq|pid", "11", true},
        {"DXdup", "diag", "seq|pid|diagcode|clinic", "1111", true},
        {"RXdup", "drug", "seq|did|didstd|clinic", "1011", true},
        {"PXdup", "proced", "seq|proced|clinic", "111", true},
        {"PEdup", "person", "pid", "1", true},
        {"FPdup", "fp", "pid|date_serv|fptype", "110", true},
        {"EPdup", "epi", "pid|date_serv|vcctype", "111", true},
        {"MCdup", "mch", "pid|gravida", "11", true},
        {"PPdup", "pp", "pid|mpid|gravida", "111", true},
    };
    opf(context, "l_dental", folders::lookup);
    for (const Case& each : cases) {
        // The functions with dup in their names are tested on tables with an s_ prefix.
        const std::string prefix = contains(each.name, "dup") ? "s_" : "";
        // Cuts one letter per argument: for 111 it takes 2 * 3 - 1 = 5 characters, "a|b|c". The
        // letters suffice for five arguments at most.
        const Strings values = split(std::string("a|b|c|d|e").substr(0, 2 * length(each.compared) - 1), '|');
        // The set of 21 is preferred; a file whose structure it lacks is made from the set of 12.
        fill(stored_table_exists(context, fmt::format("st_{}", each.file), of_21) ? of_21 : of_12, each.file,
             each.arguments, {join(values, "|")}, prefix);
        const auto call = [&](const Strings& given) {
            return results(fmt::format("{}('{}')", each.name, join(given, "', '")));
        };
        std::string compared;
        for (std::size_t changed = 0; changed < values.size(); ++changed) {
            Strings other = values;
            // z occurs in no row, and one argument changes at a time, so each digit speaks of one
            // column.
            other[changed] = "z";
            compared += call(other);
        }
        EXPECT_EQ(call(values) + compared, fmt::format("0{}", each.compared)) << each.name;
        workspace.execute(fmt::format("UPDATE {}{} SET pro_result = 0", prefix, each.file));
        EXPECT_EQ(call(values) == "0", each.failed_row_counts) << each.name;
    }
}

TEST_F(OlderRuleFunctions, MonthsPlacesAndKeysOfAnyFields) {
    fill(of_21, "epi", "pcucode|pid|cid|date_serv|vcctype", {"A|p|c|20130303|010", "A|p|c|20130328|010"});
    // The second row now counts as not yet visited. EP9299 goes by month, so the row of 3 March
    // makes 28 March a copy, while EP9299pp wants the very day, which just the unvisited row has.
    // XX9299 takes a list of fields and a row number: row 2 shares pid and vcctype with row 1, but
    // not pid and date_serv.
    workspace.execute("UPDATE epi SET checked = 0 WHERE rowid = 2");
    EXPECT_EQ(results("EP9299('A', 'p', '20130328', '010'), EP9299pp('c', '20130328', '010'), "
                      "XX9299('epi', 'pid, vcctype', 2), XX9299('epi', 'pid, date_serv', 2)"),
              "0101");
    fill(of_21, "fp", "pcucode|cid|date_serv|fpplace", {"A|c|d|A", "A|c|d|B"});
    // The visit stands with both places, yet FP9299 reports a copy for A and none for B, and
    // FP9289 reports none for A.
    EXPECT_EQ(results("FP9299('A', 'c', 'd', 'A'), FP9299('A', 'c', 'd', 'B'), FP9289('A', 'c', 'd', 'A')"), "011");
}

TEST_F(OlderRuleFunctions, TheArchives) {
    fill(of_21, "women", "pid", {"seen"});
    // Until raw_women is stored, the call fails and names it, instead of answering from the
    // working table alone.
    EXPECT_THAT(test::error_of([&] { results("WM9299('new')"); }), testing::HasSubstr("raw_women"));
    store_table(folders::dataresult, "raw_women", "pid C", {"old"});
    EXPECT_EQ(results("WM9299('seen'), WM9299('old'), WM9299('new')"), "001");

    fill(of_21, "person", "pid|cid", {"p|c"});
    make_table("raw_pat", "hn C, person_id C", {"h|c"});
    make_table("raw_opd", "hn C, dateopd D", {"h|20130101"});
    // The way runs from pid p to cid c in person, to hn h in raw_pat, to the visit in raw_opd. The
    // day found there gives 0, and so does a pid that is unknown.
    EXPECT_EQ(results("chk18a12('p', '20130101'), chk18a12('p', '20130102'), chk18a12('x', '20130102')"), "010");
}

TEST_F(OlderRuleFunctions, PatientsAndVisitsOfTheHospitalSets) {
    opf(context, "l_pcucode", folders::lookup);
    fill(of_12, "pat", "hcode|hn|person_id|sex|dob", {"99001|1|w|2|19530101", "ZZZZZ|2|m|1|19800101"});
    EXPECT_EQ(results("AN9204pp('', 'w'), AN9204pp('', 'm'), AN9204pp('', 'x')"), "101");
    // w is 60 on both days: 30 days past her birthday passes, 31 days does not. m fails at 33, so
    // sex counts as well.
    EXPECT_EQ(results("AN9205pp('w', '20130131'), AN9205pp('w', '20130201'), AN9205pp('m', '20130101')"), "100");
    // An empty date passes, and the man passes even at 119 years.
    EXPECT_EQ(results("FP9205pp('w', '20130201'), FP9205pp('w', ''), FP9205pp('m', '20990101')"), "011");
    EXPECT_EQ(results("FP9204pp('m', '1'), FP9204pp('m', '5'), FP9204pp('x', '1')"), "011");
    // The unknown x fails here with 6, whereas FP9204pp above lets x pass with 1.
    EXPECT_EQ(results("FP9206pp('m', '6'), FP9206pp('w', '6'), FP9206pp('x', '6'), FP9206pp('w', '1')"), "1001");
    EXPECT_EQ(results("OP9201x('1'), OP9201x('2'), OP9201x('x')"), "100");

    const Strings linked{"opd", "odx", "cht", "oop", "orf", "dru"};
    for (const std::string& file : linked) {
        fill(of_12, file, "hn|seq", {"1|s"});
    }
    const std::string_view calls =
        "CT9200('1', 's', ''), OP9230('1', 's', ''), OP9240('', '1', 's', ''), OPADx2('s'), "
        "OPADx3('s', 1), OPADx4('s'), OPADx3('s', 0)";
    // The last call differs from the fifth in its second argument alone, and a 0 there gives 0
    // although the row stands.
    EXPECT_EQ(results(calls), "1111110");
    for (const std::string& file : linked) {
        workspace.execute(fmt::format("UPDATE {} SET result = 0", file));
    }
    // Clearing result is enough to fail these calls, though pro_result is still 1; CT9200 passes
    // regardless.
    EXPECT_EQ(results(calls), "1000000");
}

}  // namespace
}  // namespace velmar
