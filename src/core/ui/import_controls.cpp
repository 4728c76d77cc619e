#include "core/ui/import_controls.h"

#include <QEvent>
#include <QLayout>

#include "core/working_tables.h"

namespace velmar::ui {
namespace {

constexpr int days_offered = 10;

void fill(QWidget* group, const Items& items) {
    group->setLayout(row(items));
    group->layout()->setContentsMargins({});
}

}  // namespace

FileChooser::FileChooser(std::string_view name, std::string_view caption, FileChoice choice)
    : path_(new TextBox(name)), choice_(std::move(choice)) {
    fill(this,
         {new btkorin2("choose_" + std::string(name), caption, "folder_open", [this] { choose(); }), grow(path_)});
}

FileChooser* FileChooser::in_lower_case() {
    lower_case_ = true;
    return this;
}

FileChooser* FileChooser::prompting(std::string_view prompt) {
    path_->setPlaceholderText(qt(prompt));
    path_->installEventFilter(this);
    return this;
}

void FileChooser::choose() {
    if (const std::optional<Path> file = screen_of(this)->dialogs().choose_file(choice_)) {
        const std::string lowered = velmar::lower(to_text(*file));
        std::error_code not_found;
        path_->set(lower_case_ && equivalent(*file, to_path(lowered), not_found) ? lowered : to_text(*file));
    }
}

bool FileChooser::eventFilter(QObject* /*box*/, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && value().empty()) {
        act(this, [this] { choose(); });
    }
    return false;
}

PeriodChoice::PeriodChoice() {
    option_->on_change([this] {
        enable_days();
        first_->setFocus();
    });
    fill(this, {"ประเภทการนำเข้าข้อมูล", option_, first_, "ถึง", last_});
    enable_days();
}

void PeriodChoice::start_on(Date today) {
    first_->set_date(today.plus_days(-days_offered));
    last_->set_date(today);
}

std::optional<Period> PeriodChoice::value() const {
    return option_->value() == 0 ? std::nullopt : std::optional(period_of(first_, last_));
}

void PeriodChoice::enable_days() {
    first_->setEnabled(option_->value() == 1);
    last_->setEnabled(option_->value() == 1);
}

LoadedFiles::LoadedFiles(std::string_view name, const Columns& counts, ControlColumns control_columns)
    : files_(new Grid(name)), rows_(new Grid(std::string(name) + "_rows")), control_columns_(control_columns) {
    Columns columns{{"tabname", "FileName"}, {.field = "descript", .heading = "Descript", .stretches = true}};
    columns.insert(columns.end(), counts.begin(), counts.end());
    files_->set_columns(std::move(columns));
    files_->on_select([this](const Row& file) { show_rows_of(file); });
    fill(this, {grow(files_), grow(rows_)});
}

void LoadedFiles::show_files(const Selection& result_list) {
    rows_->clear();
    files_->show_rows(result_list);
    if (const std::optional<Row> first = files_->current_row()) {
        show_rows_of(*first);
    }
}

void LoadedFiles::show_rows_of(const Row& file) {
    const std::size_t hidden = control_columns_ == ControlColumns::hidden ? control_columns().size() : 0;
    rows_->show_rows({trim(file.text("tabname"))}, static_cast<int>(hidden));
}

Columns stored_and_new_columns() {
    return {{"nrec", "ทั้งหมด", Format::count},
            {"recafter", "ประมวลผลแล้ว", Format::count},
            {"pok", "ข้อมูลใหม่", Format::count}};
}

}  // namespace velmar::ui
