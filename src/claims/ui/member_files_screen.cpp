/*
 * Lets the user pick a member file for one of three funds and merge it into the rights table,
 * which the grid then shows again. Each fund has its own line of buttons, but they all lead to
 * `choose_for` and `merge`, with the fund captured by value. `merge` hands on the context and the
 * fund but no path, so the text in a path box does not decide what is merged.
 */
#include "claims/member_files.h"
#include "claims/ui/screens.h"
#include "core/ui/kit.h"

namespace velmar::ui {
namespace {

using namespace claims;

Columns rights_columns() {
    return {
        {"hn", "HN"},         {"cid", "เลขประชาชน"},    {.field = "flname", .heading = "ชื่อ - สกุล", .stretches = true},
        {"maininscl", "สิทธิ"}, {"startdate", "วันเริ่มต้น"}, {"expdate", "วันสิ้นสุด"},
    };
}

class MemberFilesScreen : public Screen {
public:
    explicit MemberFilesScreen(Shell& shell)
        : Screen(shell, {.caption = "รับข้อมูลสิทธิต่างๆ เพื่อตรวจสอบ", .modal = true, .size = {1180, 720}}) {
        auto* view = new btkorin("view_OFC", "", "folder", [this] { view_civil_servants(); });
        lay_out({
            card("รับข้อมูลเข้าระบบ",
                 {table_of({
                      line_of(Fund::OFC, "OFC", "ข้อมูลข้าราชการจ่ายตรง", "(ชื่อไฟล์ Cscdmembers.dbf)", view),
                      line_of(Fund::LGO, "LGO", "ข้อมูล อปท. จ่ายตรง", "(ไฟล์ dbf จากโปรแกรม Tulk Client)"),
                      line_of(Fund::SSS, "SSS", "ข้อมูลประกันสังคม", "(ชื่อไฟล์ hospdbon.txt)"),
                  }),
                  new Label("ข้อมูลได้จากทะเบียนผู้มีสิทธิของแต่ละกองทุน", Role::note)}),
            grow(card({rights_, row({"จำนวนรายการที่รับใหม่", added_, "จำนวนรายการทั้งหมด", total_, spring()})})),
        });
        on_key(Qt::Key_F5, [this] { search_person(); });
    }

private:
    Items line_of(Fund fund, const std::string& code, const char* caption, const char* note, QWidget* view = nullptr) {
        // Fills `paths_` while the constructor builds the table, so `choose_for` and
        // `search_person` find a box for each fund. `view` stays null for LGO and SSS.
        paths_[fund] = (new TextBox("path_" + code))->read_only();
        auto* choose_file = new btkorin("choose_" + code, "เลือกแฟ้ม", "folder_open", [this, fund] { choose_for(fund); });
        auto* merge_file =
            new btkorin2("merge_" + code, "รับข้อมูล " + code, "file_upload", [this, fund] { merge(fund); });
        return {caption, new Label(note, Role::note), row({grow(paths_[fund]), view, choose_file, merge_file})};
    }

    void start() override {
        // The comparison mode belongs to the shared context, so it outlasts this screen unless
        // `closing` sets it back to exact.
        context().comparison = Comparison::prefix;
        show_rights();
    }

    void closing() override { context().comparison = Comparison::exact; }

    void show_rights() {
        rights_->set_columns(rights_columns());
        rights_->show_rows(open_rights_table(context()));
        total_->set(rights_->row_count());
    }

    void choose_for(Fund fund) {
        const std::optional<Path> file = choose_member_file(context(), fund);
        if (file) {
            paths_[fund]->set(to_text(*file));
        }
        // The SSS file is a text file, so it never becomes the table that a person search runs on;
        // choosing it keeps the earlier table.
        if (file && fund != Fund::SSS) {
            last_table_ = *file;
        }
    }

    void view_civil_servants() {
        // The fixed rights columns do not apply to the rows of the civil servants' file. The next
        // successful merge puts them back through `show_rights`.
        rights_->set_columns({});
        choose_for(Fund::OFC);
        rights_->show_rows(member_rows(Fund::OFC));
    }

    void merge(Fund fund) {
        ProgressPanel progress(this);
        // No value means no merge took place, and then the figures and the grid stay as they were.
        // A merge that adds 0 members still has a value and refreshes both.
        if (const std::optional<std::int64_t> added = merge_members(context(), fund, progress)) {
            added_->set(static_cast<double>(*added));
            show_rights();
        }
    }

    void search_person() {
        if (dynamic_cast<TextBox*>(focusWidget()) != nullptr && !paths_[Fund::LGO]->value().empty()) {
            start_person_search(last_table_);
        }
    }

    std::map<Fund, TextBox*> paths_;
    Path last_table_;
    Grid* rights_ = new Grid("rights");
    FigureBox* added_ = new FigureBox("added");
    FigureBox* total_ = new FigureBox("total");
};

}  // namespace

Screen* member_files_screen(Shell& shell) {
    return new MemberFilesScreen(shell);
}

}  // namespace velmar::ui
