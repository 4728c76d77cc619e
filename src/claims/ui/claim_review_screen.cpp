/*
 * Shows the claims of a period with their drugs, charges and totals, and lets the user rewrite
 * drug lines that failed. Data flows one way: `gather` has ClaimReview collect the claims, `list`
 * shows those that pass the filter, and show_claim fills the two lower grids for the selected one.
 * The workspace tables behind the grids belong to ClaimReview; the screen asks it to fill them and
 * then shows them. Rewriting goes through the same object and ends by reading the current claim
 * again.
 */
#include <array>

#include "claims/claim_review.h"
#include "claims/ui/claims_folder.h"
#include "claims/ui/screens.h"

namespace velmar::ui {
namespace {

using namespace claims;

constexpr QRgb pale_orange = qRgb(255, 226, 183);
constexpr QRgb pale_pink = qRgb(255, 218, 230);
constexpr QRgb pale_yellow = qRgb(255, 253, 220);
constexpr QRgb red = qRgb(255, 0, 0);
// Subtracted from today for the first day, so on 20 March the period runs from 5 to 20 March, both
// shown.
constexpr int days_offered = 15;

// Status is compared as text: "1" gives orange, "2" pink, and anything else, an empty status
// included, white.
std::optional<QRgb> status_colour(const Row& claim) {
    const std::string status = claim.text("status");
    return status == "1" ? pale_orange : status == "2" ? pale_pink : colours::white;
}

Columns claim_columns() {
    return {
        {"dateadm", "Date Admit"},
        {"an", "An"},
        {"hn", "Hn"},
        {.field = "flname", .heading = "Patient Name", .stretches = true},
        {"datedsc", "Date Dischage"},
        {"discht", "Discharge Type"},
        {"dischs", "Discharge Status"},
        {"los", "LOS", Format::count},
        {.field = "pdx_name", .heading = "Diagnosis", .stretches = true},
        {"code_id", "ERROR"},
        {"maininscl", "MAININSCL"},
    };
}

Columns drug_columns() {
    return {
        {"did", "รหัส รพ."},
        {"tmtid", "TMTID"},
        {.field = "didname", .heading = "ชื่อรายการ", .stretches = true},
        {.field = "qty", .heading = "จำนวน", .right_aligned = true},
        {"unit", "หน่วย"},
        {.field = "cost", .heading = "ราคา/หน่วย", .right_aligned = true},
        {.field = "totpay1", .heading = "ราคารวม", .right_aligned = true},
    };
}

Columns charge_columns() {
    return {
        {.field = "service_item", .heading = "รายการ", .stretches = true},
        {"claimable", "เบิกได้", Format::money},
        {"excess", "เบิกไม่ได้", Format::money},
    };
}

class ClaimReviewScreen : public Screen {
public:
    explicit ClaimReviewScreen(Shell& shell) : Screen(shell, {.caption = "Tulk Brevon", .size = large}) {
        // Selects the second option, the discharge date, before the user has chosen.
        date_kind_->set(1);
        // A change of either filter lists the gathered claims again; nothing is gathered anew.
        right_->on_change([this] { list(chosen_filter()); });
        drug_status_->on_change([this] { list(chosen_filter()); });
        claims_->highlight(status_colour)->on_select([this](const Row& claim) { show_claim(claim); });
        // A drug line without a name is written in red. The test is for null, so a name that is
        // present but empty keeps the normal ink.
        drugs_->chosen_colour({})->striped_with(pale_yellow)->ink([](const Row& line) {
            return line["didname"].is_null() ? std::optional(red) : std::nullopt;
        });
        charges_->chosen_colour({})->striped_with(pale_yellow);
        lay_out({
            card({row({"วันที่", first_day_, "ถึงวันที่", last_day_, date_kind_, spring(), grow(folder_, 4),
                       new btkorin2("gather", "รวบรวม", "search", [this] { gather(); })})}),
            grow(card({row({new Label("สิทธิ", Role::heading), right_, spring(), new Label("Drug Status", Role::heading),
                            drug_status_, spring(), count_, "ราย"}),
                       claims_})),
            grow(row({grow(card("รายการยา", {drugs_}), 3),
                      grow(card("รายการค่าใช้จ่าย", {charges_, row({spring(), "รวม", claimable_, "รวม", excess_})}), 2)})),
            row({new btkorin2("rewrite", "ปรับยา Error", "build", [this] { rewrite_one(); }),
                 new btkorin2("rewrite_all", "ปรับยาที่ Error ทั้งหมด", "done_all", [this] { rewrite_all(); }), spring(),
                 "รวม AdjRW", adjrw_, "รวม RW", rw_, "รวม LOS", los_, spring(), exit_button("ปิด")}),
        });
    }

private:
    void start() override {
        // Opening starts from a workspace with all its tables closed, so tables of an earlier
        // screen cannot be mistaken for this one's.
        context().workspace.close_all();
        first_day_->set_date(context().clock.today().plus_days(-days_offered));
        last_day_->set_date(context().clock.today());
    }

    ClaimFilter chosen_filter() const {
        // The order must follow the options of right_, since the position is the index: option 2
        // gives "LGO", and option 0 gives the empty text for all rights. If an option is added
        // there alone, at() throws. In the same way the options of drug_status_ must follow the
        // order of DrugStatus.
        constexpr std::array rights{"", "OFC", "LGO", "UCS"};
        return {rights.at(right_->value()), static_cast<DrugStatus>(drug_status_->value())};
    }

    void gather() {
        // The position of date_kind_ is cast straight to ClaimDate, so the options and that enum
        // have to keep the same order. When `gather` gives false, the grids stay as they are.
        if (review_.gather(folder_->value(), period_of(first_day_, last_day_),
                           static_cast<ClaimDate>(date_kind_->value()))) {
            list({});
        }
    }

    void list(const ClaimFilter& filter) {
        claims_->show_rows(ClaimReview::claims(filter));
        count_->set(claims_->row_count());
        // Grid and totals are given the same filter, so the sums at the foot belong to the claims
        // in the list.
        const ClaimTotals totals = review_.totals(filter);
        adjrw_->set(totals.adjrw);
        rw_->set(totals.rw);
        los_->set(totals.los);
        // The list may have come back empty; without a current row this clears the details of the
        // claim shown before.
        show_claim(claims_->current_row());
    }

    void show_claim(const std::optional<Row>& claim) {
        // All four are emptied first, so when there is no claim nothing of the previous one
        // remains on the screen.
        drugs_->clear();
        charges_->clear();
        claimable_->clear();
        excess_->clear();
        if (claim) {
            // Has to come before the grids are shown: it reads the claim whose lines claim_drugs
            // and claim_charges then present, and gives the sums of the charges.
            const ChargeTotals totals = review_.read_claim(*claim);
            drugs_->show_rows({"claim_drugs"});
            charges_->show_rows({"claim_charges"});
            claimable_->set(totals.claimable);
            excess_->set(totals.excess);
        }
    }

    void rewrite_one() {
        // The details are read again only after a rewrite that succeeded; otherwise the lines on
        // the screen still hold.
        if (review_.rewrite_one(claims_->current_row())) {
            show_claim(claims_->current_row());
        }
    }

    void rewrite_all() {
        // The rewrite is given the right alone. The drug status option plays no part, as the work
        // concerns failed claims.
        const std::string right = chosen_filter().maininscl;
        ProgressPanel progress(this);
        if (review_.rewrite_all(right, progress)) {
            // Lists the claims of that right that still fail, so what the rewrite could not settle
            // is in view.
            claims_->show_rows(ClaimReview::claims({right, DrugStatus::failed}));
            show_claim(claims_->current_row());
        }
    }

    // Needs the context of the base class, which is complete by the time members are initialised.
    // The widgets below are created before the constructor body runs, so the body can wire them up
    // and lay them out.
    ClaimReview review_{context()};
    DateBox* first_day_ = new DateBox("first_day");
    DateBox* last_day_ = new DateBox("last_day");
    OptionGroup* date_kind_ = new OptionGroup("date_kind", {"วัน Admit", "วันจำหน่าย"});
    ClaimsFolder* folder_ = new ClaimsFolder;
    OptionGroup* right_ = new OptionGroup("right", {"ทั้งหมด", "OFC", "LGO", "UCS"});
    OptionGroup* drug_status_ = new OptionGroup("drug_status", {"ทั้งหมด", "TMT ผ่าน", "TMT Error"});
    FigureBox* count_ = new FigureBox("count");
    Grid* claims_ = new Grid("claims", claim_columns());
    Grid* drugs_ = new Grid("drugs", drug_columns());
    Grid* charges_ = new Grid("charges", charge_columns());
    FigureBox* claimable_ = new FigureBox("claimable", 2, 11);
    FigureBox* excess_ = new FigureBox("excess", 2, 11);
    FigureBox* adjrw_ = new FigureBox("adjrw", 4);
    FigureBox* rw_ = new FigureBox("rw", 4);
    FigureBox* los_ = new FigureBox("los");
};

}  // namespace

Screen* claim_review_screen(Shell& shell) {
    return new ClaimReviewScreen(shell);
}

}  // namespace velmar::ui
