/*
 * Times the reports on stores that an earlier run left in a folder. For each unit stored in either
 * generation, Timing runs the reports that the generation has and prints a phase for each list,
 * chart and drill-down. A drill-down gets its subject from the highest bar of a chart or from the
 * top row of a table such as re_person, read between the phases. So a report must run before its
 * drill-down, and another report shouldn't be put between them.
 */
#include <algorithm>

#include "bench/commands.h"
#include "reporting/antibiotics.h"
#include "reporting/deliveries.h"
#include "reporting/dental.h"
#include "reporting/disease_groups.h"
#include "reporting/outpatients.h"
#include "reporting/population.h"
#include "reporting/thai_medicine.h"
#include "reporting/visit_browser.h"
#include "reporting/visits.h"

// Each drill-down starts from the largest row or bar of its report.
namespace velmar::bench {
namespace {

using namespace reporting;

// Keeps a reference to the records, so it must not outlive them.
class Timing {
public:
    // The prefix tells the generations apart in the output, as in f21_dental and f43_dental. Units
    // of one generation share their phase names, so their lines differ only by order.
    explicit Timing(const Records& records)
        : records_(records), prefix_(records.generation() == Generation::f21 ? "f21_" : "f43_") {}

    void all_reports() {
        population();
        thai_medicine();
        dental();
        deliveries();
        // The first four reports run for both generations; those in the branches run for one
        // alone.
        if (records_.generation() == Generation::f43) {
            antibiotics("antibiotics", AntibioticsForm::current);
            antibiotics("earlier_antibiotics", AntibioticsForm::earlier);
            stored_visits();
        } else {
            outpatients();
            disease_groups();
        }
    }

private:
    /// As a grid would, it also finds the rows.
    void time_list(const std::string& name, const std::function<Selection()>& list) {
        // The time covers both making the selection and fetching its row numbers, as `list` is
        // called inside the phase.
        phase(prefix_ + name, [&] {
            const Selection rows = list();
            return std::ssize(records_.workspace().texts(rows.query("rowid"), rows.parameters));
        });
    }

    /// Gives the label of the highest bar.
    std::string time_chart(const std::string& name, const std::function<Bars()>& count) {
        // Declared outside the phase, which fills it, so that the highest bar can be looked up
        // afterwards without being timed.
        Bars bars;
        phase(prefix_ + name, [&] { return std::ssize(bars = count()); });
        // The empty case must be caught first, since std::ranges::max needs at least one element.
        // Bars are compared by `first` alone, and the earliest wins a tie: of 3, 9 and 9 the
        // second bar gives the label.
        return bars.empty() ? "" : std::ranges::max(bars, {}, &Bar::first).label;
    }

    // The names go into the statement as they are, so pass only fixed ones, as the callers here
    // do. The descending order puts the largest value in the first row.
    std::string largest(std::string_view field, std::string_view table, std::string_view by) {
        return records_.workspace().value(fmt::format("SELECT {} FROM {} ORDER BY {} DESC", field, table, by)).text();
    }

    void population() {
        // Used by the count and by its drill-down, so that both take in the same persons.
        const Strings residents{"1", "3"};
        time_list("population", [&] { return count_population(records_, residents).villages; });
        const std::string village = largest("vhid", "re_person", "num");
        time_list("population_drill_down", [&] { return persons_of_village(records_, village, residents); });
    }

    void thai_medicine() {
        // The four calls are timed as one report, but only the rows of the last are fetched and
        // counted. The gathering goes first, before the lists are made.
        time_list("thai_medicine", [&] {
            gather_thai_medicine(records_, {});
            services_outside(records_, "");
            herbal_drugs(records_);
            return services_inside(records_);
        });
        const std::string day = largest("date_serv", "tmp_re_diag", "all_num1");
        time_list("thai_medicine_drill_down", [&] { return visits_inside(records_, day); });
        // Read after the drill-down by day and before the next phase. The disease groups read the
        // same table by another column, so its content belongs to the list made last.
        const std::string seq = largest("seq", "re_pernum_dx", "age");
        time_list("visit_drill_down", [&] {
            // The other three details are made for their time alone; the diagnoses come last
            // because their selection is the one returned.
            for (const Detail detail : {Detail::procedures, Detail::drugs, Detail::charges}) {
                rows_of_visit(records_, detail, seq);
            }
            return rows_of_visit(records_, Detail::diagnoses, seq);
        });
    }

    void dental() {
        time_list("dental", [&] { return count_dental_services(records_, {}); });
        // The whole row is kept, not one field, because both calls of the drill-down take the line
        // itself.
        const Row line = records_.rows("SELECT * FROM re_diag ORDER BY numall DESC").at(0);
        time_list("dental_drill_down", [&] {
            codes_of_line(records_, line);
            return visits_of_line(records_, line);
        });
    }

    void deliveries() {
        const std::string month = time_chart("deliveries", [&] { return count_deliveries(records_, {}); });
        time_list("deliveries_drill_down", [&] { return births_of_month(records_, month, Series::first); });
    }

    void antibiotics(const std::string& name, AntibioticsForm form) {
        // Both uses are counted in one phase. URI comes second because its months give the chart,
        // and the drill-down below asks for URI too.
        const std::string month = time_chart(name, [&] {
            count_antibiotic_use(records_, {"DIARRHEA", form}, {});
            return count_antibiotic_use(records_, {"URI", form}, {}).months;
        });
        time_list(name + "_drill_down", [&] {
            return visits_of_month(records_, {"URI", form}, month, Series::second);
        });
    }

    void stored_visits() {
        time_list("stored_visits", [&] { return gather_visits(records_); });
    }

    void outpatients() {
        const std::string disease = time_chart("outpatients", [&] { return count_outpatients(records_).diseases; });
        time_list("outpatients_drill_down", [&] { return outpatients_with_disease(records_, disease); });
    }

    void disease_groups() {
        // The unfiltered pass comes last, so that the disease and drug picked below come from the
        // counts over all services, not from the filtered ones.
        for (const ServiceFilter filter : {ServiceFilter::thai_medicine, ServiceFilter::all}) {
            time_list(filter == ServiceFilter::all ? "disease_groups" : "filtered_disease_groups", [&] {
                count_person_days(records_, filter);
                count_drugs(records_, filter);
                return count_diseases(records_, filter);
            });
        }
        time_list("repeat_visits", [&] { return count_repeat_visits(records_, Within::month, 1).listed; });
        // Both subjects are picked before any drill-down runs, outside the timed work.
        const Subject disease{Subject::Kind::disease, largest("icd10", "re_diag", "num")};
        const Subject drug{Subject::Kind::drug, largest("didstd", "re_sumdrug", "num")};
        time_list("drug_drill_down", [&] { return persons_with(records_, drug); });
        // Runs after the drug's drill-down, because the person read next from re_pernum_dx is
        // looked up together with this disease.
        time_list("disease_drill_down", [&] { return persons_with(records_, disease); });
        const std::string cid = largest("cid", "re_pernum_dx", "num");
        time_list("person_drill_down", [&] {
            dates_with(records_, disease, cid);
            return all_dates(records_, cid);
        });
    }

    const Records& records_;
    std::string prefix_;
};

}  // namespace

void reports(const CommandLine& line) {
    // The context is made directly, not through Program, whose constructor would clear the folder
    // of an earlier run and with it the stores to be read.
    UnattendedDialogs dialogs;
    Context context(line.path(0), dialogs);
    int stores = 0;
    for (const Generation generation : {Generation::f43, Generation::f21}) {
        for (const Unit& unit : stored_units(context, generation)) {
            // The temporary records live until the end of this statement, so the reference in
            // Timing holds through all_reports.
            Timing(Records(context, generation, unit.code)).all_reports();
            ++stores;
        }
    }
    // Without this, a folder with no stores would give an output with no reports in it and look
    // like a success.
    if (stores == 0) {
        throw Error("The folder holds no store: run f43 or f21 in it first");
    }
}

}  // namespace velmar::bench
