/*
 * Converts the open 12-file tables into rows of the 21-file tables by SQL. `write_converted_rows`
 * registers the functions that the queries call, then builds three scratch tables: `patients`, the
 * `visits` drawn from it, and `unit_costs`. The remaining queries read these, and `append_by_name`
 * fits their columns to the target tables. Everything from the indexes to the dropping of the
 * scratch tables lies in one transaction.
 */
#include "check21/converted_rows.h"

#include "check21/texts.h"
#include "check21/two_decimals.h"
#include "core/working_tables.h"

namespace velmar::check21 {
namespace {

struct Name {
    std::string prename;
    std::string name;
    std::string lname;
};

/// "first last,title". Without a comma there is no title, and without a blank no last name.
Name split_name(std::string_view namepat) {
    // The last comma parts the title from the names, and the first blank parts the first name from
    // the rest: "A B C,D" gives name "A", last name "B C" and title "D".
    const std::size_t comma = namepat.rfind(',');
    const std::string_view names = trim_view(namepat.substr(0, comma));
    // Capped at the size because `substr` throws for a start beyond the end; a start equal to the
    // size gives an empty last name.
    const std::size_t blank = std::min(names.find(' '), names.size());
    return {comma == std::string_view::npos ? "" : trim(namepat.substr(comma + 1)), trim(names.substr(0, blank)),
            trim(names.substr(blank))};
}

// Brings a clinic code to the form of the 21 files. From five characters on, the first three and
// the last one are kept around a zero, so "01112" becomes "01102"; the short code "12" becomes
// "01201", and a short one beginning with "00" becomes "00101". Short codes thus come out with a
// leading 0, and only longer ones can meet the ward test in `visits`.
std::string clinic21(std::string_view code) {
    const std::string_view clinic = trim_view(code);
    if (length(clinic) >= 5) {
        return left(clinic, 3) + "0" + right(clinic, 1);
    }
    return clinic.starts_with("00") ? "00101" : fmt::format("0{}01", clinic);
}

void define_functions(Database& workspace) {
    define_amount_functions(workspace);
    workspace.define_function("clinic21", 1, Purity::pure,
                              [](const Arguments& a) { return Value(clinic21(a.text(0))); });
    for (const auto& [function, part] :
         {std::pair{"prename_in", &Name::prename}, {"name_in", &Name::name}, {"lname_in", &Name::lname}}) {
        // The pointer to the member is captured by value, since the function is called long after
        // this loop has ended.
        workspace.define_function(function, 1, Purity::pure,
                                  [part = part](const Arguments& a) { return Value(split_name(a.text(0)).*part); });
    }
}

// The queries look up rows of these tables anew for each patient or visit, by the keys given here.
// Without the indexes each look-up would read a whole table.
void index_sources(Database& workspace) {
    for (const auto& [table, key] : {std::pair{"pat", "hn"},
                                     {"ins", "hn"},
                                     {"L_pttype", "code"},
                                     {"cht", "hn+date"},
                                     {"cha", "hn+date"},
                                     {"orf", "hn+dateopd"},
                                     {"odx", "hn+datedx"},
                                     {"oop", "hn+dateopd"}}) {
        workspace.create_index(table, key_fields(key));
    }
}

/// Each PAT row, and after them each hospital number that only OPD knows, with the values of a person and a card.
/// A patient without a citizen number is known by the hospital number.
constexpr std::string_view patients = R"(
    SELECT (SELECT hcode FROM pat ORDER BY person_id, rowid) AS pcucode,
           p.hn, p.place, p.place IS NOT NULL AS is_listed,
           p.person_id AS cid, iif(p.person_id = '', p.hn, p.person_id) AS pid,
           prename_in(namepat) AS prename, name_in(namepat) AS name, lname_in(namepat) AS lname,
           dob AS birth, sex, marriage AS mstatus, occupa, changwat, amphur,
           '099' AS nation, '099' AS race, '1' AS religion, '9' AS dischar, '1' AS typearea, '0' AS pttype,
           ifnull((SELECT inscl FROM L_pttype WHERE code = i.inscl ORDER BY rowid), '06') AS instype,
           i.cid AS insid, i.datein AS start, i.dateexp AS expir, i.hospmain AS main, i.hospsub AS sub
    FROM (SELECT rowid AS place, hn, person_id, namepat, dob, sex, marriage, occupa, changwat, amphur FROM pat
          UNION ALL
          SELECT DISTINCT NULL, hn, '', '', '', '', '', '', '', '' FROM opd WHERE hn NOT IN (SELECT hn FROM pat)) AS p
    LEFT JOIN ins AS i ON i.rowid = (SELECT min(rowid) FROM ins WHERE hn = p.hn)
    ORDER BY p.place NULLS LAST)";

/// The first visit of each person and day outside the wards, whose clinics begin with 1.
constexpr std::string_view visits = R"(
    SELECT o.hn, p.rowid AS patient, p.pcucode, p.pid, p.cid, o.seq, trim(o.seq) AS bare_seq,
           o.dateopd AS date_serv, clinic21(o.clinic) AS clinic, o.timeopd, o.dateopd || '000000' AS d_update,
           min(o.rowid) AS place
    FROM opd AS o
    JOIN patients AS p ON p.rowid = (SELECT min(rowid) FROM patients WHERE hn = o.hn)
    WHERE clinic21(o.clinic) NOT GLOB '1*'
    GROUP BY o.dateopd, p.cid, p.pid
    ORDER BY place)";

/// The first visit of each person whom PAT lacks.
constexpr std::string_view strangers = R"(
    SELECT min(v.rowid) AS visit, v.d_update, p.*, '00000000' AS hid
    FROM visits AS v JOIN patients AS p ON p.rowid = v.patient
    WHERE NOT p.is_listed
    GROUP BY v.patient
    ORDER BY visit)";

// One row per visit. `intime` is '2' on Saturday and Sunday, and on other days when a time is
// given outside 0830 to 1630, both ends included: a weekday at 0900 or without a time gives '1',
// at 1700 '2'. The price is the total in CHT or, where that is zero or absent, the sum of the CHA
// charges without an admission number. CHT gives its first matching row, ORF its last one for each
// direction. SQLite does not reorder a CROSS JOIN, so visits stay the outer loop.
constexpr std::string_view services = R"(
    SELECT v.*, p.pttype, p.instype, p.insid, p.main, '1' AS locate, '1' AS service_type,
           iif(strftime('%w', printf('%.4s-%.2s-%s', date_serv, substr(date_serv, 5), substr(date_serv, 7))) IN ('0', '6')
               OR timeopd <> '' AND timeopd NOT BETWEEN '0830' AND '1630', '2', '1') AS intime,
           two_decimals(iif(c.total <> 0, c.total,
               (SELECT sum(amount) FROM cha WHERE hn = v.hn AND date = v.date_serv AND an = ''))) AS price,
           two_decimals(c.paid) AS pay, two_decimals(c.total) AS cost,
           iif(sent_in.rowid, '1', '0') AS referin, sent_in.refer AS refinhos,
           iif(sent_out.rowid, '1', '0') AS referout, sent_out.refer AS refouhos
    FROM visits AS v
    CROSS JOIN patients AS p ON p.rowid = v.patient
    LEFT JOIN cht AS c ON c.rowid = (SELECT min(rowid) FROM cht WHERE hn = v.hn AND date = v.date_serv)
    LEFT JOIN orf AS sent_in
        ON sent_in.rowid = (SELECT max(rowid) FROM orf WHERE hn = v.hn AND dateopd = v.date_serv AND refertype = '1')
    LEFT JOIN orf AS sent_out
        ON sent_out.rowid = (SELECT max(rowid) FROM orf WHERE hn = v.hn AND dateopd = v.date_serv AND refertype = '2')
    ORDER BY v.rowid)";

// Takes each diagnosis of the hospital number on the day of the visit. `visits` keeps one visit
// per person and day, so diagnoses from several clinics on that day end up with that one.
constexpr std::string_view diagnoses = R"(
    SELECT v.*, d.dxtype AS diagtype, d.diag AS diagcode
    FROM visits AS v CROSS JOIN odx AS d ON d.hn = v.hn AND d.datedx = v.date_serv
    ORDER BY v.rowid, d.rowid)";

constexpr std::string_view procedures = R"(
    SELECT v.*, o.oper AS proced
    FROM visits AS v CROSS JOIN oop AS o ON o.hn = v.hn AND o.dateopd = v.date_serv
    ORDER BY v.rowid, o.rowid)";

// With `min(rowid)` as the only aggregate, SQLite takes the bare `cost` from that same first row.
// One row per drug and unit also keeps the join in `drugs` from doubling a drug.
constexpr std::string_view unit_costs =
    "SELECT trim(drugcode) AS did, pcucode, cost, min(rowid) AS first FROM drugcost GROUP BY 1, 2";

/// Without a cost of the unit's own, a drug is taken to cost 35 per cent of its price.
constexpr std::string_view drugs = R"(
    SELECT two_decimals(d.drugpric) AS drugpric, v.clinic, d.didname AS dname,
           two_decimals(fixed(iif(c.rowid, amount_in(d.amount) * amount_in(c.cost),
                                  two_decimals(d.drugpric) * 0.35), 2)) AS drugcost,
           d.*, v.*
    FROM dru AS d
    CROSS JOIN visits AS v ON v.bare_seq = trim(d.seq)
    LEFT JOIN unit_costs AS c ON c.did = trim(d.did) AND c.pcucode = v.pcucode
    ORDER BY v.rowid, d.rowid)";

/// Each field takes the query's first column of its name, cut to its width; the others stay empty.
void append_by_name(Database& workspace, const TableName& table, std::string_view query) {
    // Prepared only to learn the names of its columns. `drugs` depends on the first of equal names
    // being taken: its own `drugpric` with two decimals stands before the raw one in `d.*`.
    const Fields given = workspace.prepare(query).fields();
    Strings names;
    Strings values;
    for (const Field& field : file_fields(workspace, table)) {
        if (find_field(given, field.name) != nullptr) {
            names.push_back(field.name);
            // In a field of width 5, "0010155" is stored as "00101"; NULL becomes an empty text,
            // and trailing blanks go.
            values.push_back(fmt::format("ifnull(rtrim(substr({}, 1, {})), '')", quote_name(field.name), field.width));
        }
    }
    workspace.execute(
        fmt::format("INSERT INTO {} ({}) SELECT {} FROM ({})", table, quote_names(names), join(values, ", "), query));
}

}  // namespace

void write_converted_rows(Database& workspace, Progress& progress) {
    progress.step(check21_texts::converting);
    define_functions(workspace);
    // An error before the commit leaves neither half of the converted rows nor a scratch table
    // behind.
    Transaction transaction(workspace);
    index_sources(workspace);
    workspace.select_into("patients", patients, {}, parse_fields("is_listed N(1), place N(10), hn C, pid C, cid C"));
    workspace.create_index("patients", {"hn"});
    workspace.select_into("visits", visits, {}, parse_fields("patient N(10), bare_seq C"));
    workspace.create_index("visits", {"bare_seq"});
    workspace.select_into("unit_costs", unit_costs, {}, parse_fields("did C"));
    workspace.create_index("unit_costs", {"did", "pcucode"});

    // Nothing is known of where the strangers live, so they share one home.
    const std::string home = fmt::format("{} LIMIT 1", strangers);
    // PERSON takes the patients listed in PAT first, then the strangers, who alone get a CARD and
    // the shared HOME; without strangers both gain no row. The array holds views, so `home` has to
    // be a named string that lives as long as the loop.
    const std::pair<std::string_view, std::string_view> steps[] = {
        {"person", "SELECT * FROM patients WHERE is_listed ORDER BY cid, rowid"},
        {"person", strangers},
        {"home", home},
        {"card", strangers},
        {"service", services},
        {"diag", diagnoses},
        {"proced", procedures},
        {"drug", drugs},
    };
    for (std::int64_t done = 0; const auto& [table, query] : steps) {
        progress.detail(table);
        // Reports the steps done before this one, from 0 to 7 of 8.
        progress.advance(done++, std::ssize(steps));
        append_by_name(workspace, table, query);
    }
    for (const char* scratch : {"patients", "visits", "unit_costs"}) {
        workspace.drop_table(scratch);
    }
    transaction.commit();
}

}  // namespace velmar::check21
