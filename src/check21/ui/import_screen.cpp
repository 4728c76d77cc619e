/*
 * Lets the user import a 21-file zip or convert a 12-file one, and then go on to the check. Both
 * ways take the same period and show their tables in the lists below their choosers. The data
 * passes between the steps through the shared context, not through this screen, which keeps just
 * its controls and the unit code taken at the start. The check screen is opened only once
 * `launch_check` has prepared the working tables.
 */
#include "check21/conversion.h"
#include "check21/import.h"
#include "check21/ui/screens.h"
#include "check21/working_set.h"
#include "core/clinic_question.h"
#include "core/ui/import_controls.h"

namespace velmar::check21 {
namespace {

using namespace ui;

class ImportScreen : public Screen {
public:
    explicit ImportScreen(Shell& shell) : Screen(shell, {.caption = "โปรแกรมตรวจสอบข้อมูลบริการสุขภาพ", .size = large}) {
        lay_out({
            row({period_, spring()}),
            grow(card({row({new Label("ข้อมูล 21 แฟ้ม", Role::heading), grow(zip_), "รูปแบบโครงสร้างไฟล์", year_,
                            new btkorin2("import", "2. รับข้อมูล", "file_upload", [this] { import_zip(); })}),
                       grow(files_)}),
                 5),
            grow(card({row({new Label("ข้อมูล 12 แฟ้ม", Role::heading), grow(zip12_), "ข้อมูล 18 แฟ้ม", grow(drug_zip_),
                            new btkorin2("convert", "แปลงข้อมูล", "transform", [this] { convert(); })}),
                       grow(files12_)}),
                 4),
            row({new btkorin2("check", "3. ประมวลผลข้อมูล", "playlist_add_check", [this] { go_on_to_check(); }), spring(),
                 exit_button()}),
        });
        on_key(Qt::Key_F5, [this] { offer_clinic_copy(context()); });
    }

private:
    void start() override {
        // The context is cleared first; the unit code is then kept for the later imports of this
        // screen, and the period is set from the context's clock.
        clear_mem(context());
        df_pcucode_ = context().cf_pcucode;
        period_->start_on(context().clock.today());
    }

    void import_zip() {
        const ImportOptions options{.zip = zip_->value(),
                                    .is_of_2555 = year_->value() == 1,
                                    .period = period_->value(),
                                    .df_pcucode = df_pcucode_};
        ProgressPanel progress(this);
        import21(context(), options, progress);
        // `import21` gives no result, so the list is shown anew also when it returned early, for
        // instance without a chosen zip. An Error skips this line.
        files_->show_files({"cur18"});
    }

    void convert() {
        const ConversionOptions options{
            .zip = zip12_->value(), .drug_zip = drug_zip_->value(), .period = period_->value()};
        ProgressPanel progress(this, "กำลังตรวจสอบ : ");
        // Only a conversion that succeeded changes the lists: the lower one shows the 12 files
        // read and the upper one the tables made from them.
        if (convert12(context(), options, progress)) {
            files12_->show_files({"cur12"});
            files_->show_files(converted_tables());
        }
    }

    void go_on_to_check() {
        // A false result, as when nothing was imported, leaves the user on this screen.
        if (launch_check(context())) {
            leave();
            shell().open("56_checkall");
        }
    }

    std::string df_pcucode_;
    PeriodChoice* period_ = new PeriodChoice;

    FileChooser* zip_ = new FileChooser("zip", "1. เลือกแฟ้ม");
    OptionGroup* year_ = new OptionGroup("year", {"ปี 2556", "ปี 2555"});
    LoadedFiles* files_ = new LoadedFiles("files", stored_and_new_columns(), ControlColumns::shown);

    FileChooser* zip12_ = (new FileChooser("zip12", "เลือกแฟ้ม"))->in_lower_case();
    FileChooser* drug_zip_ = (new FileChooser("drug_zip", "เลือกแฟ้ม"))->in_lower_case();
    LoadedFiles* files12_ = new LoadedFiles("files12", {{"recnum", "Record ", Format::count}}, ControlColumns::shown);
};

}  // namespace

ui::Screen* import_screen(ui::Shell& shell) {
    return new ImportScreen(shell);
}

}  // namespace velmar::check21
