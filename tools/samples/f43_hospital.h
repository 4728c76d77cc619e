#pragma once

#include "core/zetudf/dates.h"
#include "samples/members.h"
#include "samples/people.h"
#include "samples/remedies.h"

// A small district hospital that writes what it does into the 43 files.
namespace velmar::samples::f43 {

inline constexpr const char* provincial_hospital = "10675";

/// A visit that is going on. Its SERVICE row is written last, when the bill is known.
struct Visit {
    Person person;
    Date day;
    /// hhmmss
    std::string time;
    /// What the rows of the visit have in common.
    Cells cells;
    /// What its SERVICE row has other than the usual.
    Cells service;
    double drug_price = 0;
    double procedure_price = 0;

    std::string moment() const { return d2c(day) + time; }
};

class Hospital {
public:
    explicit Hospital(const SampleOptions& options);

    /// A day of the period, or one some days after another but still in the period.
    Date any_day();
    Date later(Date day, int days) const;
    bool in_period(Date day) const { return day >= from_ && day <= to_; }

    /// Of the group on the period's first day, and not yet in any file.
    Person make_up(const Group& group);
    /// Writes PERSON and CARD, and HOME or ADDRESS.
    void enrol(const Person& person, const Cells& own = {});
    /// A row about the person that belongs to no visit.
    void note(std::string_view table, const Person& person, const Cells& own);

    Visit begin_visit(const Person& person, Date day, const char* clinic, const char* complaint);
    void record(std::string_view table, const Visit& visit, const Cells& own) { files.add(table, visit.cells, own); }
    void diagnose(const Visit& visit, const char* code, const char* type = "1");
    void prescribe(Visit& visit, const Drug& drug);
    void treat(Visit& visit, const char* procedure, double price);
    /// Writes the charges and the SERVICE row.
    void end_visit(const Visit& visit);

    /// The cells, with a weight and a height that suit the age.
    Cells measured(const Person& person, Cells cells);
    /// A number that no other admission or referral has.
    std::string next_number();

    Dice dice;
    Members files;

private:
    void add_villages();
    void add_providers();
    std::string house_for_resident();

    Date from_;
    Date to_;
    Cells unit_cells_;
    int persons_ = 0;
    int houses_ = 0;
    int visits_ = 0;
    int numbers_ = 0;
};

/// One story of care for a person whom the episode itself enrols.
using Episode = void (*)(Hospital&);

// Out-patients.
void common_illness(Hospital& hospital);
void chronic_care(Hospital& hospital);
void thai_medicine(Hospital& hospital);
void dental_care(Hospital& hospital);
void notifiable_disease(Hospital& hospital);
void injury(Hospital& hospital);
void rehabilitation(Hospital& hospital);
void referral(Hospital& hospital);
// Promotion and prevention.
void screening(Hospital& hospital);
void well_child(Hospital& hospital);
void family_planning(Hospital& hospital);
void antenatal_care(Hospital& hospital);
// In-patients.
void pneumonia(Hospital& hospital);
void delivery(Hospital& hospital);
void death_on_ward(Hospital& hospital);

/// The PRENATAL row, and those of the five antenatal visits that fall in the period.
void visit_in_pregnancy(Hospital& hospital, const Person& mother, Date last_period, const std::string& gravida);

/// For each fault, one more episode with that fault in it.
void plant_faults(Hospital& hospital);

/// All that the hospital did in the period.
Members members(const SampleOptions& options);

}  // namespace velmar::samples::f43
