/*
 * Builds the screens that search the drug code tables, and the pickers that choose a code for one
 * drug. A DrugList describes a table with its filters and columns, and DrugSearch turns it into
 * boxes above a grid. A derived constructor must call filter_boxes(), since start() and sh_list()
 * look the boxes up by field. A change in a filter box gathers all the filters again and passes
 * them to the LiveSearch, which is created in start() and destroyed in closing().
 */
#include "codes/catalogue_list.h"
#include "codes/live_search.h"
#include "codes/tmt_import.h"
#include "codes/ui/grids.h"
#include "codes/ui/pickers.h"
#include "codes/ui/screens.h"
#include "core/ui/kit.h"

namespace velmar::codes {
namespace {

using namespace ui;

struct FilterBox {
    const char* label;
    std::string field;
    Match match;
    /// An example, which a picker shows beside the box.
    std::string hint;
    /// Offers the field's distinct values in place of a text box.
    bool is_drop_down = false;
};

struct DrugList {
    std::string caption;
    std::string table;
    // The first filter must have a text box and not a drop-down, because start() sets the focus
    // through text_boxes_.
    std::vector<FilterBox> filters;
    Columns columns;
};

DrugList tmt_list() {
    return {"TMT-Drugs Searching ",
            "l_drugtmt",
            {
                {"ActiveIngredient", "activein", Match::contains},
                {"TradeName", "tradename", Match::contains},
                {"Manufacturer", "manufactur", Match::contains},
                {"Strength", "strength", Match::contains, "เช่น 500 mg."},
                {"Dosageform", "dosageform", Match::contains, "เช่น syrup, capsule, tablet"},
                {"DispUnit", "dispunit", Match::contains, "", true},
            },
            {
                {"tpucode", "TMTID"},
                wide("fsn", "FSN"),
                wide("manufactur", "Manufacturer"),
                wide("activein", "ActiveIngredient"),
                wide("strength", "Stength"),
            }};
}

DrugList standard_code_list() {
    return {"ค้นหารหัสยามาตรฐาน",
            "l_druglist",
            {
                {"รหัส", "std_code", Match::begins_with},
                {"ชื่อการค้า", "tradename", Match::contains_upper_case},
                {"ชื่อสามัญ", "item", Match::contains_upper_case},
                {"บริษัท", "findcomp", Match::contains_upper_case},
            },
            {
                {"std_code", "รหัสยา"},
                wide("item", "ชื่อสามัญ"),
                wide("tradename", "ชื่อการค้า"),
                {"dgdsfnm", "ลักษณะ"},
                wide("findcomp", "บริษัท"),
            }};
}

/// Filters above a grid, which shows what they find at every keystroke.
class DrugSearch : public Screen {
protected:
    // The grid copies the columns before list_ takes over the contents of the parameter. Members
    // are initialised in the order of their declaration, so found_ must stay declared above list_.
    DrugSearch(Shell& shell, DrugList list)
        : Screen(shell, {.caption = list.caption, .modal = true, .size = {1240, 680}}),
          found_(new Grid("found", list.columns)),
          list_(std::move(list)) {}

    QLayout* filter_boxes(bool with_hints) {
        // Four filters make two lines of two; any other number goes three to a line, so six make
        // two lines of three.
        const std::size_t per_line = list_.filters.size() == 4 ? 2 : 3;
        std::vector<Items> lines;
        for (std::size_t count = 0; const FilterBox& filter : list_.filters) {
            Items& line = count++ % per_line == 0 ? lines.emplace_back() : lines.back();
            QWidget* hint = with_hints && !filter.hint.empty() ? new Label(filter.hint, Role::note) : nullptr;
            line.insert(line.end(), {filter.label, row({grow(make_box(filter)), hint})});
        }
        // Keeps the last box of a short line as wide as those above it.
        while (lines.back().size() < 2 * per_line) {
            // A filter takes two cells, its label and its box. With five filters the second line
            // has four cells and gets two blanks to reach six.
            lines.back().emplace_back("");
        }
        return table_of(lines);
    }

    void start() override {
        // The search must exist before the drop-downs ask it for their choices and before the
        // first sh_list().
        search_.emplace(context(), list_.table);
        for (const auto& [field, box] : drop_downs_) {
            Strings values = search_->choices(field);
            // The blank entry lets the user go back to choosing nothing.
            values.insert(values.begin(), "");
            box->offer(choices_of(values));
        }
        text_boxes_.at(list_.filters.front().field)->setFocus();
        // Searches at once, before a key is pressed; in a picker the name filter has already been
        // set by the constructor.
        sh_list();
    }

    void closing() override { search_.reset(); }

    void sh_list() {
        std::vector<Filter> filters;
        for (const FilterBox& box : list_.filters) {
            filters.push_back(
                {box.field, box.match,
                 box.is_drop_down ? drop_downs_.at(box.field)->value() : text_boxes_.at(box.field)->value()});
        }
        find(filters);
    }

    void find(const std::vector<Filter>& filters) { show_in(found_, search_->sh_list(filters)); }

    Grid* found_;
    std::map<std::string, TextBox*> text_boxes_;

private:
    // Keeps the box under its field, so two filters of one list must not share a field.
    QWidget* make_box(const FilterBox& filter) {
        const auto search = [this] { sh_list(); };
        if (filter.is_drop_down) {
            return drop_downs_[filter.field] = (new DropDown(filter.field))->on_change(search);
        }
        return text_boxes_[filter.field] = (new TextBox(filter.field))->on_change(search);
    }

    DrugList list_;
    std::map<std::string, DropDown*> drop_downs_;
    std::optional<LiveSearch> search_;
};

class TmtSearch : public DrugSearch {
public:
    explicit TmtSearch(Shell& shell) : DrugSearch(shell, tmt_list()) {
        code_->on_change([this] { search_code(); });
        lay_out({
            card({filter_boxes(false)}),
            card({row({"TMTID", code_, spring()}), found_}),
            row({spring(),
                 new btkorin2("import", "นำเข้าข้อมูล TMT", "file_download", [this] { import_tmt_master(context()); })}),
        });
    }

private:
    // The code is searched for by itself, without the filter boxes, and the next change in one of
    // those searches without the code. A blank code starts no search, so the grid keeps its rows.
    void search_code() {
        if (!is_blank(code_->value())) {
            find({{"tpucode", Match::begins_with, code_->value()}});
        }
    }

    TextBox* code_ = new TextBox("tpucode", 12);
};

class StandardCodeSearch : public DrugSearch {
public:
    explicit StandardCodeSearch(Shell& shell) : DrugSearch(shell, standard_code_list()) {
        const auto go_to_import = [this] {
            leave();
            // Inside the constructor the bare name shell means the parameter, so the member
            // function has to be reached through this.
            this->shell().open("53_importdrug");
        };
        lay_out({
            card({filter_boxes(false)}),
            card({found_}),
            row({spring(), new btkorin2("import", "นำเข้ารหัสยามาตรฐาน", "file_download", go_to_import)}),
        });
    }
};

class Picker : public DrugSearch {
public:
    Picker(Shell& shell, std::string_view name, DrugList list, const std::string& name_filter, const UnitDrug& drug)
        : DrugSearch(shell, std::move(list)) {
        setObjectName(qt(name));
        TextBox* code = (new TextBox("hospdrugco", 16))->read_only();
        TextBox* dname = (new TextBox("dname"))->read_only();
        code->set(drug.hospdrugco);
        dname->set(drug.dname);
        found_->on_activate([this](const Row& list_item) { choose(list_item); });
        lay_out({
            row({"รหัสยา รพ.", code, "ชื่อยา รพ.", dname}),
            card("เงื่อนไขการค้นหา", {filter_boxes(true)}),
            card({found_}),
        });
        // Must follow the layout, because filter_boxes() creates the box there. The name has to be
        // that of a filter with a text box, or at() throws. The search in start() then reads the
        // value set here.
        text_boxes_.at(name_filter)->set(st_tradname(drug.dname));
    }
};

}  // namespace

Screen* tmt_search_screen(Shell& shell) {
    return new TmtSearch(shell);
}

Screen* drug_code_search_screen(Shell& shell) {
    return new StandardCodeSearch(shell);
}

Screen* tmt_picker_screen(Shell& shell) {
    return dru_hos2tmt(shell, {});
}

Screen* drug_code_picker_screen(Shell& shell) {
    return dru_drugc24(shell, {});
}

Screen* dru_hos2tmt(Shell& shell, const UnitDrug& drug) {
    DrugList list = tmt_list();
    // Only this copy of the list gets the extra column; the search screen builds its own.
    list.columns.push_back({"dosageform", "Dosageform"});
    return new Picker(shell, "dru_hos2tmt", std::move(list), "activein", drug);
}

Screen* dru_drugc24(Shell& shell, const UnitDrug& drug) {
    DrugList list = standard_code_list();
    // This fifth filter belongs to the picker alone, and turns the layout from two lines of two
    // into a line of three and a line of two.
    list.filters.push_back({"Strength", "strength", Match::contains_upper_case});
    return new Picker(shell, "dru_drugc24", std::move(list), "item", drug);
}

}  // namespace velmar::codes
