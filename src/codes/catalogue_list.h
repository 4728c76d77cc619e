#pragma once

#include "codes/catalogue.h"

namespace velmar::codes {

/// The options of a filter, in the order in which a screen offers them.
enum class Presence { all, with, without };

struct CatalogueFilter {
    Presence ndc24 = Presence::all;
    Presence tmtid = Presence::all;
    Presence d_send = Presence::all;
};

/// Which catalogue row a list row stands for.
enum class DetailKey { code, version };

/// The detail row's codes and dates as the panel shows them, and as the user leaves them.
struct PanelTexts {
    std::string productcat;
    std::string ised;
    std::string updateflag;
    std::string datechange;
    std::string dateupdate;
    std::string dateeffect;
};

/// The list `tmp_drug_map` of a catalogue screen and the detail row of its current row. Nothing here writes the
/// catalogue: ticks, typed cells and picks last until the next rebuild. A row is named by its record number.
class CatalogueList {
public:
    /// Lists every row.
    CatalogueList(const Catalogue& catalogue, DetailKey key);

    // Each rebuild orders by code, clears the ticks and leaves no row current.

    void list_all();
    /// Leaves out the rows without a code.
    void sh_list(const CatalogueFilter& filter);
    void search_name(std::string_view typed);
    void search_code(std::string_view typed);

    static Selection rows() { return {"tmp_drug_map"}; }
    std::int64_t count() const;
    /// Appends an empty row and gives its record number.
    std::int64_t append();
    void set(std::int64_t record, std::string_view field, const Value& value);

    /// Makes the row current and loads the detail row afresh.
    void move_to(std::int64_t record);
    std::optional<std::int64_t> current() const { return current_; }
    Row listed(std::int64_t record) const;
    Drug& detail() { return sd_catalog_; }
    const Fields& detail_fields() const { return detail_fields_; }
    PanelTexts show_data() const;

    /// A row that is not ready to be sent stays unticked, and the user is told why.
    void tick(std::int64_t record, bool ticked);
    void tick_all_ready();

    // What a picker chose, for the current row.
    void take_tmt(const std::string& tpucode);
    void take_ndc24(const std::string& std_code);

private:
    void rebuild(std::string_view condition, const Values& parameters = {});
    Drug stored_drug(const Row& listed) const;
    Drug empty_drug() const;

    const Catalogue& catalogue_;
    Workspace& workspace_;
    DetailKey key_;
    Fields detail_fields_;
    std::optional<std::int64_t> current_;
    Drug sd_catalog_;
};

/// What a picker first searches for: the drug's name up to its first blank.
std::string st_tradname(std::string_view dname);

}  // namespace velmar::codes
