/*
 * Gives the drug catalogue tests two views to compare: the saved drug_catalog rows and the
 * tmp_drug_map rows behind the open screen. An edit that shows in the second but not the first is
 * still unsaved.
 */
#pragma once

#include "support/screens/screen_test.h"

namespace velmar::test {

class CatalogueTest : public ScreenTest {
protected:
    void add_drugs(std::string_view columns, const Strings& rows) {
        Database data(context.dfPath.tables(folders::data), Access::write);
        add_rows(data, "drug_catalog", columns, rows);
    }

    /// As another program would find them in the file.
    Strings stored(std::string_view columns) {
        return stored_lines(context.dfPath.tables(folders::data), Selection{"drug_catalog"}.query(columns));
    }

    Strings listed(std::string_view columns = "hospdrugco") { return lines(Selection{"tmp_drug_map"}.query(columns)); }

    // The answer is queued first because the click raises the question.
    void confirm(std::string_view button, Answer answer = Answer::yes) {
        dialogs.answers = {answer};
        click(button);
    }
};

}  // namespace velmar::test
