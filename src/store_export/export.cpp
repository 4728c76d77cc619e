/*
 * Exports gathered tables as dated archives in a folder that the user picks, for the 43-file and
 * the 21-file generation. Both exports run the same way: take the order, plan which rows go into
 * which archive, stop if the plan holds no rows, then write the archives and mark the tables as
 * exported. Planning differs by generation, while ordering and delivery are shared. Marking comes
 * last, and a failure on the way removes the finished archives again.
 */
#include "store_export/export.h"

#include <algorithm>

#include "store_export/package.h"
#include "store_export/texts.h"

namespace velmar::store_export {
namespace {

/// The receiver takes no earlier date of diagnosis.
constexpr std::string_view earliest_datedx = "20120701";
// Within one export the stamp is all that tells the paths of the archives apart, so each has to
// differ.
constexpr int seconds_between_archives = 3;

/// What the user has chosen to export, and where to.
struct Order {
    // Its unit selects the store to mark and its period the rows, whatever unit the archive names
    // carry.
    Gathering gathering;
    // Holds at least one table, as `take_order` gives no order otherwise; `unit_of_names21` relies
    // on that.
    std::vector<ListedTable> tables;
    Path folder;
};

// Returns none whenever the export should not go on: nothing ticked, nothing gathered, not
// confirmed, or no folder chosen. The first two are told here, so callers just leave.
std::optional<Order> take_order(Context& context, Generation generation, const Message& confirmation) {
    require_send_list(context.workspace, generation);
    std::vector<ListedTable> tables = listed_tables(context.workspace, "send = 1");
    if (tables.empty()) {
        context.dialogs.tell(texts::nothing_ticked);
        return std::nullopt;
    }
    Gathering gathering = last_gathering(context.workspace);
    // A gather that found nothing is told before the clerk confirms and picks a folder.
    const bool gathered = std::ranges::any_of(tables, [&](const ListedTable& table) {
        // A ticked table need not have been gathered, so its existence is tested before its rows
        // are counted. One table with rows is enough to continue.
        return context.workspace.has_table(table.gathered()) && context.workspace.count(table.gathered()) > 0;
    });
    if (!gathered) {
        context.dialogs.tell(texts::nothing_left_to_send);
        return std::nullopt;
    }
    if (!context.dialogs.ask(confirmation, Answer::yes)) {
        return std::nullopt;
    }
    std::optional<Path> folder = context.dialogs.choose_folder();
    return folder ? std::optional(Order{std::move(gathering), std::move(tables), std::move(*folder)}) : std::nullopt;
}

TextMember member_for(Context& context, Generation generation, const ListedTable& table, const Selection& rows) {
    // The structure is looked up by table name, under another prefix and folder for each
    // generation: "person" uses `st23_person` for the 43 files and `st_person` for the 21.
    const Fields structure = generation == Generation::f43
                                 ? package_structure(context, "st23_" + table.tabname, folders::struc43_23)
                                 : package_structure(context, "st_" + table.tabname, folders::struc18_2556);
    return member_of(context.workspace, table.tabname, structure, rows);
}

/// The archives of one export, and the tables that are then marked.
struct Delivery {
    struct Archive {
        DateTime stamp;
        std::vector<TextMember> members;
    };
    std::string unit;
    std::vector<Archive> archives;
    // Can be fewer than the tables written, since a person table split into chunks is left out.
    std::vector<ListedTable> marked;

    bool has_rows(Database& workspace) const {
        // The free function is qualified because this method's own name hides it.
        return std::ranges::any_of(
            archives, [&](const Archive& archive) { return velmar::has_rows(workspace, archive.members); });
    }
};

void mark_period(Context& context, Generation generation, const Gathering& gathering,
                 const std::vector<ListedTable>& tables) {
    // Declared before the transaction, so it is destroyed after it: the store is still there when
    // an uncommitted transaction ends.
    const StoredTables store(context.workspace, store_file(context, generation, gathering.unit), Access::write);
    Transaction transaction(context.workspace);
    for (const ListedTable& table : tables) {
        if (context.workspace.has_table(table.gathered())) {
            // All tables are marked in one transaction. If one of them fails, the commit is not
            // reached and none counts as exported.
            mark_exported(context.workspace, stored_table(store, table.tabname), gathering.period, table.date_n);
        }
    }
    transaction.commit();
}

// Leaves either all archives with their tables marked, or an error with the finished archives
// removed.
std::vector<Path> deliver(Context& context, Generation generation, const Order& order, const Delivery& delivery,
                          Progress& progress) {
    std::vector<Path> written;
    try {
        for (const auto& [stamp, members] : delivery.archives) {
            const Path path =
                package_path(order.folder, generation == Generation::f43 ? "F43" : "F21", delivery.unit, stamp);
            Package package(context.workspace, path, progress);
            for (const TextMember& member : members) {
                package.add(member);
            }
            package.commit();
            // Noted after the commit, so `written` lists finished archives alone.
            written.push_back(path);
        }
        // Inside the try block on purpose: if marking fails, the archives go too, and no file
        // remains whose rows the store still takes for unsent.
        mark_period(context, generation, order.gathering, delivery.marked);
    } catch (const Error& error) {
        std::ranges::for_each(written, remove_file);
        throw Error(texts::export_failed(error.what()));
    }
    return written;
}

std::string unit_of_names21(Workspace& workspace, const Order& order) {
    const TableName first = order.tables.front().gathered();
    // The first table of the order supplies the unit. Without that table, or if the code is not
    // alphanumeric once its spaces are gone, the gathered unit is used.
    const std::string smallest =
        workspace.has_table(first) ? workspace.value(fmt::format("SELECT min(pcucode) FROM {}", first)).text() : "";
    std::string unit = replace_all(smallest, " ", "");
    return is_alphanumeric(unit) ? unit : order.gathering.unit;
}

// Does its whole work in the constructor; the caller then takes `delivery`. The first archive
// collects the ordinary tables, and chunks of persons follow in archives of their own.
class Plan21 {
public:
    Plan21(Context& context, const Export21Options& options, const Order& order)
        : context_(context), options_(options) {
        delivery.unit = options.for_province ? order.gathering.unit : unit_of_names21(context.workspace, order);
        delivery.archives.push_back({context.clock.now()});
        std::ranges::for_each(order.tables, [this](const ListedTable& table) { add(table); });
        // Comes after all tables, because `add` needs the first archive to exist. It stays empty
        // when persons in chunks are all there is to send.
        std::erase_if(delivery.archives, [](const Delivery::Archive& archive) { return archive.members.empty(); });
    }

    Delivery delivery;

private:
    void add(const ListedTable& table) {
        Workspace& workspace = context_.workspace;
        const std::int64_t rows = workspace.has_table(table.gathered()) ? workspace.count(table.gathered()) : 0;
        // Without a limit the count is compared with itself, which is never greater, so persons go
        // into the first archive like any other table.
        if (table.is("person") && rows > options_.persons_per_archive.value_or(rows)) {
            add_in_chunks(table, rows, options_.persons_per_archive.value_or(rows));
            return;
        }
        if (table.is("chronic") && rows > 0) {
            // Changes the gathered rows before they become a member. The dates compare as year,
            // month, day: 20110315 becomes 20120701, and 20130101 stays.
            workspace.execute("UPDATE p_chronic SET datedx = ?1 WHERE datedx < ?1", {earliest_datedx});
        }
        delivery.archives.front().members.push_back(member(table, {table.gathered()}));
        delivery.marked.push_back(table);
    }

    /// Persons that are written this way are not marked as exported.
    void add_in_chunks(const ListedTable& table, std::int64_t rows, std::int64_t chunk) {
        // Assumes that the rowids run from 1 without gaps. For 2500 persons in chunks of 1000 the
        // ranges start at 1, 1001 and 2001; the last reaches past the end, which does no harm.
        for (std::int64_t first = 1; first <= rows; first += chunk) {
            const Selection part{table.gathered(), "rowid BETWEEN ? AND ?", {first, first + chunk - 1}};
            delivery.archives.push_back(
                {delivery.archives.back().stamp.plus_seconds(seconds_between_archives), {member(table, part)}});
        }
    }

    TextMember member(const ListedTable& table, const Selection& rows) {
        TextMember member = member_for(context_, Generation::f21, table, rows);
        member.thai_code_page = options_.for_province;
        return member;
    }

    Context& context_;
    const Export21Options& options_;
};

Delivery plan43(Context& context, Sender sender, const Order& order) {
    Delivery delivery{.unit = order.gathering.unit, .archives = {{context.clock.now()}}};
    const bool without_errors = sender == Sender::without_errors;
    for (const ListedTable& table : order.tables) {
        // The sender `without_errors` also requires an empty `errcode`; for others a `pro_result`
        // of 0 is enough.
        const Selection rows{table.gathered(), without_errors ? "pro_result = 0 AND errcode = ''" : "pro_result = 0"};
        if (without_errors && table.checked_on_line && context.workspace.count(rows.table, rows.condition) == 0) {
            // A table checked on line with no row left is neither written nor marked. Other tables
            // are added even when empty.
            continue;
        }
        delivery.archives.front().members.push_back(member_for(context, Generation::f43, table, rows));
        delivery.marked.push_back(table);
    }
    return delivery;
}

}  // namespace

std::vector<Path> export43(Context& context, Sender sender, Progress& progress) {
    const std::optional<Order> order = take_order(context, Generation::f43, texts::confirm_export43);
    if (!order) {
        return {};
    }
    const Delivery delivery = plan43(context, sender, *order);
    // `take_order` counted all gathered rows, but the condition of the plan may have ruled out
    // every one of them.
    if (!delivery.has_rows(context.workspace)) {
        context.dialogs.tell(texts::nothing_left_to_send);
        return {};
    }
    std::vector<Path> archives = deliver(context, Generation::f43, *order, delivery, progress);
    // `plan43` makes exactly one archive, so the first path is the whole result.
    context.dialogs.tell(texts::exported43(archives.front()));
    return archives;
}

std::vector<Path> export21(Context& context, const Export21Options& options, Progress& progress) {
    // A chunk of 0 would keep the loop in `add_in_chunks` from advancing. No limit at all passes
    // as 1.
    if (options.persons_per_archive.value_or(1) < 1) {
        throw Error(texts::chunk_too_small);
    }
    const std::optional<Order> order = take_order(context, Generation::f21, texts::confirm_export21);
    if (!order) {
        return {};
    }
    const Delivery delivery = Plan21(context, options, *order).delivery;
    if (!delivery.has_rows(context.workspace)) {
        context.dialogs.tell(texts::nothing_left_to_send);
        return {};
    }
    std::vector<Path> archives = deliver(context, Generation::f21, *order, delivery, progress);
    // Names the folder rather than a file, as there may be several archives.
    context.dialogs.tell(texts::exported21(order->folder));
    return archives;
}

}  // namespace velmar::store_export
