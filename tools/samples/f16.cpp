#include <array>

#include <fmt/format.h>

#include "core/member_loader.h"
#include "core/zetudf/tables.h"
#include "install/tab_file.h"
#include "platform/table_files.h"
#include "samples/claims.h"
#include "samples/members.h"
#include "samples/people.h"
#include "samples/remedies.h"

namespace velmar::samples {
namespace {

constexpr std::array given_drugs{drugs::paracetamol, drugs::amoxicillin, drugs::amlodipine, drugs::turmeric};

class ClaimSet {
public:
    explicit ClaimSet(const SampleOptions& options) : options_(options), dice_(options.seed) {}

    Sample write(const Path& zip) {
        while (rows_ < options_.rows) {
            add_patient();
        }
        if (options_.faults) {
            add_faulty_patients();
        }
        return members_.write(zip);
    }

private:
    void add(std::string_view table, const Cells& shared, const Cells& own = {}) {
        members_.add(table, shared, own);
        ++rows_;
    }

    Date any_day() { return options_.from.plus_days(dice_.between(0, options_.to.days_since(options_.from))); }

    Cells register_patient() {
        constexpr std::array rights{"89", "A2", "71", "L1", "89", "A7", "UC"};
        const Person person = make_person(dice_, ++patients_, {.youngest = 20}, options_.from);
        const std::string title = person.female ? "นาง" : "นาย";
        Cells patient{{"hcode", sample_unit}, {"hn", person.hn}, {"person_id", person.cid}};
        add("pat", patient,
            {{"dob", d2c(person.birth)},
             {"sex", person.female ? "2" : "1"},
             {"nation", "099"},
             {"namepat", fmt::format("{} {},{}", person.name, person.lname, title)},
             {"title", title},
             {"fname", person.name},
             {"lname", person.lname},
             {"idtype", "1"}});
        add("ins", patient, {{"inscl", rights[(patients_ - 1) % rights.size()]}, {"hospmain", sample_unit}});
        return patient;
    }

    void add_patient() {
        const Cells patient = register_patient();
        for (int visits = dice_.between(1, 3); visits > 0; --visits) {
            add_visit(patient);
        }
        if (patients_ % 4 == 1) {
            add_admission(patient);
        }
    }

    void add_visit(const Cells& patient) {
        const std::string day = d2c(any_day());
        const Cells visit = with(patient, {{"dateopd", day},
                                           {"datedx", day},
                                           {"date", day},
                                           {"date_serv", day},
                                           {"clinic", "0010"},
                                           {"seq", fmt::format("{:08}", members_.count("opd") + 1)}});
        add("opd", visit, {{"timeopd", fmt::format("{:02}30", dice_.between(8, 15))}, {"uuc", "1"}});
        add("odx", visit, {{"diag", dice_.one_of({"J00", "I10", "E119", "K30"})}, {"dxtype", "1"}});
        add_charges(visit, 50);
        if (members_.count("opd") % 10 == 1) {
            add("oop", visit, {{"oper", "8659"}});
            add("orf", visit, {{"refer", "99002"}, {"refertype", "2"}});
            add("aer", visit, {{"refmaino", "99002"}, {"oreftype", "1100"}});
            add("adp", visit, {{"type", "17"}, {"code", "55020"}, {"qty", "1"}, {"rate", "50"}, {"total", "50"}});
        }
    }

    void add_admission(const Cells& patient) {
        const Date admitted = any_day();
        const std::string day = d2c(admitted);
        const std::string discharged = d2c(admitted.plus_days(dice_.between(1, 5)));
        const Cells stay = with(patient, {{"an", fmt::format("67{:07}", members_.count("ipd") + 1)},
                                          {"date", discharged},
                                          {"date_serv", day},
                                          {"datein", day},
                                          {"dateout", day}});
        add("ipd", stay,
            {{"dateadm", day},
             {"timeadm", "0900"},
             {"datedsc", discharged},
             {"timedsc", "1400"},
             {"dischs", "2"},
             {"discht", "1"},
             {"adm_w", dice_.number(45, 80)},
             {"uuc", "1"}});
        add("idx", stay, {{"diag", "J189"}, {"dxtype", "1"}});
        add_charges(stay, 2400);
        if (members_.count("ipd") % 5 == 1) {
            add("iop", stay, {{"oper", "9396"}, {"optype", "1"}});
            add("irf", stay, {{"refer", "99002"}, {"refertype", "1"}});
            add("lvd", stay, {{"seqlvd", "1"}, {"qtyday", "1"}});
        }
    }

    void add_charges(const Cells& care, double nursing) {
        const Drug& drug = dice_.among(given_drugs);
        const double price = drug.amount * drug.price;
        add("dru", care,
            {{"did", fmt::format("D{:03}", &drug - given_drugs.data() + 1)},
             {"didname", drug.name},
             {"didstd", drug.code},
             {"amount", std::to_string(drug.amount)},
             {"drugpric", fixed(drug.price, 2)},
             {"unit", "เม็ด"},
             {"total", fixed(price, 2)}});
        add("cha", care, {{"chrgitem", "41"}, {"amount", fixed(price, 2)}});
        add("cha", care, {{"chrgitem", "C1"}, {"amount", fixed(nursing, 2)}});
        add("cht", care, {{"total", fixed(price + nursing, 2)}, {"paid", "0.00"}});
    }

    void add_faulty_patients() {
        for (const Fault& fault :
             {Fault{"cht", "CH01", {{"total", "1.00"}}}, Fault{"cha", "CH02", {{"chrgitem", "04"}}},
              Fault{"dru", "DR01", {{"didstd", "1007520"}}}}) {
            members_.plant(fault);
            add_visit(register_patient());
        }
    }

    const SampleOptions& options_;
    Dice dice_;
    Members members_{"Struc12", "s12t_"};
    int patients_ = 0;
    std::int64_t rows_ = 0;
};

using Conversion = std::string (*)(const std::string& file, const std::string& text);

std::string as_csv(const std::string& /*file*/, const std::string& text) {
    const std::string quoted = '"' + replace_all(replace_all(text, "|", R"(",")"), "\r\n", "\"\r\n\"");
    return quoted.substr(0, quoted.size() - 1);
}

std::string as_dbf(const std::string& file, const std::string& text) {
    Database database;
    install::TabFile(installed_sources() / "Struc12" / ("s12t_" + lower(file) + ".tsv"))
        .load_into(database, "structure");
    database.create_table("member", fields_of_structure(database, "structure"));
    load_text(database, "member", text, {.encoding = Encoding::utf8, .is_header = [](auto) { return true; }});
    Statement rows = database.prepare("SELECT * FROM member");
    return dbf_bytes(rows);
}

Sample write_converted(const Path& zip, const SampleOptions& options, const char* extension, Conversion convert) {
    const TemporaryFolder folder;
    Sample sample = write_f16(folder / "text.zip", options);
    const ZipReader texts(folder / "text.zip");
    ZipWriter writer(zip);
    for (const ZipMember& member : texts.members()) {
        const std::string file = left(member.name, 3);
        writer.add(file + extension, convert(file, texts.read(member)));
    }
    writer.commit();
    return sample;
}

}  // namespace

Sample write_f16(const Path& zip, const SampleOptions& options) {
    return ClaimSet(options).write(zip);
}

Sample write_f16_csv(const Path& zip, const SampleOptions& options) {
    return write_converted(zip, options, ".csv", as_csv);
}

Sample write_f16_dbf(const Path& zip, const SampleOptions& options) {
    return write_converted(zip, options, ".dbf", as_dbf);
}

}  // namespace velmar::samples
