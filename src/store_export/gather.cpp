/*
 * Copies the rows an export may send from a unit's store into p_ tables of the workspace. gather21
 * and gather43 check the table list and the store, drop the last gather, run a Gatherer and record
 * the unit and period. The Gatherer builds a condition for each table and hands it to take, which
 * copies the rows and writes their count to cur2send2. In the 43-file set the tables depend on one
 * another: persons can be chosen by rows already gathered, cards by the gathered persons,
 * outpatient child rows by the gathered visits.
 */
#include "store_export/gather.h"

#include <algorithm>

#include "store_export/texts.h"

namespace velmar::store_export {
namespace {

constexpr std::string_view is_resident = "typearea IN ('1', '3')";

class Gatherer {
public:
    Gatherer(Context& context, Generation generation, const GatherOptions& options, Progress& progress)
        : workspace_(context.workspace),
          store_(workspace_, store_file(context, generation, context.cf_pcucode), Access::read),
          generation_(generation),
          options_(options),
          progress_(progress),
          tables_(listed_tables(workspace_)) {
        // Tables that the store lacks go here, so that find gives null for them and progress does
        // not count them. The list does not change after this, which keeps the pointers from find
        // valid.
        std::erase_if(tables_, [this](const ListedTable& table) { return !workspace_.has_table(stored(table)); });
    }

    void gather21() {
        for (const ListedTable& table : tables_) {
            Strings conditions{in_period(table.date_n)};
            if (options_.only_valid_cid && workspace_.has_field(stored(table), "cid")) {
                conditions.emplace_back("CheckPID(cid)");
            }
            if (options_.residents && table.is("person")) {
                conditions.emplace_back(is_resident);
            }
            take(table, join(conditions, " AND "), options_.period.parameters());
        }
    }

    // The order matters. take_persons reads the gathered tables of the other files, take_cards
    // reads p_person, and the trimming needs p_service and the child tables complete. Without a
    // person table in the store no cards are gathered either.
    void gather43() {
        for (const ListedTable& table : tables_) {
            if (!table.is("person") && !table.is("card")) {
                take(table, in_period(table.date_n), options_.period.parameters());
            }
        }
        if (const ListedTable* person = find("person")) {
            take_persons(*person);
            if (const ListedTable* card = find("card")) {
                take_cards(*card);
            }
        }
        if (find("service") != nullptr) {
            trim_to_gathered_visits();
        }
    }

private:
    TableName stored(const ListedTable& table) const { return stored_table(store_, table.tabname); }

    const ListedTable* find(std::string_view file) const {
        const auto found = std::ranges::find_if(tables_, [file](const ListedTable& table) { return table.is(file); });
        return found == tables_.end() ? nullptr : &*found;
    }

    // The condition goes with the period's parameters, so a caller passes
    // options_.period.parameters() to take along with it.
    std::string in_period(std::string_view date_n) const {
        return options_.period.condition(date_n) + (options_.only_unexported ? " AND result = 1" : "");
    }

    void take(const ListedTable& table, const std::string& condition, const Values& parameters) {
        progress_.step(table.tabname);
        progress_.advance(tables_taken_++, std::ssize(tables_));

        // In a gathered 43-file table pro_result takes a new meaning: 0 is "to be sent".
        Strings columns;
        for (const Field& field : workspace_.fields(stored(table))) {
            const bool is_reused = generation_ == Generation::f43 && field.name == "pro_result";
            columns.push_back(is_reused ? "0 AS pro_result" : quote_name(field.name));
        }
        // The constant 0 brings no column type of its own, so pro_result is declared here.
        workspace_.select_into(table.gathered(), Selection{stored(table), condition}.query(join(columns, ", ")),
                               parameters, parse_fields("pro_result N(1)"));
        workspace_.execute("UPDATE cur2send2 SET rec_all = ? WHERE rowid = ?",
                           {workspace_.count(table.gathered()), table.rowid});
    }

    /// Persons come from the whole store, whatever the period.
    void take_persons(const ListedTable& person) {
        // With no reason listed the test becomes 1, and every person with a hospcode is taken.
        Strings reasons;
        if (options_.residents) {
            reasons.emplace_back(is_resident);
        }
        if (options_.persons_with_services) {
            list_persons_with_rows();
            reasons.emplace_back("EXISTS (SELECT 1 FROM pidall a WHERE a.hospcode = s.hospcode AND a.pid = s.pid)");
        }
        // Keeps one row for each hospcode and pid, the lowest rowid among those that meet a
        // reason. With residents alone, a person stored at rowid 7 with typearea 2 and at rowid 12
        // with typearea 1 is taken from rowid 12. The condition has no period, hence no
        // parameters.
        take(person,
             fmt::format("rowid IN (SELECT min(rowid) FROM {} s WHERE hospcode <> '' AND ({}) GROUP BY hospcode, pid)",
                         stored(person), reasons.empty() ? "1" : join(reasons, " OR ")),
             {});
    }

    // Lists each person once, however many rows name them: the unique index makes INSERT OR IGNORE
    // drop repeats. The p_ tables must be filled before this runs, and tables whose ln_per does
    // not name pid are passed over.
    void list_persons_with_rows() {
        workspace_.create_table("pidall", parse_fields("hospcode C(5), pid C(16)"));
        workspace_.execute("CREATE UNIQUE INDEX pidall_person ON pidall (hospcode, pid)");
        for (const ListedTable& table : tables_) {
            if (contains(table.ln_per, "pid") && !table.is("person") && !table.is("card")) {
                workspace_.execute(
                    fmt::format("INSERT OR IGNORE INTO pidall SELECT hospcode, pid FROM {}", table.gathered()));
            }
        }
    }

    /// Cards go by the day on which they were stored, whatever the date basis.
    void take_cards(const ListedTable& card) {
        take(card, in_period("") + " AND (hospcode, pid) IN (SELECT hospcode, pid FROM p_person)",
             options_.period.parameters());
    }

    // Deletes child rows that have no gathered visit with the same hospcode, pid, seq and
    // date_serv; a drug row that agrees on seq but not on date_serv goes too. rec_all was counted
    // in take and keeps the number from before the deletion.
    void trim_to_gathered_visits() {
        const Strings visit{"hospcode", "pid", "seq", "date_serv"};
        workspace_.create_index("p_service", visit);
        for (const std::string_view file : outpatient_child_files) {
            if (const ListedTable* child = find(file)) {
                workspace_.execute(
                    fmt::format("DELETE FROM {} AS c WHERE NOT EXISTS (SELECT 1 FROM p_service v WHERE {})",
                                child->gathered(), equal_in(visit, "v", "c")));
            }
        }
    }

    Workspace& workspace_;
    const StoredTables store_;
    Generation generation_;
    const GatherOptions& options_;
    Progress& progress_;
    /// The listed tables that the store holds.
    std::vector<ListedTable> tables_;
    std::int64_t tables_taken_ = 0;
};

bool has_store(const Context& context, Generation generation) {
    return is_alphanumeric(context.cf_pcucode) && file_exists(store_file(context, generation, context.cf_pcucode));
}

}  // namespace

void gather21(Context& context, const GatherOptions& options, Progress& progress) {
    require_send_list(context.workspace, Generation::f21);
    if (!has_store(context, Generation::f21)) {
        context.dialogs.tell(texts::no_store);
        return;
    }
    // Comes after the checks, so that a unit without a store leaves the last gather as it was. The
    // new one is remembered only at the end: if a copy fails in between, last_gathering finds no
    // record and throws.
    forget_gathering(context.workspace);
    Gatherer(context, Generation::f21, options, progress).gather21();
    remember_gathering(context.workspace, {context.cf_pcucode, options.period});
}

bool gather43(Context& context, const GatherOptions& options, Sender sender, Progress& progress) {
    Workspace& workspace = context.workspace;
    require_send_list(workspace, Generation::f43);
    if (!has_store(context, Generation::f43)) {
        context.dialogs.tell(texts::no_store);
        return false;
    }
    forget_gathering(workspace);
    Gatherer(context, Generation::f43, options, progress).gather43();
    remember_gathering(workspace, {context.cf_pcucode, options.period});

    // Needs the counts that the gather has just written, since only tables with rec_all above 0
    // are ticked.
    tick_all(workspace, true);
    // Where the flag lets the export pass a table over, it must not outlive the rows that it was set for.
    workspace.execute(sender == Sender::without_errors ? "UPDATE cur2send2 SET nots = 0, Tulk = 0"
                                                       : "UPDATE cur2send2 SET nots = 0");
    const bool found = workspace.value("SELECT EXISTS (SELECT 1 FROM cur2send2 WHERE rec_all > 0)").integer() == 1;
    context.dialogs.tell(found ? texts::gathered : texts::nothing_gathered);
    return true;
}

}  // namespace velmar::store_export
