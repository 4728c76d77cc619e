#pragma once

#include "codes/catalogue_list.h"
#include "codes/coded_values.h"
#include "core/ui/kit.h"

namespace velmar::codes {

/// The 21 numbered inputs of a catalogue screen. Each is named after its field.
class DetailPanel {
public:
    /// The screen that takes the layout owns the controls. `extra` stands after the input of the field that it names.
    QLayout* lay_out(const std::map<std::string, QWidget*>& extra);

    /// From here on, what is typed into a text box goes into the list's detail row. The date boxes show today.
    void bind(CatalogueList& list, Date today);
    void show_data();
    /// Leaves the combo and date boxes as the user has set them.
    void show_text_boxes();
    PanelTexts texts() const;

    bool has_focus_on(const std::string& field) const { return boxes_.at(field)->hasFocus(); }

private:
    struct Input;
    static const std::vector<Input>& inputs();
    QWidget* make_control(const Input& input);

    CatalogueList* list_ = nullptr;
    std::map<std::string, ui::TextBox*> boxes_;
    std::map<std::string, ui::DropDown*> combos_;
    std::map<std::string, ui::date_picker*> dates_;
};

}  // namespace velmar::codes
