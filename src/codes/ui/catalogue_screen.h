#pragma once

#include "codes/ui/detail_panel.h"

namespace velmar::codes {

/// What the two catalogue screens share: the list with its filters and searches, the detail panel and the pickers.
class CatalogueScreen : public ui::Screen {
protected:
    CatalogueScreen(ui::Shell& shell, DetailKey key);

    /// `beside_count` may be null.
    void lay_out_with(QWidget* beside_count, const ui::Items& buttons);
    void start() override;
    void closing() override;

    /// Rebuilds the list from the three filters.
    void sh_list();
    /// After a rebuild.
    void show_list();
    void select(std::int64_t record);
    /// The row on which the grid stands; when there is none, the user is told.
    std::optional<Row> chosen_drug();

    std::optional<Catalogue> catalogue_;
    std::optional<CatalogueList> list_;
    DetailPanel panel_;
    ui::Grid* grid_;
    ui::FigureBox* count_ = new ui::FigureBox("count", 0, 7);

private:
    ui::OptionGroup* filter(std::string_view name, const char* with, const char* without);
    ui::TextBox* search_box(std::string_view name, int characters, void (CatalogueList::*search)(std::string_view));
    void describe_grid();
    void pick_tmt();
    void pick_ndc24();

    DetailKey key_;
    ui::OptionGroup* ndc24_filter_ = filter("ndc24_filter", "มี 24 หลักแล้ว", "ยังไม่มี 24 หลัก");
    ui::OptionGroup* tmt_filter_ = filter("tmt_filter", "มีรหัส TMT แล้ว", "ยังไม่มีรหัส TMT");
    ui::OptionGroup* sent_filter_ = filter("sent_filter", "ส่งแล้ว", "ยังไม่ส่ง");
};

}  // namespace velmar::codes
