/*
 * Sets up a database of the claim program's tables on the private server, and a folder with the
 * configuration file that leads to it. The constructor creates the tables with the engine given by
 * the test parameter and writes working settings, so a test can connect straight away. Tests may
 * then overwrite the settings, point a screen at the folder, or have the server disturb certain
 * inserts.
 */
#include "claims/Brevon_test.h"

#include <fmt/format.h>

namespace velmar::test {
namespace {

/// Each is a table's name and then its columns, all of them text.
Strings Brevon_tables() {
    std::string categories;
    // Gives the columns SEV01 to SEV19, each with a blank before it, so that the text fits between
    // two others in the list below.
    for (int category = 1; category <= 19; ++category) {
        categories += fmt::format(" SEV{:02}", category);
    }
    return {
        "m_registerdata Brevon_no hcode hn an dateadm timeadm datedsc dischs discht person_type pid idtype titles fname "
        "lname dob sex weight age age_mm marry_status nations occupa hmain maininscl prohmain prozone demand_claim_opd "
        "refer_status status los uuc datetimeadj pdx pdx_name sums_hc sums_ppcom sums_serviceitem notedate attachfiles "
        "ownrightpid contract_type svctype code_id rw adjrw",
        "m_drug Brevon_no hcode didstd didname regno strength dosageform companyname unit qty cost ratecost totpay1 "
        "totcopay grpcode category drug_remark_code pa_no seq tmtid did",
        "m_serviceitem Brevon_no hcode servicetype" + categories +
            " sevppcom charge_rf charge_ohter sumsall_1 charge_self charge_rule sumsall_2",
        "m_procedures Brevon_no hcode class subclass proc1 proc1_names datein timein seq",
        "m_ppcom Brevon_no hcode gr_itemname itemname child_dob",
        "l_serviceitem service_id service_item",
        "l_drug_group grpcode",
        "l_hospital hmain hname province_id",
        "l_province province_id province_name Tulk_zonename",
        "l_icd101 code desc_r",
        "l_icdcm1 code desc_r",
        "l_ppcom code name ppgroup titlename cost flag",
    };
}

}  // namespace

// GoogleTest sets the parameter before it constructs the fixture, so GetParam can already be used
// here.
BrevonTest::BrevonTest() {
    std::string script;
    for (const std::string& table : Brevon_tables()) {
        const Strings words = split(table, ' ');
        // Join puts the type between the names only, and the last column gets its type from the
        // format below: "code desc_r" becomes "code VARCHAR(100), desc_r" and then the closing
        // type.
        const std::string columns = join({words.begin() + 1, words.end()}, " VARCHAR(100), ");
        // Brevon_no, the claim number, gets a fixed width of 11 in place of the general type. The
        // character set tis620 holds Thai letters in one byte each.
        script += fmt::format("CREATE TABLE {} ({} VARCHAR(100)) ENGINE {} CHARSET tis620;", words[0],
                              replace_all(columns, "Brevon_no VARCHAR(100)", "Brevon_no CHAR(11)"), GetParam());
    }
    server.run(script);
    write_config("MySql", server.settings().password);
}

void BrevonTest::write_config(std::string_view name, std::string_view password) const {
    const MysqlSettings& at = server.settings();
    make_folder(folder / "Brevon/Config");
    // The whole file is written anew, so a later call replaces the settings. The second entry has
    // only a name, so the reader has to choose the entry by its name.
    write_file(folder / "Brevon/Config/configDB.xml",
               fmt::format("<db><name>{}</name><DataSource>{}</DataSource><UserId>{}</UserId><Password>{}</Password>"
                           "<Port>{}</Port></db><db><name>Other</name></db>",
                           name, at.host, at.user, password, at.port));
}

void BrevonTest::open_at_Brevon(std::string_view screen) {
    open(screen);
    // The path is queued before the click, because the folder dialog takes its answer from there.
    dialogs.paths = {folder / "Brevon"};
    click("choose_folder");
}

void BrevonTest::on_insert(std::string_view table, std::string_view condition, std::string_view action) const {
    // The trigger has one fixed name, so a further call replaces the action set before. The body
    // contains semicolons, hence the other delimiter.
    server.run(
        fmt::format("DELIMITER //\nCREATE OR REPLACE TRIGGER mishap BEFORE INSERT ON {} FOR EACH ROW "
                    "IF {} THEN {}; END IF //",
                    table, condition, action));
}

}  // namespace velmar::test
