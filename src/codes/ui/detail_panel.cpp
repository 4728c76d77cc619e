/*
 * Builds the numbered inputs from one table and moves values between them and the list's detail
 * row. lay_out() must run first, since make_control() fills the maps in which the other methods
 * look up controls by field name. bind() must come before show_data() and show_text_boxes(), which
 * use list_ unchecked. Text boxes write each change straight into the detail row, whereas the
 * combo and date boxes are read only when texts() is called.
 */
#include "codes/ui/detail_panel.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace velmar::codes {

using namespace ui;

namespace {

/// One height for every kind of control keeps the lines of the three columns level.
QLayout* level_row(const Items& items) {
    constexpr int height = 30;
    for (const Item& item : items) {
        if (item.widget != nullptr) {
            item.widget->setFixedHeight(height);
        }
    }
    // The cast is unchecked and relies on row() returning a QBoxLayout. The strut keeps the line
    // at least 30 high even when it holds no widget.
    auto* layout = static_cast<QBoxLayout*>(row(items));
    layout->addStrut(height);
    return layout;
}

}  // namespace

struct DetailPanel::Input {
    // The kind decides the control and where it is kept: combo and date have maps of their own,
    // text, price and ndc24 share boxes_, and unbound is kept in none, so the panel neither loads
    // it nor stores what is typed there.
    enum Kind { text, price, ndc24, unbound, combo, date };

    std::string item;
    std::string thai_name;
    // The key of the control in its map. It must be unique, or a later control would replace an
    // earlier one.
    std::string field;
    Kind kind;
    std::string definition;
    // Required for a combo, where make_control() dereferences it unchecked; the other kinds leave
    // it null.
    const CodeList* codes = nullptr;
};

const std::vector<DetailPanel::Input>& DetailPanel::inputs() {
    using enum Input::Kind;
    // The order here sets the numbers on the labels and the place in the columns, so a line
    // inserted in the middle renumbers those after it.
    static const std::vector<Input> all{
        {"HospDrugCode", "รหัสยา รพ.", "hospdrugco", text,
         "รหัสรายการยาในระบบสารสนเทศของหน่วยบริการ ซึ่งระบุได้ถึงชื่อการค้า รูปแบบยา ความแรง ขนาดบรรจุ "
         "และการแบ่งจ่ายหรือการเตรียมพิเศษ (ถ้ามี)"},
        {"ProductCat", "ประเภทยาและเวชภัณฑ์", "productcat", combo, "รหัส 1-7 ระบุประเภทยาและเวชภัณฑ์", &product_categories},
        {"TMTID", "", "tmtid", text, "รหัส TMT ระดับผลิตภัณฑ์ทางการค้า (TPUCode) ที่ตรงกับรายการนี้ กด F5 เพื่อค้นหา"},
        {"SpecPrep", "รหัสประเภทผลิตเฉพาะ", "specprep", text,
         "รหัสของยาที่แบ่งบรรจุหรือเตรียมพิเศษจากยาตั้งต้น มี 2 หลัก หลักแรกเป็น F (formula), M (modify) หรือ "
         "R (repackage) หลักที่สองเป็นตัวเลข ยาทั่วไปให้เว้นว่าง"},
        {"GenericName", "ชื่อสามัญทางยา", "genericnam", text,
         "ชื่อสามัญทางยา ถ้ามีตัวยาหลายชนิดให้ระบุอย่างน้อย 2 ชนิดคั่นด้วย + ชนิดที่ 3 เป็นต้นไปจะระบุชื่อหรือใช้ +etc. ก็ได้"},
        {"TradeName", "ชื่อการค้า", "tradename", text, "ชื่อการค้า ยาขององค์การเภสัชกรรมที่จำหน่ายในชื่อสามัญ ให้ใช้ชื่อสามัญตามด้วย GPO"},
        {"DFSCode", "รหัสรูปแบบยา", "dfscode", text, "รหัสรูปแบบยา (ถ้าหน่วยบริการมีใช้)"},
        {"DosageForm", "ชื่อรูปแบบยา", "dosageform", text,
         "รูปแบบยาเป็นข้อความ เช่น syrup, powder, tablet, capsule, injection"},
        {"Strength", "ความแรงยา", "strength", text, "ปริมาณตัวยาต่อขนาดบรรจุ เป็นตัวเลขตามด้วยหน่วยน้ำหนัก"},
        {"Content", "ขนาดบรรจุ", "content", text,
         "หน่วยย่อยที่สุดที่จ่าย ยาเม็ดคือ 1 เม็ด ยาน้ำคือปริมาตรที่บรรจุ ยาครีมคือจำนวนกรัมต่อหลอด"},
        {"UnitPrice", "ราคาต่อหน่วย", "unitprice", price, "ราคาขายต่อขนาดบรรจุ เป็นบาทและสตางค์ ใช้อ้างอิงในการเรียกเก็บ"},
        {"Distributor", "บริษัทผู้จำหน่าย", "distributo", text, "บริษัทผู้จำหน่าย (ผู้นำเข้าหรือผู้ผลิต ตามที่หน่วยบริการบันทึก)"},
        {"Manufacturer", "บริษัทผู้ผลิต", "manufactur", text, "บริษัทผู้ผลิต"},
        {"ISED", "ประเภทบัญชียา", "ised", combo, "", &essential_drug_categories},
        {"NDC24", "รหัส 24 หลัก", "ndc24", ndc24, "รหัสยา 24 หลัก (ถ้าระบบของหน่วยบริการบันทึกไว้)"},
        {"PackSize", "", "packsize", unbound, "ขนาดบรรจุของยาที่ขายทั้ง Pack เท่านั้น เช่น ยาคุมกำเนิด"},
        {"PackPrice", "ราคาต่อ Pack", "packprice", unbound, "ราคาต่อ Pack เป็นบาทและสตางค์"},
        {"UpdateFlag", "สถานะการปรับปรุง", "updateflag", combo, "", &update_flags},
        {"DateChange", "วันที่แก้ไขข้อมูล", "datechange", date, "วันที่แก้ไขข้อมูลของรายการครั้งล่าสุด ไม่นับการแก้ไขราคา"},
        {"DateUpdate", "วันที่แก้ไขราคา UnitPrice", "dateupdate", date, "วันที่บันทึกราคาใหม่ ปกติจะก่อนหรือตรงกับ DateEffective"},
        {"DateEffective", "วันที่มีผลบังคับใช้", "dateeffect", date, "วันและเวลาที่ราคามีผลบังคับใช้"},
    };
    return all;
}

QLayout* DetailPanel::lay_out(const std::map<std::string, QWidget*>& extra) {
    // The 21 inputs fill three columns of 7. A column is added only when its last line is reached,
    // so a 22nd input would stay in the pending lines and not be laid out.
    constexpr int inputs_per_column = 7;
    Items columns;
    std::vector<Items> lines;
    for (int number = 0; const Input& input : inputs()) {
        auto* label = new Label(fmt::format("{}.{}", ++number, input.item));
        label->setToolTip(input.thai_name.empty() ? "" : qt(fmt::format("{}.{}", number, input.thai_name)));
        QWidget* control = make_control(input);
        control->setToolTip(qt(input.definition));

        const bool is_narrow = input.kind == Input::price || input.kind == Input::date;
        QWidget* after = extra.contains(input.field) ? extra.at(input.field) : nullptr;
        lines.push_back({label, level_row(is_narrow ? Items{control, after, spring()} : Items{grow(control), after})});
        if (number % inputs_per_column == 0) {
            columns.push_back(grow(table_of(std::exchange(lines, {}))));
        }
    }
    QLayout* layout = row(columns);
    layout->setSpacing(18);
    return layout;
}

QWidget* DetailPanel::make_control(const Input& input) {
    if (input.kind == Input::combo) {
        DropDown* combo = (new DropDown(input.field))->offer(choices_of(input.codes->entries()));
        // Editable, so that a text outside the list can be shown and typed. NoInsert keeps such a
        // text out of the entries, and without a completer Qt does not complete it to a listed
        // one.
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        combo->setCurrentIndex(-1);
        // The longest entries are wider than a column of the panel: the list that opens shows them whole.
        combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + combo->view()->frameWidth() * 2);
        return combos_[input.field] = combo;
    }
    if (input.kind == Input::date) {
        return dates_[input.field] = new date_picker(input.field);
    }
    auto* box = new TextBox(input.field, input.kind == Input::price ? 11 : 0);
    if (input.kind == Input::price) {
        // Up to six digits with an optional comma, and up to two decimals: 1234.50, 1,234.50 and
        // 999,999.99 pass, while 1234567 does not.
        const QRegularExpression mask(R"(\d{0,3},?\d{0,3}(\.\d{0,2})?)");
        box->right_aligned()->setValidator(new QRegularExpressionValidator(mask, box));
    } else if (input.kind == Input::ndc24) {
        box->digits(24);
    }
    return input.kind == Input::unbound ? box : boxes_[input.field] = box;
}

void DetailPanel::bind(CatalogueList& list, Date today) {
    list_ = &list;
    for (const auto& [name, box] : boxes_) {
        // The result of find_field() is dereferenced unchecked, so the field of each text box must
        // be among the list's detail fields.
        const Field field = *find_field(list.detail_fields(), name);
        box->at_most(field.width)->on_change([this, field, box = box] {
            const bool is_price = field.type == FieldType::number;
            // A number loses its commas before it is fitted to the field, so 1,234.50 is passed on
            // as 1234.50.
            list_->detail()[field.name] =
                codes::fitted(field, is_price ? replace_all(box->value(), ",", "") : box->value());
        });
    }
    for (const auto& [name, box] : dates_) {
        box->set_date(today);
    }
}

void DetailPanel::show_text_boxes() {
    for (const auto& [name, box] : boxes_) {
        const Value& value = list_->detail().at(name);
        box->set(value.is_number() ? grouped(value.number(), 2) : value.text());
    }
}

void DetailPanel::show_data() {
    show_text_boxes();
    const PanelTexts shown = list_->show_data();
    const auto definition_of = [](const std::string& field) {
        return std::ranges::find(inputs(), field, &Input::field)->definition;
    };
    for (const auto& [name, text] :
         {std::pair{"productcat", shown.productcat}, {"ised", shown.ised}, {"updateflag", shown.updateflag}}) {
        // The index is cleared first, because on an editable combo that can also clear the text.
        // The cursor then goes to the start, so that a long text shows its beginning.
        combos_.at(name)->setCurrentIndex(-1);
        combos_.at(name)->setEditText(qt(text));
        combos_.at(name)->lineEdit()->setCursorPosition(0);
        // The fields ised and updateflag have no definition, so their tooltip is free for the text
        // itself; productcat keeps the definition set in lay_out().
        if (definition_of(name).empty()) {
            // The box may be too narrow for the whole text.
            combos_.at(name)->setToolTip(qt(text));
        }
    }
    dates_.at("datechange")->set(shown.datechange);
    dates_.at("dateupdate")->set(shown.dateupdate);
    dates_.at("dateeffect")->set(shown.dateeffect);
}

// Takes the combos' text and not their index, so what the user typed counts even when it matches
// no entry.
PanelTexts DetailPanel::texts() const {
    const auto combo = [this](const char* name) { return combos_.at(name)->currentText().toStdString(); };
    const auto date = [this](const char* name) { return dates_.at(name)->value(); };
    return {combo("productcat"), combo("ised"),      combo("updateflag"),
            date("datechange"),  date("dateupdate"), date("dateeffect")};
}

}  // namespace velmar::codes
