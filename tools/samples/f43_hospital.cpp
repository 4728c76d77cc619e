/*
 * Sets up one hospital for a period and gives the episodes the steps with which they write rows
 * into files. The constructor writes the village, provider, data_correct and policy rows, so these
 * stand before anything an episode adds. A visit starts in begin_visit, gathers prices in
 * prescribe and treat, and is closed by end_visit, which turns the sums into charge rows and the
 * SERVICE row. The dice and the counters belong to the hospital, so the order of calls decides
 * numbers and drawn values.
 */
#include "samples/f43_hospital.h"

#include <algorithm>
#include <array>

#include <fmt/core.h>

namespace velmar::samples::f43 {
namespace {

constexpr int villages = 8;
// Must stay below 10, because begin_visit puts "P00" before the drawn number: a tenth provider
// would be filed as P010 but named as P0010 in visits.
constexpr int providers = 6;

/// The hospital's area is subdistrict 02 of district 01 of province 60.
std::string village_id(int village) {
    // Village 3 gives "60010203". house_for_resident cuts the first six characters off again, so
    // the prefix must keep its length.
    return fmt::format("600102{:02}", village);
}

}  // namespace

// Members are initialised in the order of their declaration, so to_ must stay declared ahead of
// unit_cells_, which reads it for d_update.
Hospital::Hospital(const SampleOptions& options)
    : dice(options.seed),
      files("Struc43_23", "st23_"),
      from_(options.from),
      to_(options.to),
      unit_cells_{{"hospcode", sample_unit}, {"d_update", d2c(to_) + "163000"}} {
    add_villages();
    add_providers();
    files.add("data_correct", unit_cells_,
              {{"tablename", "CARD"}, {"data_correct", R"({"HOSPCODE":"99001","PID":"000000"})"}});
    files.add("policy", unit_cells_,
              {{"policy_id", "001"},
               {"policy_year", std::to_string(to_.year() + buddhist_era_offset)},
               {"policy_data", R"({"HOSPCODE":"99001","PID":"000001","HC":"34.0"})"}});
}

void Hospital::add_villages() {
    for (int village = 1; village <= villages; ++village) {
        const Cells place = with(unit_cells_, {{"vid", village_id(village)}, {"provider", "P001"}});
        files.add("village", place,
                  {{"ntraditional", dice.number(0, 3)},
                   {"nmonk", dice.number(0, 12)},
                   {"nbroadcast", "1"},
                   {"npschool", dice.number(0, 1)},
                   {"ntemple", dice.number(0, 2)},
                   {"nshop", dice.number(2, 9)},
                   {"wastewater", "0"},
                   {"garbage", "1"},
                   {"latitude", fixed(15.64 + village * 0.004, 6)},
                   {"longitude", fixed(100.07 + village * 0.003, 6)}});
        const std::string day = d2c(any_day());
        files.add("community_activity", place, {{"date_start", day}, {"date_finish", day}, {"comactivity", "2A01"}});
    }
}

void Hospital::add_providers() {
    constexpr std::array<std::pair<const char*, const char*>, providers> types_and_councils{
        {{"01", "01"}, {"01", "01"}, {"02", "04"}, {"03", "02"}, {"03", "02"}, {"05", ""}}};
    int number = 0;
    for (const auto& [type, council] : types_and_councils) {
        // Staff numbers run from 90000001 to 90000006, far above the persons_ counter, which
        // make_up starts at 1, so staff and patients do not share numbers.
        const Person staff = make_person(dice, 90'000'000 + ++number, {Sex::any, 30, 58}, from_);
        files.add("provider", unit_cells_,
                  {{"provider", fmt::format("P{:03}", number)},
                   {"council", council},
                   {"cid", staff.cid},
                   {"prename", staff.prename},
                   {"name", staff.name},
                   {"lname", staff.lname},
                   {"sex", staff.female ? "2" : "1"},
                   {"birth", d2c(staff.birth)},
                   {"providertype", type},
                   {"startdate", d2c(staff.birth.plus_months(12 * 25))}});
    }
}

Date Hospital::any_day() {
    return from_.plus_days(dice.between(0, to_.days_since(from_)));
}

Date Hospital::later(Date day, int days) const {
    // Only the far end is clipped: in a period that ends on 30 September, 28 September and 7 days
    // give 30 September.
    return std::min(day.plus_days(days), to_);
}

std::string Hospital::next_number() {
    return fmt::format("68{:07}", ++numbers_);
}

Person Hospital::make_up(const Group& group) {
    return make_person(dice, ++persons_, group, from_);
}

std::string Hospital::house_for_resident() {
    // While there is no house the test stops before the dice, as between(1, 0) would have nothing
    // to pick, and the first house is built.
    if (houses_ > 0 && dice.percent(65))
        return std::to_string(dice.between(1, houses_));
    std::string hid = std::to_string(++houses_);
    files.add("home", unit_cells_,
              {{"hid", hid},
               {"house_id", fmt::format("6001{:07}", houses_)},
               {"housetype", "1"},
               {"house", dice.number(1, 250)},
               {"village", village_id(dice.between(1, villages)).substr(6)},
               {"tambon", "02"},
               {"ampur", "01"},
               {"changwat", "60"},
               {"nfamily", "1"},
               {"locatype", "2"},
               {"toilet", "1"},
               {"water", "1"},
               {"watertype", dice.number(1, 6)},
               {"garbage", dice.number(1, 4)}});
    return hid;
}

void Hospital::enrol(const Person& person, const Cells& own) {
    // Settles the hid, the typearea and the ADDRESS row together. A resident gets a house and
    // typearea 1, 2 or 3, with "1" listed five times in seven to make it common. Others get "4",
    // an empty hid and an address in another tambon.
    const bool resident = dice.percent(85);
    const bool adult = person.age >= 20;
    // The arguments are evaluated before note runs, so a newly built house has its HOME row before
    // the PERSON row that names its hid.
    note("person", person,
         with({{"hid", resident ? house_for_resident() : ""},
               {"prename", person.prename},
               {"name", person.name},
               {"lname", person.lname},
               {"hn", person.hn},
               {"sex", person.female ? "2" : "1"},
               {"birth", d2c(person.birth)},
               {"mstatus", adult && person.prename != "004" ? "2" : "1"},
               {"occupation_old", adult ? dice.one_of({"001", "002", "003"}) : "000"},
               {"occupation_new", adult ? dice.one_of({"6111", "9622", "5221"}) : "9999"},
               {"race", "099"},
               {"nation", "099"},
               {"religion", "01"},
               {"education", adult ? dice.one_of({"02", "03", "05"}) : "00"},
               {"discharge", "9"},
               {"abogroup", dice.number(1, 4)},
               {"typearea", resident ? dice.one_of({"1", "1", "1", "1", "1", "3", "2"}) : "4"}},
              own));
    note("card", person,
         {{"instype_new", person.instype},
          {"insid", person.cid},
          {"startdate", d2c(person.birth)},
          {"main", sample_unit},
          {"sub", sample_unit}});
    if (resident)
        return;
    note("address", person,
         {{"addresstype", "1"},
          {"housetype", "1"},
          {"houseno", dice.number(1, 250)},
          {"village", "0" + dice.number(1, 9)},
          {"tambon", "03"},
          {"ampur", "01"},
          {"changwat", "60"}});
}

void Hospital::note(std::string_view table, const Person& person, const Cells& own) {
    files.add(table, with(unit_cells_, {{"pid", person.pid}, {"cid", person.cid}, {"provider", "P001"}}), own);
}

Cells Hospital::measured(const Person& person, Cells cells) {
    const bool grown = person.age >= 15;
    // From 15 on, size no longer depends on age. A child of 6 weighs 8 + 15 = 23.0 kg plus up to
    // 2.0, and stands 70 + 42 = 112 cm tall plus up to 6.
    const double kilograms = grown ? dice.between(45, 85) : 8 + person.age * 2.5 + dice.between(0, 20) / 10.0;
    const int centimetres = grown ? dice.between(150, 178) : 70 + person.age * 7 + dice.between(0, 6);
    return with(std::move(cells), {{"weight", fixed(kilograms, 1)}, {"height", std::to_string(centimetres)}});
}

Visit Hospital::begin_visit(const Person& person, Date day, const char* clinic, const char* complaint) {
    // Visits start at 15:59 at the latest, ahead of the 160000 and 161500 that other rows of the
    // same day use. Minute 605 becomes "100500".
    const int minute = dice.between(8 * 60, 16 * 60 - 1);
    Visit visit{person, day, fmt::format("{:02}{:02}00", minute / 60, minute % 60), {}, {{"chiefcomp", complaint}}};
    visit.cells = {{"hospcode", sample_unit},
                   {"pid", person.pid},
                   {"cid", person.cid},
                   {"seq", fmt::format("{:08}", ++visits_)},
                   {"date_serv", d2c(day)},
                   {"clinic", clinic},
                   {"instype", person.instype},
                   {"servplace", "1"},
                   {"provider", "P00" + dice.number(1, providers)},
                   {"d_update", d2c(day) + "163000"}};
    return visit;
}

void Hospital::diagnose(const Visit& visit, const char* code, const char* type) {
    record("diagnosis_opd", visit, {{"diagtype", type}, {"diagcode", code}});
}

void Hospital::prescribe(Visit& visit, const Drug& drug) {
    // The sum takes price times amount, while the row below states the price of one unit.
    // end_visit reads the sum, so prescribe has to come first.
    visit.drug_price += drug.price * drug.amount;
    record("drug_opd", visit,
           {{"didstd", drug.code},
            {"dname", drug.name},
            {"amount", std::to_string(drug.amount)},
            {"unit", "027"},
            {"drugprice", fixed(drug.price, 2)},
            {"drugcost", fixed(drug.price * 0.8, 2)}});
}

void Hospital::treat(Visit& visit, const char* procedure, double price) {
    visit.procedure_price += price;
    record("procedure_opd", visit, {{"procedcode", procedure}, {"serviceprice", fixed(price, 2)}});
}

// Call it once, after the last prescribe or treat. It leaves no mark on the visit, so a second
// call would write the charges and the SERVICE row again.
void Hospital::end_visit(const Visit& visit) {
    // Cost is 80 percent of the price. payprice equals the price for instype "9100" and is 0.00
    // otherwise. It must stay the last cell, because actualpay is read from bill.back().
    const auto amounts = [&visit](double price) {
        return Cells{{"cost", fixed(price * 0.8, 2)},
                     {"price", fixed(price, 2)},
                     {"payprice", fixed(visit.person.instype == "9100" ? price : 0, 2)}};
    };
    constexpr double fee = 50;
    // An item with no price gets no row, but the fee always does. With 300 of procedures and no
    // drugs, item 11 is 300.00, item 12 is 50.00, and the bill comes to 350.00 at a cost of
    // 280.00.
    for (const auto& [item, price] : {std::pair{"03", visit.drug_price}, {"11", visit.procedure_price}, {"12", fee}}) {
        if (price == 0)
            continue;
        record("charge_opd", visit,
               with(amounts(price), {{"chargeitem", item}, {"chargelist", "000000"}, {"quantity", "1"}}));
    }

    const Cells bill = amounts(fee + visit.drug_price + visit.procedure_price);
    const bool child = visit.person.age < 12;
    const Cells usual{{"hn", visit.person.hn},
                      {"time_serv", visit.time},
                      {"location", "1"},
                      {"intime", "1"},
                      {"insid", visit.person.cid},
                      {"main", sample_unit},
                      {"hsub", sample_unit},
                      {"typein", "1"},
                      {"btemp", fixed(dice.between(364, 378) / 10.0, 1)},
                      {"sbp", child ? "" : dice.number(100, 150)},
                      {"dbp", child ? "" : dice.number(60, 95)},
                      {"pr", dice.number(64, 100)},
                      {"rr", dice.number(16, 24)},
                      {"typeout", "1"},
                      {"actualpay", bill.back().value}};
    record("service", visit, with(with(usual, bill), visit.service));
}

}  // namespace velmar::samples::f43
