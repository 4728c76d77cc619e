#pragma once

#include "core/ui/kit.h"

// The parts that the import screens share.
namespace velmar::ui {

/// A box for a file's path, which may be typed, and the button that chooses one: "choose_<name>".
class FileChooser : public QWidget {
public:
    FileChooser(std::string_view name, std::string_view caption, FileChoice choice = {});

    /// Shows a chosen path in lower case, where the system then still finds the file.
    FileChooser* in_lower_case();
    /// What the empty box reads; a click on it then opens the file dialog.
    FileChooser* prompting(std::string_view prompt);

    std::string value() const { return path_->value(); }

private:
    void choose();
    bool eventFilter(QObject* box, QEvent* event) override;

    TextBox* path_;
    FileChoice choice_;
    bool lower_case_ = false;
};

/// All rows, or those between two days. Its controls are "period", "first_day" and "last_day".
class PeriodChoice : public QWidget {
public:
    PeriodChoice();

    /// Offers the ten days up to today.
    void start_on(Date today);
    /// Nothing for all rows; an Error when the boxes hold no period.
    std::optional<Period> value() const;

private:
    void enable_days();

    OptionGroup* option_ = new OptionGroup("period", {"ข้อมูลทั้งหมด", "ข้อมูลตั้งแต่วันที่"});
    DateBox* first_ = new DateBox("first_day");
    DateBox* last_ = new DateBox("last_day");
};

enum class ControlColumns { hidden, shown };

/// The result list of an import and, beside it in "<name>_rows", the working table that its current row names.
class LoadedFiles : public QWidget {
public:
    /// `counts` follow the columns for `tabname` and `descript`.
    LoadedFiles(std::string_view name, const Columns& counts, ControlColumns control_columns);

    void show_files(const Selection& result_list);

private:
    void show_rows_of(const Row& file);

    Grid* files_;
    Grid* rows_;
    ControlColumns control_columns_;
};

/// nrec, recafter and pok: all rows, those already stored and the new ones.
Columns stored_and_new_columns();

}  // namespace velmar::ui
