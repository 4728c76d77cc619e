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
    void store_sample() {
        const Path sample = folder / "sample.zip";
        samples::write_f43(sample, {.rows = 6000, .faults = true});
        open("58_1_import_all");
        dialogs.paths = {sample};
        dialogs.answers.assign(8, Answer::no);
        click("choose_zip");
        click("import");
        click("check");
        click("run");
        click("store");
        dialogs.answers = {Answer::yes};
        click("store");
        close_screens();
        dialogs.take_texts();
        stored_ = read_file(store_file(context, generation, "99001"));
    }

    void close_screens() {
        while (!open_screens().empty()) {
            screen().leave();
        }
    }

    void run(std::string_view name) {
        name_ = name;
        open_with_unit(name);
        if (contains(name, "report_per")) {
            click("status1");
        }
        click("process");
    }

    /// Clicks the first row of each grid in turn; each must have one.
    void follow(const Strings& grids) {
        for (const std::string& grid : grids) {
            ASSERT_GT(control<ui::Grid>(grid).row_count(), 0) << name_ << " " << grid;
            click_cell(grid, 0);
        }
    }

    void finish() {
        look(name_);
        close_screens();
        EXPECT_THAT(dialogs.take_texts(), IsEmpty()) << name_;
        EXPECT_TRUE(read_file(store_file(context, generation, "99001")) == stored_) << name_;
    }

    void population(std::string_view name) {
        run(name);
        follow({"villages", "persons"});
        finish();
    }

    void thai_medicine(std::string_view name) {
        run(name);
        for (const char* group : {"ผู้สูงอายุ", "STOKE", "DM-HT", "อัมพฤต/อัมพาต", "ทั้งหมด"}) {
            pick("groups", group);
            follow({"outside", "persons"});
        }
        follow({"inside", "persons", "procedures", "herbal", "persons", "drugs"});
        click("print");
        EXPECT_THAT(printed_text(), HasSubstr(split(shown("inside").back(), '|').front()));
        finish();
    }

    void dental(std::string_view name) {
        run(name);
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

    std::string name_;
    std::string stored_;
};

TEST_F(SampleReports, OfThe43Files) {
    store_sample();

    population("58_report_per");
    thai_medicine("58_report_ttm");
    dental("58_report_dent");
    deliveries("58_report_mch");
    for (const char* name : {"dru_asu_43", "report_asu_dbf"}) {
        run(name);
        EXPECT_NE(text("diarrhea_treated"), "0");
        click_bar("uri", 1, Series::second);
        follow({"visits", "diagnoses", "drugs"});
        finish();
    }
    run("58_opcheck");
    pick("status", "ไม่ผ่านบางรายการ");
    EXPECT_THAT(shown("visits"), Not(IsEmpty()));
    pick("status", "ไม่ผ่านการตรวจสอบ");
    follow({"visits", "errors"});
    finish();
}

}  // namespace
}  // namespace velmar::test
