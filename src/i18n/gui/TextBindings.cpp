/*
 * Records, for one window, setters that write a text-table entry into a widget property, and
 * replays them on apply so that a language change re-captions the window. Each typed helper wraps
 * custom in a lambda that holds the widget pointer, so the widgets must outlive any later apply.
 */
#include "i18n/gui/TextBindings.h"

#include "i18n/TextTable.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTabWidget>

namespace cfq {

void TextBindings::windowTitle(QWidget* window, int index)
{
    custom(index, [window](const QString& text) { window->setWindowTitle(text); });
}

void TextBindings::text(QLabel* label, int index)
{
    // A text from a language file is shown as it stands, never as HTML.
    label->setTextFormat(Qt::PlainText);
    custom(index, [label](const QString& text) { label->setText(text); });
}

void TextBindings::text(QAbstractButton* button, int index)
{
    custom(index, [button](const QString& text) { button->setText(text); });
}

void TextBindings::hint(QWidget* widget, int index)
{
    custom(index, [widget](const QString& text) { widget->setToolTip(text); });
}

void TextBindings::tab(QTabWidget* tabs, int tabIndex, int index)
{
    custom(index, [tabs, tabIndex](const QString& text) { tabs->setTabText(tabIndex, text); });
}

void TextBindings::custom(int index, Setter setter)
{
    // Duplicates are kept, so an index bound twice also appears twice in indices.
    m_bindings.push_back({index, std::move(setter)});
}

void TextBindings::apply() const
{
    for (const Binding& binding : m_bindings)
        binding.setter(textOf(binding.index));
}

std::vector<int> TextBindings::indices() const
{
    std::vector<int> result;
    result.reserve(m_bindings.size());
    for (const Binding& binding : m_bindings)
        result.push_back(binding.index);
    return result;
}

QString TextBindings::textOf(int index) const
{
    // An index outside the table gives an empty QString; the bytes are read as UTF-8.
    return QString::fromStdString(m_table[index]);
}

} // namespace cfq
