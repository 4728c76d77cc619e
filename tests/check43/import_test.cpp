#include "check43/import.h"

#include "check43/launchers.h"
#include "check43/texts.h"
#include "core/import_texts.h"
#include "core/zetudf/tables.h"
#include "platform/thai_code_page.h"
#include "support/archives.h"
#include "support/program/program_test.h"

namespace velmar::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Import43 : public ProgramTest {
protected:
    /// Adds a member with a header line, whose rows give values to just the named fields.
    void member(const std::string& name, const std::string& fields, const Strings& rows,
                const std::string& structure = "") {
        const std::string file = lower(to_text(to_path(name).stem()));
        opf_as(context, structure.empty() ? "st23_" + file : structure,
               structure.empty() ? folders::struc43_23 : folders::struc43, "layout");
        workspace.create_table("made", fields_of_structure(workspace, "layout"));
        add_rows(workspace, "made", fields, rows);
        members_.emplace_back(name, upper(join(names_of(workspace.fields("made")), "|")) + "\r\n" +
                                        join(lines("SELECT * FROM made"), "\r\n"));
    }

    void import_zip(Import43Options options = {}) {
        make_zip(zip, std::exchange(members_, {}));
        options.zip = to_text(zip);
        import43(context, options, progress);
    }

    void store_visits(std::string_view unit, const Strings& rows) {
        store_table(context.dfPath.store43(unit), "s_service", "hospcode C(5), pid C(15), seq C(16), pro_result N(1)",
                    rows);
    }

    Strings result_list() { return lines("SELECT tabname, nrec, recafter, pok FROM cur43"); }

    const Path zip = folder / "f43.zip";
    std::vector<std::pair<std::string, std::string>> members_;
};

TEST_F(Import43, LoadsJustTheListedMembersOfTheChosenZip) {
    member("HOME.txt", "hospcode|hid", {"99001|1"});
    import_zip();

    member("a/person.TXT", "hospcode|pid|cid|name", {"99001|1|1|สมชาย李"});
    member("b/PERSON.txt", "hospcode|pid|cid|name", {"99002|1|2|สมศรี"});
    member("CHRONIC.txt", "hospcode", {});
    members_.emplace_back("PERSON.csv", "99001|x");
    import_zip();
    EXPECT_THAT(result_list(), ElementsAre("CHRONIC|0|0|0", "PERSON|2|0|2"));
    EXPECT_THAT(lines("SELECT name FROM person"), ElementsAre("สมชาย李", "สมศรี"));
    EXPECT_FALSE(workspace.has_table("home"));
    EXPECT_THAT(dialogs.take_texts(), IsEmpty());
}

TEST_F(Import43, ThePeriodCutsOnlyTheDatedFiles) {
    member("SERVICE.txt", "hospcode|seq|cid|date_serv",
           {"99001|1|1|20240930", "99001|2|1|20241001", "99001|3|1|20241031", "99001|4|1|", "99001|5|1|20241032"});
    member("CHRONIC.txt", "hospcode|cid|date_diag|chronic", {"99001|1|20000101|ก"});
    members_.back().second = to_thai_code_page(members_.back().second);
    import_zip({.encoding = Encoding::thai_code_page, .period = Period{{2024, 10, 1}, {2024, 10, 31}}});
    EXPECT_THAT(lines("SELECT seq FROM service"), ElementsAre("2", "3"));
    EXPECT_THAT(lines("SELECT chronic FROM chronic"), ElementsAre("ก"));
}

TEST_F(Import43, BadArchivesAreToldAndLeaveNothingToCheck) {
    import43(context, {.zip = " "}, progress);
    write_file(folder / "text.zip", "not a zip");
    for (const char* name : {"text.zip", "missing.zip"}) {
        EXPECT_THAT(error_of([&] { import43(context, {.zip = to_text(folder / name)}, progress); }), HasSubstr(name));
    }
    EXPECT_FALSE(launch_check(context, Strictness::organisation));
    members_.emplace_back("readme.txt", "x");
    import_zip();
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(import_texts::no_zip_chosen.text, import_texts::nothing_imported.text,
                                                  check43_texts::no_known_member.text));
}

TEST_F(Import43, ADamagedMemberIsLeftOutWholeAndTheRestLoads) {
    member("HOME.txt", "hospcode|hid", {"99001|1"});
    member("VILLAGE.txt", "hospcode|vid", {"99001|1"});
    make_zip(zip, members_);
    std::string bytes = read_file(zip);
    bytes[bytes.find("HOME.txt") + 40] ^= 0x55;
    write_file(zip, bytes);

    import43(context, {.zip = to_text(zip)}, progress);
    EXPECT_THAT(result_list(), ElementsAre("VILLAGE|1|0|1"));
    EXPECT_FALSE(workspace.has_table("home"));
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr("HOME.txt : รับข้อมูลไม่ได้")));
}

TEST_F(Import43, RowsThatPassedBeforeCountAsStoredInTheStoreOfTheDataOrOfTheProvince) {
    store_visits("99002", {"99002|1|1|1", "99002|1|2|0"});
    store_visits("99001", {"99002|1|1|1", "99002|1|2|1"});
    const Strings visits{"99001|1|1|9", "99002|1|1|9", "99002|1|2|9"};
    member("SERVICE.txt", "hospcode|pid|seq|cid", visits);
    import_zip();
    EXPECT_THAT(result_list(), ElementsAre("SERVICE|3|1|2"));
    EXPECT_THAT(lines("SELECT checked FROM service"), ElementsAre("0", "1", "0"));

    context.cf_pcuname = "สสจ.ตัวอย่าง";
    member("SERVICE.txt", "hospcode|pid|seq|cid", visits);
    import_zip();
    EXPECT_THAT(result_list(), ElementsAre("SERVICE|3|2|1"));

    context.cf_pcuname = "";
    member("SERVICE.txt", "hospcode|pid|seq|cid", {"../..|1|1|9"});
    import_zip();
    EXPECT_THAT(result_list(), ElementsAre("SERVICE|1|0|1"));
}

TEST_F(Import43, MergesChargesAndReplacesShortLabCodes) {
    member("CHARGE_IPD.txt", "hospcode|cid|chargelist|quantity|cost|d_update",
           {"99001|7|B|1|10.5|1", "99001|7|A|1|5|1", "99001|7|B|2|20|2"});
    member("LABFU.txt", "hospcode|cid|labtest", {"99001|7|01", "99001|7|XX", "99001|7|0531601"});
    dialogs.answers = {Answer::yes, Answer::yes};
    import_zip();
    EXPECT_THAT(lines("SELECT chargelist, quantity, cost, price, d_update, cid FROM charge_ipd"),
                ElementsAre("B|3|30.50|0.00|2|7", "A|1|5.00|0.00|1|7"));
    EXPECT_THAT(lines("SELECT labtest FROM labfu"), ElementsAre("0531002", "XX", "0531601"));
}

TEST_F(Import43, TheOlderLayoutTakesEachPersonFromTheRowsOwnUnit) {
    for (const bool older_address : {true, false}) {
        member("PERSON.txt", "hospcode|pid|cid|mobile", {"99001|1|111|kept", "99002|1|222|kept"});
        member("SERVICE.txt", "hospcode|pid", {"99002|1", "99001|1", "99001|5"});
        if (older_address) {
            member("ADDRESS.txt", "hospcode|pid|mobile|d_update", {"99002|1|081|2023", "99002|1|082|2024"},
                   "s43t_address");
        } else {
            member("ADDRESS.txt", "hospcode|pid|d_update", {"99002|1|2023", "99002|1|2024"});
        }
        dialogs.answers = {Answer::yes};
        import_zip();
        EXPECT_THAT(lines("SELECT cid FROM service"), ElementsAre("222", "111", ""));
        EXPECT_THAT(lines("SELECT d_update, cid FROM address"), ElementsAre("2023|222", "2024|222"));
        EXPECT_THAT(lines("SELECT mobile FROM person"), ElementsAre("kept", older_address ? "082" : "kept"));
    }
}

TEST_F(Import43, RelabelsTheUnitAndItsOwnPlacesUnlessTheImportEndsBefore) {
    const auto relabelled = [&](const std::string& unit, Answer upgrade) {
        member("ANC.txt", "hospcode|ancplace", {"99001|99001", "99001|10001"});
        dialogs.answers = {upgrade};
        import_zip({.new_unit = unit});
        return lines("SELECT hospcode, ancplace FROM anc");
    };
    EXPECT_THAT(relabelled(" 77777", Answer::no), ElementsAre("77777|77777", "77777|10001"));
    EXPECT_THAT(relabelled("77777", Answer::yes), ElementsAre("99001|99001", "99001|10001"));
    EXPECT_EQ(dialogs.shown.back().text, check43_texts::no_person_for_upgrade.text);
    EXPECT_THAT(relabelled("", Answer::no), ElementsAre("99001|99001", "99001|10001"));
    EXPECT_EQ(dialogs.shown.back().text, check43_texts::unusable_new_unit.text);
}

TEST_F(Import43, TheLaunchersKeepThePersonsWhoHaveRowsToCheck) {
    store_visits("99001", {"99001|2|2|1"});
    member("PERSON.txt", "hospcode|pid|cid", {"99001|1|1", "99001|2|2", "99001|3|3", "99002|2|4"});
    member("CARD.txt", "hospcode|pid|cid", {"99001|1|1"});
    member("SERVICE.txt", "hospcode|pid|seq|cid", {"99001|2|2|2", "99001|3|3|3", "99002|1|1|5"});
    import_zip();

    EXPECT_TRUE(launch_check(context, Strictness::organisation));
    EXPECT_THAT(lines("SELECT rowid, pid, checked FROM person"), ElementsAre("1|2|1", "2|3|1"));
    dialogs.answers = {Answer::yes};
    EXPECT_TRUE(launch_check(context, Strictness::stricter));
    EXPECT_THAT(lines("SELECT pid FROM person UNION ALL SELECT seq FROM service"), ElementsAre("3", "3", "1"));
}

TEST_F(Import43, TheUnitOfMostPersonsDecidesTheZone) {
    member("PERSON.txt", "hospcode|cid", {"11111|1", "22222|2", "22222|3"});
    import_zip();
    for (const auto& [zone, passes] : {std::pair{"22222|08", true}, {"22222|04", false}, {"33333|03", false}}) {
        make_table("l_hospital_Tulk", "hmain C(5), Tulk_zone C(2)", {"11111|03", zone});
        EXPECT_EQ(passes_zone_gate(context), passes) << zone;
    }
    EXPECT_THAT(dialogs.take_texts(), testing::Each(check43_texts::outside_the_zones.text));
}

TEST_F(Import43, TheCheckTakesItsUnitFromTheFirstTableWithMoreThanTwoRows) {
    member("PERSON.txt", "hospcode|pid|cid", {"99001|1|1"});
    member("HOME.txt", "hospcode", {"99003", "x", "99002"});
    member("SERVICE.txt", "hospcode|pid|cid", {"99001|1|1", "99001|1|1", "99001|1|1"});
    import_zip();
    // A unit that the list does not know leaves the configured one.
    for (const auto& [listed, unit] : {std::pair{"99001|99002|99003", "99002"}, {"99001", "77777"}}) {
        context.cf_pcucode = "77777";
        make_table("l_pcucode", "pcucode C(5)", split(listed, '|'));
        ASSERT_TRUE(open_check(context, Strictness::organisation));
        EXPECT_EQ(context.cf_pcucode, unit) << listed;
    }
}

}  // namespace
}  // namespace velmar::test
