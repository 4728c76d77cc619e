/*
 * Imports generated samples, runs the rules kept in the table t43flow over them and compares the
 * codes they leave with the expected ones. A test imports a sample first, may then change rows
 * with SQL, and goes on in one of two ways. Either it runs a whole check and reads the codes back
 * from the rows with result = 0, or it only opens the check and counts the rows that a single
 * rule's condition matches. The changes of the second way are rolled back, so many cases can share
 * one import. The last sample written stays in the fixture, since its row count and planted faults
 * are what the results are measured against.
 */
#include "check43/import.h"
#include "check43/launchers.h"
#include "core/code_lists.h"
#include "core/zetudf/tables.h"
#include "samples/sample.h"
#include "support/program/program_test.h"

namespace velmar {
namespace {

using testing::IsEmpty;

class ShippedRules : public test::ProgramTest {
protected:
    // Called several times in some tests. The import has to replace the rows of the sample before,
    // because the sum of rec_all is later compared with the rows of the latest sample alone.
    void import_sample(const samples::SampleOptions& options) {
        sample = samples::write_f43(folder / "sample.zip", options);
        Import43Options chosen;
        chosen.zip = to_text(folder / "sample.zip");
        import43(context, chosen, progress);
    }

    void open(Strictness strictness, Answer only_new_rows = Answer::no) {
        // Only the stricter launch asks a question, namely whether to check just the new rows. So
        // one answer is queued for it and none for the other set, and assign also drops answers
        // left over from earlier steps.
        dialogs.answers.assign(strictness == Strictness::stricter ? 1 : 0, only_new_rows);
        // ASSERT_TRUE leaves the function without a value when it fails, so this helper and those
        // like it must return void.
        ASSERT_TRUE(launch_check(context, strictness));
        ASSERT_TRUE(open_check(context, strictness));
    }

    /// Any message but the closing one would name rules that could not be evaluated.
    void check(Strictness strictness, Answer only_new_rows = Answer::no) {
        open(strictness, only_new_rows);
        // Messages shown while launching and opening are dropped here, so that the count below
        // covers the run alone.
        dialogs.shown.clear();
        run_check(context, {.strictness = strictness, .mod11 = true}, progress);
        EXPECT_EQ(dialogs.shown.size(), 1U) << dialogs.shown.back().text;
    }

    // The names come in lower case, which the comparison with the list of parent tables further
    // down relies on.
    Strings tables() { return workspace.texts("SELECT lower(tabname) FROM cur43b"); }

    // Takes the errcode of failing rows as it stands, without splitting it: a row that broke two
    // rules gives one entry such as ",RXO9603,RX92001". Distinct holds within a table only, so the
    // same text in two tables gives two entries. A test that expects exactly one entry therefore
    // also demands that no second table reports anything.
    Strings codes_found() {
        Strings codes;
        for (const std::string& table : tables()) {
            for (const std::string& code :
                 lines(fmt::format("SELECT DISTINCT errcode FROM {} WHERE result = 0", table))) {
                codes.push_back(code);
            }
        }
        return codes;
    }

    /// How many rows fail the one rule after a change, which is undone again.
    std::int64_t failing_after(const std::string& change, const std::string& code) {
        // The condition in cscript describes the mistake, so the rows it matches are the failing
        // ones. With an unknown code there is no first row and at(0) throws, which keeps a
        // misspelt code from passing as "no failures".
        const Row rule = workspace.rows("SELECT ntable, cscript FROM t43flow WHERE errcode = ?", {code}).at(0);
        const Transaction undone(workspace);
        // A script may hold several statements or none: the cases below put two updates in a row,
        // and an empty string counts the failures of the sample as imported.
        workspace.execute_script(change);
        // The count is evaluated before the transaction object is destroyed, so it still sees the
        // change.
        return workspace.count(rule.text("ntable"), rule.text("cscript"));
    }

    samples::Sample sample;
};

class EitherSet : public ShippedRules, public testing::WithParamInterface<Strictness> {
protected:
    // The column of t43flow that tells whether a rule belongs to the set under test. The name
    // check is a keyword of SQL and has to stay in quotes.
    static const char* flag() { return GetParam() == Strictness::stricter ? "checkme = 1" : "`check` = 1"; }
};
// The names go by position, so they have to follow the order of the two values.
INSTANTIATE_TEST_SUITE_P(ShippedRules, EitherSet, testing::Values(Strictness::organisation, Strictness::stricter),
                         [](const auto& each) { return each.index == 0 ? "Organisation" : "Stricter"; });

TEST_P(EitherSet, SoundSamplesPassInEveryFile) {
    const Date day(2024, 11, 15);
    // The three samples are a large one over the default dates, one that asks for no rows, and one
    // whose dates all lie on a single day.
    for (const samples::SampleOptions& options : {samples::SampleOptions{.rows = 6000},
                                                  {.rows = 0, .seed = 2},
                                                  {.rows = 1500, .seed = 3, .from = day, .to = day}}) {
        import_sample(options);
        check(GetParam());
        EXPECT_THAT(codes_found(), IsEmpty()) << options.seed;
        // This holds for rows = 0 as well: such a sample still has to fill 52 tables. That is why
        // the sum below is compared with sample.rows, what was really written, and not with
        // options.rows.
        EXPECT_EQ(workspace.count("t_strucOP", "rec_all > 0"), 52);
        EXPECT_EQ(workspace.value("SELECT sum(rec_all) FROM t_strucOP").integer(), sample.rows);
    }
}

TEST_P(EitherSet, EachPlantedFaultIsFoundUnderItsRule) {
    // No, the short laboratory code is not to be repaired.
    dialogs.answers = {Answer::no};
    import_sample({.rows = 300, .faults = true});
    // The launcher would number the persons anew if it set any aside.
    const std::int64_t persons = workspace.count("person");
    check(GetParam());
    // The faults are looked up by rowid below, so the persons must still be numbered as they were
    // at import.
    ASSERT_EQ(workspace.count("person"), persons);

    for (const samples::PlantedFault& fault : sample.faults) {
        ASSERT_EQ(workspace.count("t43flow", "ntable = ? AND errcode = ?", {fault.table, fault.code}), 1) << fault.code;
        // A planted fault may belong to a rule that only the other set uses. In that case the test
        // demands that its code is absent, not merely that nothing else goes wrong.
        const bool in_set = workspace.count("t43flow", fmt::format("errcode = ? AND {}", flag()), {fault.code}) == 1;
        const std::string found =
            workspace.value(fmt::format("SELECT errcode FROM {} WHERE rowid = ?", fault.table), {fault.row}).text();
        // Codes are stored with a comma before each, as in ",A,B", so the comma in the search ties
        // the match to the beginning of a code. Further codes on the same row are allowed.
        EXPECT_EQ(contains(found, "," + fault.code), in_set) << fault.code << " in " << found;
    }
}

TEST_P(EitherSet, ABirthDateThatIsNoDateIsOneMistake) {
    // The year of the Buddhist era is the usual slip.
    for (const auto& [birth, code] : {std::pair{"", ",PER9310"}, {"19501301", ",PER9410"}, {"25300615", ",PER9410"}}) {
        import_sample({.rows = 300});
        const std::string woman =
            workspace.value("SELECT pid FROM fp WHERE pid IN (SELECT pid FROM diagnosis_opd) ORDER BY pid").text();
        workspace.execute("UPDATE person SET birth = ? WHERE pid = ?", {birth, woman});
        // A code for women from the age of 9.
        workspace.execute(
            "UPDATE diagnosis_opd SET diagcode = 'Z304' WHERE rowid = (SELECT min(rowid) FROM diagnosis_opd WHERE pid = ?)",
            {woman});
        check(GetParam());
        EXPECT_EQ(codes_found(), Strings{code});
    }
}

TEST_F(ShippedRules, NewRowsMayBelongToRowsThatAreStoredAlready) {
    const Strings parents{"service", "admission", "refer_history"};
    // In the first round the parents count as checked before and the other tables as new; in the
    // second it is the other way round.
    for (const bool parents_are_stored : {true, false}) {
        import_sample({.rows = 300});
        for (const std::string& table : tables()) {
            const bool is_parent = std::ranges::find(parents, table) != parents.end();
            // The comparison gives 1 for parents in the first round and for all other tables in
            // the second.
            workspace.execute(fmt::format("UPDATE {} SET checked = ?", table), {is_parent == parents_are_stored});
        }
        // One new row whose seq matches no visit is the control: it must fail in both rounds,
        // which shows that the search for parents really takes place.
        workspace.execute("UPDATE drug_opd SET checked = 0, seq = 'none' WHERE rowid = 1");
        check(Strictness::stricter, Answer::yes);
        // Answering yes empties the working tables of rows that were checked before. So in the
        // first round service has no rows left, and the new rows must find their visits among the
        // stored ones.
        EXPECT_EQ(workspace.count(parents_are_stored ? "service" : "diagnosis_opd"), 0);
        EXPECT_EQ(codes_found(), Strings{",RXO9603,RX92001"}) << parents_are_stored;
    }
}

TEST_F(ShippedRules, EmptyOptionalFieldsAreSound) {
    import_sample({.rows = 300});
    for (const std::string& table : tables()) {
        for (const std::string& field :
             workspace.texts(fmt::format("SELECT name FROM st23_{} WHERE required <> 'Y'", table))) {
            // Field names are quoted because they come from a table and may clash with words of
            // SQL.
            workspace.execute(fmt::format("UPDATE {} SET {} = ''", table, quote_name(field)));
        }
    }
    check(Strictness::organisation);
    // CIDCHK is the one code that may remain; the cases further down show that it fires on an
    // empty cid.
    EXPECT_EQ(codes_found(), Strings{",CIDCHK"});
}

TEST_F(ShippedRules, TheStricterSetHoldsEveryTestOfTheOrganisationsButTheDiagnosisAgainstTheAge) {
    ASSERT_TRUE(opf(context, "t43flow", folders::flowdata_2558));
    // Rules are compared by file and condition, not by code, because the same test can have
    // different codes in the two sets. Conditions that differ only in calling dxdrg or Drg58 are
    // made equal first.
    EXPECT_THAT(lines(R"(
                    WITH months AS (SELECT *, replace(cscript, 'dxdrg', 'Drg58') AS test FROM t43flow)
                    SELECT errcode FROM months WHERE `check` = 1
                    AND (ntable, test) NOT IN (SELECT ntable, test FROM months WHERE checkme = 1))"),
                IsEmpty());
}

TEST_F(ShippedRules, EveryQueryOfRelatedRecordsRunsOnFieldsOfItsRow) {
    import_sample({.rows = 0});
    open(Strictness::stricter);
    for (const Row& rule : workspace.rows("SELECT ntable, errcode, tab_link FROM t43flow WHERE tab_link <> ''")) {
        // The queries in tab_link take their values from named parameters, which are filled from
        // the failing row. A parameter that is no field of the rule's own table could not be
        // filled. Names alone matter here, so a sample without extra rows is enough.
        for (const std::string& field : workspace.prepare(rule.text("tab_link")).parameter_names()) {
            EXPECT_TRUE(workspace.has_field(rule.text("ntable"), field)) << rule.text("errcode") << " " << field;
        }
    }
}

TEST_F(ShippedRules, RulesAcrossFilesTellTheWrongFromTheUnusual) {
    import_sample({.rows = 300});
    open(Strictness::stricter);
    // These pieces end in a semicolon so that a further statement can follow them directly.
    const std::string all_men = "UPDATE person SET sex = '1';";
    const std::string died = "UPDATE person SET discharge = '1', ddischarge = '20200101';";
    const std::string all_principal = "UPDATE diagnosis_opd SET diagtype = '1';";
    // Each case sets a change that must break the rule beside a close one that must not. Some
    // pairs mark a limit: a birth on 19041115 is sound and one a day earlier is not, and date_serv
    // may be 20241115 but not 20241116. Others lift one condition: lborn = '0' is accepted once
    // btype is '6'. Deleting the persons or emptying a date shows that a rule stays silent when it
    // has nothing to compare with.
    const struct {
        const char* code;
        std::string wrong;
        std::string sound;
    } cases[] = {
        {"PER9204", "UPDATE person SET cid = '1234567890121'",
         "UPDATE person SET cid = '1234567890121', hospcode = pid"},
        {"PER9206", "UPDATE person SET birth = '19041114'", "UPDATE person SET birth = '19041115'"},
        {"PER9207", "UPDATE person SET hid = ''", "UPDATE person SET hid = '', typearea = '4'"},
        {"PER9410", "UPDATE person SET birth = '19501301'", "UPDATE person SET birth = '19500000'"},
        {"CIDCHK", "UPDATE person SET cid = ''", "UPDATE person SET cid = '', nation = '048'"},
        {"DEA9201", all_men + "UPDATE death SET pregdeath = '1'", all_men + "UPDATE death SET pregdeath = '4'"},
        {"DEA9202", "UPDATE person SET discharge = '9'", "DELETE FROM person"},
        {"SER9202", died, died + "UPDATE service SET date_serv = '20200101'"},
        {"SER9203", "UPDATE death SET ddeath = '20200101'", "UPDATE death SET ddeath = ''"},
        {"SER9204", "UPDATE service SET seq = '1'", "UPDATE service SET seq = '1', pid = '1'"},
        {"SER9505", "UPDATE service SET date_serv = '20241116'", "UPDATE service SET date_serv = '20241115'"},
        {"SER9518", "UPDATE service SET sbp = '12'", "UPDATE service SET sbp = '0'"},
        {"SER9602", "UPDATE person SET hospcode = '99002'", "UPDATE service SET pid = ''"},
        {"RXO9603", "UPDATE drug_opd SET date_serv = '20200101'", "UPDATE service SET errcode = ',X', pro_result = 0"},
        {"DXO9204", all_principal, all_principal + "UPDATE diagnosis_opd SET clinic = rowid"},
        {"DXO9205", "UPDATE diagnosis_opd SET diagtype = '5'",
         "UPDATE diagnosis_opd SET diagtype = '5', diagcode = 'V010'"},
        {"DXI9204", "UPDATE diagnosis_ipd SET diagtype = '1'", "UPDATE diagnosis_ipd SET diagtype = '2'"},
        {"ADM9203", died, "UPDATE person SET discharge = '2', ddischarge = '20200101'"},
        {"PXI9201", "UPDATE procedure_ipd SET timestart = '20241101080000'",
         "UPDATE admission SET datetime_disch = ''"},
        {"ADM9813", "UPDATE admission SET datetime_admit = '20241101080000', datetime_disch = '20241101070000'",
         "UPDATE admission SET datetime_admit = '20241101080000', datetime_disch = '20241101000000'"},
        {"RFH9202", "UPDATE refer_history SET seq = 'x', an = ''", "UPDATE refer_history SET seq = 'x', an = '1'"},
        {"ANC9702", all_men, "DELETE FROM person"},
        {"ANC9104", "UPDATE person SET birth = '19500101'", "UPDATE anc SET date_serv = ''"},
        {"FPL9202", "UPDATE person SET birth = '19500101'", all_men + "UPDATE person SET birth = '19500101'"},
        {"NCD9201", "UPDATE person SET birth = '20150101'", "DELETE FROM person"},
        {"DEN9201", all_men + "UPDATE dental SET denttype = '1'", all_men},
        {"SPP9201", all_men + "UPDATE specialpp SET ppspecial = '1B0044'", all_men},
        {"LBR9201", "UPDATE labor SET lmp = '20200101'", "UPDATE labor SET lmp = ''"},
        {"LBR9202", "UPDATE labor SET lborn = '0'", "UPDATE labor SET lborn = '0', btype = '6'"},
        {"NBN9201", "UPDATE newborn SET bdate = '20200101'", "UPDATE newborn SET bdate = ''"},
        {"NBN9202", all_men, "UPDATE newborn SET mpid = 'elsewhere'"},
    };
    for (const auto& each : cases) {
        // The first count guards the second: a condition that never matched would pass every sound
        // change.
        EXPECT_GT(failing_after(each.wrong, each.code), 0) << each.code;
        EXPECT_EQ(failing_after(each.sound, each.code), 0) << each.code;
    }
}

TEST_F(ShippedRules, TheOrganisationsDiagnosisRuleCountsTheMonthsAndTheStricterOneWholeYears) {
    import_sample({.rows = 300});
    open(Strictness::stricter);
    // Neonatal jaundice, up to the age of 1. The list has P599 only, which P59 finds as well.
    const auto child_of = [](int months, std::string_view code = "P599") {
        return fmt::format(R"(
            INSERT INTO person (hospcode, pid, sex, birth)
            SELECT hospcode, 'child', '1', replace(date(
                substr(date_serv, 1, 4) || '-' || substr(date_serv, 5, 2) || '-' || substr(date_serv, 7, 2),
                '-{} months'), '-', '')
            FROM diagnosis_opd WHERE rowid = 1;
            UPDATE diagnosis_opd SET pid = 'child', diagcode = '{}' WHERE rowid = 1;)",
                           months, code);
    };
    // At 15 months the child is past 12 months but still one whole year old, so DX9232 fires and
    // DXO9202 does not. At 24 months the second whole year is complete and DXO9202 fires too. The
    // count is exactly 1 because no other row of the sample breaks the rule.
    EXPECT_EQ(failing_after(child_of(15), "DX9232"), 1);
    EXPECT_EQ(failing_after(child_of(12), "DX9232"), 0);
    EXPECT_EQ(failing_after(child_of(15), "DXO9202"), 0);
    EXPECT_EQ(failing_after(child_of(24), "DXO9202"), 1);
    EXPECT_EQ(failing_after(child_of(15, "P59"), "DX9232"), 1);
    EXPECT_EQ(failing_after(child_of(12, "P59"), "DX9232"), 0);
    EXPECT_EQ(failing_after(child_of(24, "P59"), "DXO9202"), 1);
}

TEST_F(ShippedRules, ACodeMustBeListedOnlyOnceItsListIsTheFullOne) {
    import_sample({.rows = 300});
    open(Strictness::stricter);
    const struct {
        const char* list;
        const char* code;
        const char* unlisted;
    } cases[] = {
        {"l_icd10", "DXO9406", "UPDATE diagnosis_opd SET diagcode = 'A999'"},
        {"l_icd9", "PXO9406", "UPDATE procedure_opd SET procedcode = '9998'"},
        {"l_nation", "PER9415", "UPDATE person SET nation = '001'"},
        {"l_druglist", "RXO9506", "UPDATE drug_opd SET didstd = '111111111111111111111111'"},
        {"l_pcucode", "SER9511", "UPDATE service SET main = '12345'"},
    };
    for (const auto& each : cases) {
        // The list is not marked as full yet, so a code missing from it proves nothing and must
        // pass.
        EXPECT_EQ(failing_after(each.unlisted, each.code), 0) << each.code;
        // This is done outside failing_after and therefore lasts, while the changes to the rows
        // are undone.
        mark_full_list(workspace, StoredTables(workspace, context.dfPath.tables(folders::lookup), Access::write),
                       each.list);
        EXPECT_GT(failing_after(each.unlisted, each.code), 0) << each.code;
        // With the full list in force, the codes of the untouched sample must all be found in it.
        EXPECT_EQ(failing_after("", each.code), 0) << each.code;
    }
    // Has to follow the loop, which marked l_icd10 as full: U778 passes even then.
    EXPECT_EQ(failing_after("UPDATE diagnosis_opd SET diagcode = 'U778'", "DXO9406"), 0);
}

TEST_F(ShippedRules, TheSameSeedGivesTheSameSample) {
    const auto visits = [this](std::uint64_t seed) {
        import_sample({.rows = 200, .seed = seed});
        return lines("SELECT * FROM service");
    };
    // Each call writes and imports the sample anew, so two separate runs are compared here and not
    // one result with itself.
    EXPECT_EQ(visits(7), visits(7));
    EXPECT_NE(visits(7), visits(8));
}

}  // namespace
}  // namespace velmar
