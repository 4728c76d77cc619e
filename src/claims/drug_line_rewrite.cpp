/*
 * Replaces the drug lines of one claim with a merged set and updates the claim's codes to match.
 * Rewrite reads and computes everything in its constructor, so nothing is written before the new
 * lines are known. It then either deletes and inserts, relying on rollback, or moves the old lines
 * to a number beginning with "~" and deletes them last. Lines left under such a number are put
 * back before that claim is rewritten again, or for all claims found by put_back_drug_lines.
 */
#include "claims/drug_line_rewrite.h"

#include <algorithm>
#include <map>

#include "claims/Brevon_database.h"
#include "claims/texts.h"

namespace velmar::claims {
namespace {

/// A value goes back into the column that it came from, so none needs to be cut.
constexpr std::string_view drug_line_columns =
    "Brevon_no hcode didstd didname regno strength dosageform companyname unit qty cost ratecost totpay1 totcopay "
    "grpcode category drug_remark_code pa_no seq tmtid did";

/// By column.
using DrugLine = std::map<std::string, std::string>;

// Quantity and amounts are left alone, so the line still counts in full. All nameless lines of one
// grpcode get the same did, which lets is_same_drug merge them when their category agrees too.
void give_placeholder(DrugLine& line) {
    const bool essential = line["grpcode"] == "dr01";
    line["did"] = line["dosageform"] = line["unit"] = essential ? "TulkED" : "TulkNED";
    line["didname"] = essential ? texts::unnamed_essential_drug : texts::unnamed_other_drug;
    line["regno"] = "";
    if (!essential) {
        line["drug_remark_code"] = "EB";
    }
}

/// Drugs without a code of the unit's own are told apart by their names.
bool is_same_drug(const DrugLine& a, const DrugLine& b) {
    // Once did is filled, a differing name does not keep two lines apart. With did empty on both,
    // the names must agree as well.
    const auto same = [&](const char* column) { return a.at(column) == b.at(column); };
    return same("did") && same("grpcode") && same("category") && (!a.at("did").empty() || same("didname"));
}

void add_to(DrugLine& line, const DrugLine& more) {
    // Quantities 10 and 5 give "15", and amounts 10.50 and 4.25 give "14.75". Every other column,
    // cost and ratecost included, keeps the value of the first line.
    for (const auto& [column, decimals] : {std::pair{"qty", 0}, {"totpay1", 2}, {"totcopay", 2}}) {
        line[column] = fixed(amount_of(line[column]) + amount_of(more.at(column)), decimals);
    }
}

std::vector<DrugLine> merged_lines(const Rows& stored) {
    const Strings columns = split(drug_line_columns, ' ');
    std::vector<DrugLine> lines;
    for (const Row& row : stored) {
        DrugLine line;
        for (const std::string& column : columns) {
            line[column] = trim(row.text(column));
        }
        // This must come before the search, or nameless lines would be compared without their
        // placeholder code. The values are already trimmed, so a name of blanks counts as empty.
        if (line["didname"].empty()) {
            give_placeholder(line);
        }
        const auto same = std::ranges::find_if(lines, [&](const DrugLine& other) { return is_same_drug(line, other); });
        if (same != lines.end()) {
            add_to(*same, line);
        } else {
            // Merged lines use up no number. If the second of three lines joins the first, the
            // third becomes 2.
            line["seq"] = std::to_string(lines.size() + 1);
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// The line still carries the Brevon_no under which it was read, so it goes in under the claim's
// own number even while the old lines are aside.
void insert_line(MysqlConnection& Brevon, const DrugLine& line) {
    std::vector<Cell> cells;
    for (const auto& [column, value] : line) {
        cells.push_back({.column = column, .value = value});
    }
    run_remote(Brevon, sqlinMy(staged("m", cells), "m_drug"));
}

RewrittenClaim without_562(std::string_view code_id) {
    Strings codes = split(trim_view(code_id), ',');
    // "562" gives an empty text and is clear, "562,101" gives "101" and is not. had_it is needed
    // because all_of is true for an empty list, so a claim without codes would otherwise be called
    // clear.
    const bool had_it = std::erase_if(codes, [](const std::string& code) { return trim(code) == "562"; }) > 0;
    const bool is_clear = had_it && std::ranges::all_of(codes, is_blank);
    return {is_clear ? "" : trim(join(codes, ",")), is_clear};
}

/// As long as a claim number, and never one.
std::string aside(std::string_view Brevon_no) {
    // 12345 becomes ~2345. The first character is lost, so the full number has to be looked up
    // again among the claims.
    return "~" + middle(Brevon_no, 1, Brevon_no.size());
}

void move_lines(MysqlConnection& Brevon, std::string_view from, std::string_view to) {
    Brevon.execute("UPDATE m_drug SET Brevon_no = ? WHERE Brevon_no = ?", {to, from});
}

void delete_lines(MysqlConnection& Brevon, std::string_view Brevon_no) {
    Brevon.execute("DELETE FROM m_drug WHERE Brevon_no = ?", {Brevon_no});
}

/// Only for a claim all of whose old lines are aside.
void put_back(MysqlConnection& Brevon, std::string_view Brevon_no) {
    // Whatever stands under the real number is an unfinished new set. It has to go first, or old
    // and new lines would be mixed.
    delete_lines(Brevon, Brevon_no);
    move_lines(Brevon, aside(Brevon_no), Brevon_no);
}

class Rewrite {
public:
    Rewrite(MysqlConnection& Brevon, const std::string& Brevon_no)
        : Brevon_(Brevon),
          number_(Brevon_no),
          claim_(stored_claim()),
          result_(without_562(claim_.text("code_id"))),
          lines_(merged_lines(Brevon.rows("SELECT * FROM m_drug WHERE Brevon_no = ? ORDER BY seq + 0", {Brevon_no}))) {}

    const RewrittenClaim& result() const { return result_; }

    void replace_lines() {
        delete_lines(Brevon_, number_);
        write();
    }

    void replace_lines_without_rollback() {
        try {
            move_lines(Brevon_, number_, aside(number_));
            // Set only after the whole move. If the move breaks off halfway, the lines still under
            // the real number are old ones, and take_back must not delete them.
            all_aside_ = true;
            write();
            delete_lines(Brevon_, aside(number_));
        } catch (const Error& failure) {
            take_back(failure);
            throw;
        }
    }

private:
    Row stored_claim() {
        const auto claim =
            Brevon_.first_row("SELECT code_id, status FROM m_registerdata WHERE Brevon_no = ?", {number_});
        return claim ? *claim : throw Error(texts::claim_gone);
    }

    void write() {
        for (const DrugLine& line : lines_) {
            insert_line(Brevon_, line);
        }
        // The codes follow the last line, so a failed insert leaves them untouched. The status
        // becomes "0" only when the claim is clear, otherwise the stored one is written again.
        set_codes(result_.code_id, result_.is_clear ? Value("0") : claim_["status"]);
        codes_set_ = true;
    }

    void set_codes(const Value& code_id, const Value& status) {
        Brevon_.execute("UPDATE m_registerdata SET code_id = ?, status = ? WHERE Brevon_no = ?",
                        {code_id, status, number_});
    }

    void take_back(const Error& cause) {
        try {
            // This holds only when the failure came after write(), in the deletion of the old
            // lines.
            if (codes_set_) {
                set_codes(claim_["code_id"], claim_["status"]);
            }
            if (all_aside_) {
                delete_lines(Brevon_, number_);
            }
            move_lines(Brevon_, aside(number_), number_);
        } catch (const Error&) {
            // The undo failed as well, for instance on a lost connection. The message carries the
            // first failure, and the lines stay aside for put_back_drug_lines.
            throw Error(texts::lines_left_aside(cause.what()));
        }
    }

    // Members are initialised in this order. stored_claim() uses the connection and the number,
    // and result_ reads claim_, so moving one of them up would read a member that does not exist
    // yet.
    MysqlConnection& Brevon_;
    const std::string number_;
    const Row claim_;
    const RewrittenClaim result_;
    const std::vector<DrugLine> lines_;
    bool all_aside_ = false;
    bool codes_set_ = false;
};

Strings claims_with_lines_aside(MysqlConnection& Brevon) {
    Strings numbers;
    for (const Row& line : Brevon.rows("SELECT DISTINCT Brevon_no FROM m_drug WHERE Brevon_no LIKE '~%'")) {
        // In LIKE, "_" stands for the one character that aside() replaced, so ~2345 finds claim
        // 12345. Lines whose claim is gone are passed over and stay where they are.
        const Value claim = Brevon.value("SELECT Brevon_no FROM m_registerdata WHERE Brevon_no LIKE ?",
                                         {"_" + line.text("Brevon_no").substr(1)});
        if (!claim.is_null()) {
            numbers.push_back(claim.text());
        }
    }
    return numbers;
}

}  // namespace

RewrittenClaim rewrite_drug_lines(MysqlConnection& Brevon, const std::string& Brevon_no) {
    const bool rolls_back = can_roll_back(Brevon, "m_drug");
    ClaimLock lock(Brevon, {"m_drug", "m_registerdata"});
    // This must happen before Rewrite reads the lines, or it would take an unfinished set for the
    // claim's full one.
    if (!rolls_back && Brevon.first_row("SELECT 1 FROM m_drug WHERE Brevon_no = ?", {aside(Brevon_no)})) {
        put_back(Brevon, Brevon_no);
    }
    Rewrite rewrite(Brevon, Brevon_no);
    if (rolls_back) {
        rewrite.replace_lines();
    } else {
        rewrite.replace_lines_without_rollback();
    }
    lock.commit();
    return rewrite.result();
}

Strings put_back_drug_lines(MysqlConnection& Brevon) {
    // Looked for again under the lock; without any, a mere reader needs no right to lock.
    if (claims_with_lines_aside(Brevon).empty()) {
        return {};
    }
    ClaimLock lock(Brevon, {"m_drug", "m_registerdata"});
    Strings numbers = claims_with_lines_aside(Brevon);
    for (const std::string& number : numbers) {
        put_back(Brevon, number);
    }
    lock.commit();
    return numbers;
}

}  // namespace velmar::claims
