/*
 * Takes a generated sample through import, check and store, then walks the reports over the stored
 * result, once for each generation of files. check_sample and store_sample must run in that order,
 * and store_sample keeps the stored file's content in stored_. Each report is then opened by run,
 * followed from grid to grid, and ended by finish, which compares the store with stored_ again. A
 * report that writes to the store or leaves a message behind is therefore caught under its own
 * name.
 */
#include "reporting/report_screens.h"
#include "samples/sample.h"

namespace velmar::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// Every report over a sample that has gone through import, check and store.
class SampleReports : public ReportScreens {
protected:
    // Leaves the import screen open, because store_sample goes on clicking there. The sample is
    // written with faults so that the later status filters have failed visits to find.
    void check_sample() {
        const Path sample = folder / "sample.zip";
        (is_21() ? samples::write_f21 : samples::write_f43)(sample, {.rows = 6000, .faults = true});
        open(is_21() ? "56_import_all" : "58_1_import_all");
        dialogs.paths = {sample};
        // Questions asked on the way from import to run are answered from this list, so it has to
        // be filled before the first click.
        dialogs.answers.assign(8, Answer::no);
        click("choose_zip");
        click("import");
        click("check");
        click("run");
    }

    // Clicks store twice: first with whatever answers check_sample left over, then with a fresh
    // yes. Messages up to this point are thrown away, so that finish sees only those of the
    // reports.
    void store_sample() {
        click("store");
        dialogs.answers = {Answer::yes};
        click("store");
        close_screens();
        dialogs.take_texts();
        // Read after the screens are closed; this is the state that finish holds every report to.
        stored_ = read_file(store_file(context, generation, "99001"));
    }

    void close_screens() {
        while (!open_screens().empty()) {
            screen().leave();
        }
    }

    // Remembers the name for the failure messages, then picks a unit and processes. The report_all
    // screens list units by bare code, the others by the longer entry.
    void run(std::string_view name) {
        name_ = name;
        open(name);
        pick("unit", contains(name, "report_all") ? "99001" : sample_unit_entry);
        if (contains(name, "report_per")) {
            // The report_per screens refuse to process until a status is chosen.
            click("status1");
        }
        click("process");
    }

    /// Clicks the first row of each grid in turn; each must have one.
    void follow(const Strings& grids) {
        // The order matters, since clicking a row fills the grids after it. A failed assertion
        // ends only this function; the calling test carries on with its next step.
        for (const std::string& grid : grids) {
            ASSERT_GT(control<ui::Grid>(grid).row_count(), 0) << name_ << " " << grid;
            click_cell(grid, 0);
        }
    }

    // Checks for messages only after closing, so that one raised while a screen is leaving counts
    // too.
    void finish() {
        look(name_);
        close_screens();
        EXPECT_THAT(dialogs.take_texts(), IsEmpty()) << name_;
        // Compared inside EXPECT_TRUE so that a difference prints the report's name and not two
        // whole files.
        EXPECT_TRUE(read_file(store_file(context, generation, "99001")) == stored_) << name_;
    }

    void population(std::string_view name) {
        run(name);
        follow({"villages", "persons"});
        finish();
    }

    /// What the first row of the grid leads to must stand there before it is clicked, and stay when it is.
    void expect_first_row_followed(std::string_view grid, const Strings& following) {
        // The rows are copied before the click because the click may refill the same grids. Equal
        // rows afterwards show that the run had already followed its first row unasked.
        std::vector<Strings> shown_before;
        for (const std::string& each : following) {
            shown_before.push_back(shown(each));
            EXPECT_THAT(shown_before.back(), Not(IsEmpty())) << name_ << " " << each;
        }
        click_cell(grid, 0);
        for (std::size_t at = 0; at < following.size(); ++at) {
            EXPECT_EQ(shown(following[at]), shown_before[at]) << name_ << " " << following[at];
        }
    }

    void thai_medicine(std::string_view name) {
        run(name);
        // Of the three lists of days beside the one person list, only that whose persons are shown marks a day.
        const auto marked = [this] {
            Strings days;
            for (const char* grid : {"inside", "outside", "herbal"}) {
                if (control<ui::Grid>(grid).current_row()) {
                    days.emplace_back(grid);
                }
            }
            return days;
        };
        // After a run the mark is on the first list, although nothing has been clicked yet.
        EXPECT_THAT(marked(), testing::ElementsAre("inside"));
        expect_first_row_followed("inside", {"persons", "procedures"});
        // Each group refills the lists, so the way from a day to its persons is walked again for
        // every one.
        for (const char* group : {"ผู้สูงอายุ", "STOKE", "DM-HT", "อัมพฤต/อัมพาต", "ทั้งหมด"}) {
            pick("groups", group);
            follow({"outside", "persons"});
        }
        EXPECT_THAT(marked(), testing::ElementsAre("outside"));
        // The grid of persons comes twice: the click on herbal refills it with other persons, and
        // drugs then belong to those.
        follow({"inside", "persons", "procedures", "herbal", "persons", "drugs"});
        click("print");
        // The first field of the last row must be printed, which shows that the list was printed
        // to its end.
        EXPECT_THAT(printed_text(), HasSubstr(split(shown("inside").back(), '|').front()));
        finish();
    }

    void dental(std::string_view name) {
        run(name);
        const std::string heading = text("heading");
        expect_first_row_followed("lines", {"codes", "persons", "procedures"});
        // Clicking the row that was already followed must not change the heading; only going
        // deeper below does.
        EXPECT_EQ(text("heading"), heading);
        follow({"lines", "codes", "persons", "procedures"});
        EXPECT_THAT(text("heading"), HasSubstr("รายชื่อผู้รับบริการ > ตรวจสุขภาพช่องปาก"));
        click("print");
        EXPECT_THAT(printed_text(), HasSubstr(text("first")));
        finish();
    }

    void deliveries(std::string_view name) {
        run(name);
        click_bar("months", 0, Series::first);
        follow({"births", "antenatal"});
        finish();
    }

    /// From a disease, a drug and a person who came again, each to a visit.
    void follow_disease_groups() {
        pick("lists", "ข้อมูลการให้ยาและเวชภัณฑ์");
        follow({"drugs_given", "persons", "same_dates", "drugs"});
        EXPECT_THAT(text("heading"), HasSubstr("รายชื่อผู้ป่วยรับยา > "));
        look(name_ + "_drugs");
        pick("lists", "ผู้รับบริการซ้ำ");
        pick("within", "เดือนเดียวกัน");
        // The count beside the list must agree with the rows shown for the chosen span.
        EXPECT_EQ(text("over_one"), std::to_string(shown("repeats").size()));
        follow({"repeats", "all_dates", "diagnoses"});
        look(name_ + "_repeats");
        pick("lists", "รายงานแยกตามกลุ่มโรค");
        follow({"diseases", "persons", "same_dates", "diagnoses"});
        // The heading names the disease by the second field of its row.
        EXPECT_THAT(text("heading"), HasSubstr("รายชื่อผู้ป่วยด้วยโรค > " + split(shown("diseases").front(), '|').at(1)));
    }

    std::string name_;
    std::string stored_;
};

// The store is made once and shared by all reports in this test, so each one must leave it as it
// was for the next.
TEST_F(SampleReports, OfThe43Files) {
    check_sample();
    store_sample();

    population("58_report_per");
    thai_medicine("58_report_ttm");
    dental("58_report_dent");
    deliveries("58_report_mch");
    for (const char* name : {"dru_asu_43", "report_asu_dbf"}) {
        run(name);
        EXPECT_NE(text("diarrhea_treated"), "0");
        // Bar 1 is the second period and the second series its treated visits, which is why drugs
        // must follow.
        click_bar("uri", 1, Series::second);
        follow({"visits", "diagnoses", "drugs"});
        finish();
    }
    run("58_opcheck");
    pick("status", "ไม่ผ่านบางรายการ");
    EXPECT_THAT(shown("visits"), Not(IsEmpty()));
    pick("status", "ไม่ผ่านการตรวจสอบ");
    // Only visits that failed are sure to have rows in the errors grid, so the status is picked
    // before following.
    follow({"visits", "errors"});
    finish();
}

TEST_F(SampleReports, OfThe21Files) {
    // Set before check_sample, which chooses the sample writer and the import screen by it.
    generation = Generation::f21;
    check_sample();
    click("visits");
    pick("status", "ไม่ผ่านการตรวจสอบ");
    follow({"visits", "errors"});
    look("55_checkrec");
    // Back to the import screen, where store_sample clicks next.
    screen().leave();
    store_sample();

    // These two first: the others close the check's summary, which they print.
    run("54_report_all");
    follow_disease_groups();
    click("print");
    EXPECT_THAT(printed_text(), HasSubstr("service"));
    finish();

    run("56_report_all");
    // Kept so that lifting the filter can be shown to bring back the same rows in the same order.
    const Strings all_diseases = shown("diseases");
    pick("filter", "แพทย์แผนไทย");
    follow_disease_groups();
    EXPECT_THAT(shown("procedures"), testing::Contains(HasSubstr("9007811")));
    look("56_report_all_filtered");
    pick("filter", "ทั้งหมด");
    EXPECT_EQ(shown("diseases"), all_diseases);
    EXPECT_THAT(shown("drugs_given"), testing::Each(HasSubstr("|4199")));
    finish();

    population("report_per");
    thai_medicine("56_report_ttm");
    dental("56_report_dent");
    deliveries("report_mch_dbf");
    run("report_op");
    // The tenth bar, so the sample must yield at least ten diseases.
    click_bar("diseases", 9, Series::first);
    follow({"visits"});
    finish();
}

}  // namespace
}  // namespace velmar::test
