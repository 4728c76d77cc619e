/*
 * Collects the ticked tables of the data centre into local working tables, runs the organisation's
 * rules over the tables held, and leaves counts and a pass share in the table list.
 * `collect_and_check` drives it: a `Collector` fetches the tables and adds the visits and persons
 * that go with them, then `check_held_tables` borrows counterpart rows, checks, gives them back
 * and scores. `Collector` and `RuleRun` last for one run, while the working tables and the table
 * list in the workspace carry results to the next. An exception during collecting or checking
 * wipes those results and goes on to the caller.
 */
#include "datacentre/rule_check.h"

#include <algorithm>

#include "checking/summary.h"
#include "checking/t43flow.h"
#include "core/working_tables.h"
#include "datacentre/row_sink.h"
#include "datacentre/texts.h"

namespace velmar::datacentre {
namespace {

// Caps what the sink writes, not the column that `sink_of` creates: a field of width 300 takes at
// most 250 characters, one of width 10 still 10.
constexpr int widest_value = 250;
/// A row that fails any rule is written back as failing, CIDCHK alone included.
constexpr bool pardons_cidchk = false;

// Takes the parameters of `Scope::parameters` for one unit: code, first day, day after the last.
// The period is compared with `d_update` whatever the basis. DISTINCT keeps a visit with three
// diagnoses from coming back three times.
constexpr std::string_view visits_of_updated_diagnoses = R"(
    SELECT service.*
    FROM (SELECT DISTINCT hospcode, pid, seq, date_serv FROM diagnosis_opd
          WHERE hospcode = ? AND d_update >= ? AND d_update < ?) AS diagnosed
    JOIN service USING (hospcode, pid, seq, date_serv))";

/// Fills the working tables. Every table has its own turn before any persons or visits are added for others, so that
/// no turn drops them again.
class Collector {
public:
    Collector(Context& context, MysqlConnection& centre, const Scope& scope, Progress& progress)
        : context_(context), workspace_(context.workspace), centre_(centre), scope_(scope), progress_(progress) {}

    void collect(const ListedTables& ticked) {
        for (const ListedTable& table : ticked) {
            naming_table(table.tabname, [&] { fetch_table(table); });
        }
        // New diagnoses may belong to visits that the period's own rows lack. A ticked SERVICE was
        // dropped and fetched anew, and so lost the visits that an earlier run had added. Either
        // one calls for the join again.
        const auto renews_visits = [](const ListedTable& table) {
            return table.tabname == "DIAGNOSIS_OPD" || table.tabname == "SERVICE";
        };
        if (workspace_.has_table("diagnosis_opd") && !missing_.lack("diagnosis_opd") &&
            std::ranges::any_of(ticked, renews_visits)) {
            // The name is enough here: neither the sink nor the query uses `date_n` or `key`,
            // which stay empty.
            naming_table("service", [&] { add_visits({"SERVICE"}); });
        }
        // Comes after the visits, so that the persons of added visits are fetched too.
        naming_table("person", [&] { add_persons({"PERSON"}); });
    }

    /// A visit and its rows are updated at different times, so the period may hold one without the other. Rules that
    /// compare them must find both: the counterparts join the working tables until `return_counterparts`.
    void borrow_counterparts(const ListedTables& checked) {
        std::vector<TableName> visits;
        std::vector<TableName> parts_of_visits;
        for (const ListedTable& table : checked) {
            if (std::ranges::find(table.key, "seq") != table.key.end()) {
                (table.tabname == "SERVICE" ? visits : parts_of_visits).emplace_back(table.name());
            }
        }
        // A visit needs a held diagnosis with `diagtype` '1' to count as supplied; other diagnoses
        // do not stop the fetch. For the visits themselves the condition `1` is true for any row,
        // so any held one is enough.
        borrow("diagnosis_opd", visits, "diagtype = '1'");
        borrow("service", parts_of_visits, "1");
    }

    // Lent rows were appended behind the table's own. With 120 own rows at the start of the loan,
    // rowids 121 and up are deleted. A table that a loan created is dropped, so `has_table` is
    // false for it again.
    void return_counterparts() {
        for (const Loan& loan : loans_) {
            if (loan.last_own_row) {
                workspace_.execute(fmt::format("DELETE FROM {} WHERE rowid > ?", loan.table), {*loan.last_own_row});
            } else {
                workspace_.drop_table(loan.table);
            }
        }
    }

    /// The tables that the data centre lacks; their working tables have no rows.
    const MissingTables& missing() const { return missing_; }

private:
    struct Loan {
        TableName table;
        /// None when the table was not collected at all.
        std::optional<std::int64_t> last_own_row;
    };

    /// Fetches the table's rows of the visits that are referred to, unless one that `suffices` is there.
    void borrow(const std::string& table, const std::vector<TableName>& referring, const std::string& suffices) {
        if (referring.empty()) {
            return;
        }
        progress_.step(texts::collecting(table));
        // Must come before `sink_of`, which creates a table where there is none; afterwards such a
        // table would pass for a collected one with 0 rows. The count serves as the last own
        // rowid, which holds as long as rowids run from 1 without gaps at this point.
        loans_.push_back({table, workspace_.has_table(table) ? std::optional(workspace_.count(table)) : std::nullopt});
        naming_table(table, [&] {
            RowSink sink = sink_of({upper(table)});
            missing_.read(table, [&] {
                fetch_wanted_rows(centre_, workspace_, {table, {"pid", "seq"}, referring, {table, suffices}},
                                  [&](MysqlStatement& rows) { sink.append(rows); });
            });
        });
    }

    void fetch_table(const ListedTable& table) {
        workspace_.drop_table(table.name());
        RowSink sink = sink_of(table);
        missing_.read(table.tabname, [&] {
            // The query is built for one unit because `for_each_unit` runs it once for each.
            for_each_unit(table, scope_.query(table, 1), [&](MysqlStatement& rows) { sink.append(rows); });
        });
    }

    void add_visits(const ListedTable& service) {
        RowSink sink = sink_of(service);
        missing_.read(service.tabname, [&] {
            for_each_unit(service, visits_of_updated_diagnoses, [&](MysqlStatement& rows) {
                // The same visit may already have come in through its own update, so a plain
                // append would double it.
                sink.append_missing(rows, {"hospcode", "pid", "seq"});
            });
        });
    }

    void add_persons(const ListedTable& person) {
        progress_.step(texts::collecting(person.name()));
        // Looks at the tables of earlier runs as well as the new ones. PERSON does not count as
        // referring to itself.
        std::vector<TableName> referring;
        for (const ListedTable& table : held_tables(workspace_)) {
            if (table.refers_to_persons()) {
                referring.emplace_back(table.name());
            }
        }
        // Builds the person table if need be, before the fetch has to find out whom it lacks.
        RowSink sink = sink_of(person);
        missing_.read(person.tabname,
                      [&] { fetch_missing_persons(centre_, workspace_, referring, person.name(), sink); });
    }

    // Prepares the query once and runs it anew for each unit, so it must take one unit code and
    // the two bounds. With 4 units the progress stands at 1 of 4 while the first is fetched.
    void for_each_unit(const ListedTable& table, std::string_view query,
                       const std::function<void(MysqlStatement&)>& take) {
        MysqlStatement rows = centre_.prepare(query);
        for (std::int64_t done = 0; const HealthUnit& unit : scope_.units) {
            progress_.step(texts::collecting(table.name() + " : " + unit.name));
            progress_.advance(++done, std::ssize(scope_.units));
            rows.run(scope_.parameters({&unit, 1}));
            take(rows);
        }
    }

    /// Builds the working table when there is none.
    RowSink sink_of(const ListedTable& table) {
        Fields fields = standard_fields(context_, table);
        if (!workspace_.has_table(table.name())) {
            // The working table gets the control columns behind the standard fields. The sink is
            // given the standard fields alone, since it fills them by position and a further
            // column of the server's row would otherwise land in a control column.
            Fields columns = fields;
            std::ranges::copy(control_columns(), std::back_inserter(columns));
            workspace_.create_table(table.name(), columns);
        }
        for (Field& field : fields) {
            field.width = std::min(field.width, widest_value);
        }
        return {workspace_, table.name(), fields, progress_, ttot({context_.clock.today()})};
    }

    Context& context_;
    Workspace& workspace_;
    MysqlConnection& centre_;
    const Scope& scope_;
    Progress& progress_;
    // Filled by `borrow` and not emptied on return, so a `Collector` is good for one round of
    // borrowing and returning.
    std::vector<Loan> loans_;
    MissingTables missing_;
};

/// Rows that are kept from an earlier run still carry the time of that run, or of its saving.
void stamp_kept_rows(Context& context) {
    // Ticked tables need no stamp here: they are dropped and fetched anew, and their sink writes
    // `d_process`.
    for (const ListedTable& table : listed_tables(context.workspace, "send = 0")) {
        if (context.workspace.has_table(table.name())) {
            set_marks(context.workspace, table.name(), fmt::format("d_process = '{}'", ttot({context.clock.today()})));
        }
    }
}

// A row fails when its `errcode` is not empty. With 200 rows, 30 of them failing, the list shows
// 200 and 30, and the share is that of 170 in 200.
void score(Database& workspace, const ListedTable& table) {
    const std::int64_t all = workspace.count(table.name());
    const std::int64_t failing = workspace.count(table.name(), "errcode <> ''");
    set_counts(workspace, table, all, failing);
    workspace.execute("UPDATE cur18b SET pcent = ? WHERE tabname = ?", {pass_share(all - failing, all), table.tabname});
}

void audit_op(Workspace& workspace, RuleRun& run, const ListedTable& table) {
    const Flow43 flow{.rules = organisation_rules(),
                      .drg = DrgRule::by_dxdrg,
                      .finds_duplicates = false,
                      .pardons_cidchk = pardons_cidchk};
    // Borrowed rows count here, so a collected but empty table is checked when it holds lent rows.
    if (workspace.count(table.name()) > 0) {
        check_table43(workspace, run, table.name(), flow);
    }
}

void check_held_tables(Workspace& workspace, RuleRun& run, Collector& collector, Progress& progress) {
    // Read before the borrowing: a table that exists only through a loan serves the rules as a
    // counterpart, but is neither checked nor scored itself.
    const ListedTables tables = held_tables(workspace);
    collector.borrow_counterparts(tables);
    // Follows the loans, which may have created a table that the rules look into.
    index_for_lookups(workspace, organisation_rules(), table_list);
    for (std::int64_t done = 0; const ListedTable& table : tables) {
        progress.step(texts::checking(table.tabname));
        progress.advance(done++, std::ssize(tables));
        audit_op(workspace, run, table);
    }
    // Scoring waits for this, because it counts whole tables and would include the lent rows.
    collector.return_counterparts();
    for (const ListedTable& table : tables) {
        score(workspace, table);
    }
}

/// The failing rules that the screen lists.
void forget_rules(Workspace& workspace) {
    if (const std::optional<Selection> rules = listed_rules(workspace)) {
        workspace.drop_table(rules->table);
    }
}

// Drops the working tables of all listed tables, those kept from earlier runs too, and zeroes the
// counts. The ticks stay.
void forget_results(Workspace& workspace) {
    forget_rules(workspace);
    for (const ListedTable& table : listed_tables(workspace)) {
        workspace.drop_table(table.name());
    }
    clear_counts(workspace);
}

}  // namespace

void collect_and_check(Context& context, const ConnectionHandle& centre, const Criteria& criteria, Progress& progress) {
    open_rule_lookups(context);
    Workspace& workspace = context.workspace;
    // A connection lost as it was made again leaves none, and the results of the one before fail with it.
    if (!require_connection(context, centre)) {
        forget_results(workspace);
        return;
    }
    const DateTime start = context.clock.now();
    // Throws on a bad period or when no unit is chosen. Nothing has been dropped yet, so earlier
    // results outlive a wrong entry.
    const Scope scope = scope_of(workspace, criteria);
    forget_rules(workspace);
    RuleRun run(workspace, progress);
    Collector collector(context, centre.connection(), scope, progress);
    try {
        stamp_kept_rows(context);
        collector.collect(listed_tables(workspace, "send = 1"));
        check_held_tables(workspace, run, collector, progress);
    } catch (...) {
        // A run broken off midway leaves old, new and borrowed rows side by side, with counts that
        // fit none of them.
        forget_results(workspace);
        throw;
    }
    context.dialogs.tell(texts::collected(context.clock.now().seconds_since(start), collector.missing().names()));
    run.tell_unevaluated(context.dialogs);
}

ListedTables held_tables(Database& workspace) {
    ListedTables tables = listed_tables(workspace);
    std::erase_if(tables, [&](const ListedTable& table) { return !workspace.has_table(table.name()); });
    return tables;
}

// The forms build on one another: the export takes the grid's visit key and adds dates and
// `errCodeN`, and the print adds `date_service` to that. `pardons_cidchk` is the constant that the
// check uses, so lists and check agree on what fails.
ErrorStyle error_style() {
    // The rows come from many units, each of which numbers its own visits.
    const RowListForm listed{.visit_key = {"hospcode", "seq"}};
    const RowListForm exported{.visit_key = listed.visit_key, .dated = Dated::by_any_service_date, .errCodeN = true};
    RowListForm printed = exported;
    printed.date_service = true;
    return {.rules = organisation_rules(),
            .table_list = "t43file",
            .grid = listed,
            .noted_export = exported,
            .print = printed,
            .pardons_cidchk = pardons_cidchk};
}

}  // namespace velmar::datacentre
