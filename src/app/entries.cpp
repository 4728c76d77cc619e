/*
 * Maps the names of screens and programs to the functions behind them, so that a screen can be
 * opened or a program run by name alone. An entry holds a name and either a screen function, given
 * by position, or a `run_program` function that takes a `ProgramRun`. velmar-open prints these
 * names for --list, looks its argument up among them, and passes the spelling stored here on to
 * `run`. Building the list stores the functions without calling them, so no screen opens and no
 * program runs until an entry is picked.
 */
#include "app/entries.h"

#include "check21/ui/screens.h"
#include "check43/ui/screens.h"
#include "claims/rights_check.h"
#include "claims/ui/screens.h"
#include "codes/maintenance.h"
#include "codes/ui/screens.h"
#include "core/ui/screens.h"
#include "datacentre/statistics.h"
#include "datacentre/ui/screens.h"
#include "reporting/ui/screens.h"
#include "store_export/ui/screens.h"

namespace velmar::app {

// Builds the whole list anew at each call and hands it over by value. A caller that keeps an
// iterator or a reference to an entry, as velmar-open does with `named`, must therefore hold the
// list for as long as it uses the entry. velmar-open takes the first name that matches without
// regard to case, so a new name must differ from the others in more than the case of its letters,
// or its entry cannot be reached there.
std::vector<ui::Entry> entries() {
    // The first name has the same text as `main_menu` in application.h, so the two must change
    // together. Programs name their members because a bare second value would fill the member that
    // the screens use. `rights_recheck` needs a lambda because `recheck_rights` takes the context
    // and the progress apart, while the other programs take the `ProgramRun` itself.
    return {
        // Menus, settings and shared dialogs
        {"56_mainmenu", ui::main_menu},
        {"56_menu_report", ui::report_menu},
        {"dru_menu", ui::drug_menu},
        {"58_menu_Brevon", ui::claims_menu},
        {"56_config", ui::unit_settings_screen},
        {"56_seekpcu", ui::unit_search_screen},
        {"53_tablink", ui::related_records_dialog},
        {"53_help", ui::help_dialog},

        // 43-file import and check
        {"58_1_import_all", ui::import43_screen},
        {"58_2_checkall", ui::organisation_check_screen},
        {"58_3_checkme", ui::stricter_check_screen},

        // Store and export
        {"56_savedata", store_export::store21_screen},
        {"58_savedata", store_export::store43_screen},
        {"56_send", store_export::export21_screen},
        {"send_ssj", store_export::export21_province_screen},
        {"58_send", store_export::export43_screen},
        {"58_send_rw", store_export::export43_without_errors_screen},

        // 21-file import and check
        {"56_import_all", check21::import_screen},
        {"56_checkall", check21::check_screen},

        // Reports
        {"58_report_per", reporting::population43_screen},
        {"report_per", reporting::population21_screen},
        {"dru_asu_43", reporting::antibiotics_screen},
        {"report_asu_dbf", reporting::earlier_antibiotics_screen},
        {"58_report_ttm", reporting::thai_medicine43_screen},
        {"56_report_ttm", reporting::thai_medicine21_screen},
        {"58_report_dent", reporting::dental43_screen},
        {"56_report_dent", reporting::dental21_screen},
        {"58_report_mch", reporting::deliveries43_screen},
        {"report_mch_dbf", reporting::deliveries21_screen},
        {"report_op", reporting::outpatients_screen},
        {"54_report_all", reporting::disease_groups_screen},
        {"56_report_all", reporting::filtered_disease_groups_screen},
        {"58_opcheck", reporting::stored_visits_screen},
        {"55_checkrec", reporting::checked_visits_screen},

        // Claims and rights
        {"56_im12_VUG", ui::claim_set_screen},
        {"q29_im12_VUG", ui::unit_claim_set_screen},
        {"00_Lumant_pid", ui::rights_check_screen},
        {"q29_importins", ui::member_files_screen},
        {"60_Brevonsend", ui::inpatient_status_screen},
        {"60_Brevonsend_op", ui::outpatient_status_screen},
        {"Brevon_ipd", ui::claim_review_screen},
        {"62_Brevon_dent", ui::school_dental_screen},
        {.name = "rights_recheck",
         .run_program = [](const ProgramRun& run) { claims::recheck_rights(run.context, run.progress); }},

        // Code lists and the drug catalogue
        {"dru_tmt_approv", codes::approved_catalogue_screen},
        {"dru_drug_send", codes::catalogue_editor_screen},
        {"dru_drugtmt", codes::tmt_search_screen},
        {"56_drugcstd", codes::drug_code_search_screen},
        {"dru_hos2tmt", codes::tmt_picker_screen},
        {"dru_drugc24", codes::drug_code_picker_screen},
        {"53_importdrug", codes::drug_list_import_screen},
        {"53_importpcu", codes::unit_import_screen},
        {"58_lookcode", codes::code_table_screen},
        {"56_libraly", codes::lookup_browser_screen},
        {"56_datastruc", codes::structure_screen},

        // Data centre
        {"58_import_hdc", datacentre::collection_screen},
        {"59_hdc_check", datacentre::check_screen},

        // Programs that are started by hand
        {.name = "uperrcode", .run_program = codes::uperrcode},
        {.name = "zap_rawdata", .run_program = codes::zap_rawdata},
        {.name = "updrugcode", .run_program = codes::updrugcode},
        {.name = "upicd9", .run_program = codes::upicd9},
        {.name = "upicd10", .run_program = codes::upicd10},
        {.name = "upload_process", .run_program = datacentre::upload_process},
        {.name = "opvisit", .run_program = datacentre::opvisit},
        {.name = "chk_resultdup", .run_program = datacentre::chk_resultdup},
        {.name = "upproced47", .run_program = datacentre::upproced47},
        {.name = "opcheck", .run_program = datacentre::opcheck},
    };
}

}  // namespace velmar::app
