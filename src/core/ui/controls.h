#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "core/ui/layout.h"
#include "core/ui/shell.h"

class QButtonGroup;

// The plain controls. Each `on_...` action runs through the action wrapper, and only for what the user does: setting
// a value from code calls none. The setters that describe a control return it, so that they can be chained.
namespace velmar::ui {

enum class Role { plain, title, heading, note, warning };

/// Shows its text as it stands, never as markup.
class Label : public QLabel {
public:
    explicit Label(std::string_view text = "", Role role = Role::plain);
    Label* named(std::string_view name);
    /// Breaks into lines instead of widening the screen.
    Label* wrapped();
    /// Shown and hidden in turn every half second.
    Label* blinking();
    void set(std::string_view text);
};

class TextBox : public QLineEdit {
public:
    /// `characters` fixes the width; with 0 the box stretches.
    explicit TextBox(std::string_view name, int characters = 0);
    TextBox* read_only();
    TextBox* password();
    TextBox* at_most(int characters);
    /// Takes nothing but digits, at most so many.
    TextBox* digits(int count);
    TextBox* right_aligned();

    /// At each keystroke.
    TextBox* on_change(Action action);
    /// When the focus moves on to another control.
    TextBox* on_leave(Action action);
    TextBox* on_enter(Action action);

    std::string value() const;
    void set(std::string_view text);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    Action leave_action_;

private:
    Action enter_action_;
};

/// A read-only number with thousands commas; empty until it is set.
class FigureBox : public TextBox {
public:
    explicit FigureBox(std::string_view name, int decimals = 0, int characters = 9);
    void set(double number);

private:
    int decimals_;
};

/// Read-only text of several lines.
class MemoBox : public QPlainTextEdit {
public:
    /// `lines` fixes the height; with 0 the box stretches.
    explicit MemoBox(std::string_view name, int lines = 0);
    void set(std::string_view text);
};

class CheckBox : public QCheckBox {
public:
    CheckBox(std::string_view name, std::string_view caption, bool ticked = false);
    CheckBox* on_change(Action action);
    bool value() const { return isChecked(); }
    void set(bool ticked) { setChecked(ticked); }
};

/// One of a few options, the first at the start. Options count from 0.
class OptionGroup : public QWidget {
public:
    OptionGroup(std::string_view name, const Strings& captions, Qt::Orientation orientation = Qt::Horizontal);
    OptionGroup* on_change(Action action);
    int value() const;
    void set(int option);

private:
    QButtonGroup* group_;
};

/// An entry of a drop-down: what it stands for, and what the user reads.
struct Choice {
    std::string value;
    std::string text;
};
using Choices = std::vector<Choice>;
/// Entries that read as their values.
Choices choices_of(const Strings& values);

class DropDown : public QComboBox {
public:
    /// `characters` is the least width.
    explicit DropDown(std::string_view name, int characters = 14);
    DropDown* on_change(Action action);
    /// Replaces the entries and chooses the first.
    DropDown* offer(const Choices& choices);

    /// Empty when nothing is chosen.
    std::string value() const;
    /// Chooses nothing when no entry has this value.
    void set(std::string_view value);
};

/// Pages under tabs, each with its items from top to bottom. Pages count from 0.
class Pages : public QTabWidget {
public:
    struct Page {
        std::string caption;
        Items items;
    };
    Pages(std::string_view name, const std::vector<Page>& pages);
    Pages* on_change(Action action);
};

}  // namespace velmar::ui
