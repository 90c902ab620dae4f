/*
 * A group box whose radio items sit in an exclusive QButtonGroup, each item's id equal to its
 * position in items_, so checkedId doubles as the chosen index. SetItems grows or shrinks the
 * button list to fit the new texts, reapplies the font colour and grid placement, then restores
 * the earlier choice. Click is raised only from the group's idClicked signal.
 */
#include "controls/TRadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace controls {

TRadioGroup::TRadioGroup(const QString& name, QWidget* parent)
    : QGroupBox(parent), buttons_(new QButtonGroup(this)) {
    setObjectName(name);
    buttons_->setExclusive(true);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(10, 4, 10, 6);
    layout->setVerticalSpacing(2);
    // A click by the user; the program's own SetItemIndex goes through setChecked and is silent.
    connect(buttons_, &QButtonGroup::idClicked, this, [this] { emit Click(); });
}

void TRadioGroup::SetItems(const QStringList& items, int columns) {
    // Read before any button is removed, since removing the checked one would lose the choice.
    const int kept = ItemIndex();
    columns_ = std::max(1, columns);
    // Existing buttons keep their objects (and whatever holds on to them); the count follows.
    while (items_.size() > items.size()) {
        QRadioButton* gone = items_.takeLast();
        buttons_->removeButton(gone);
        // Only trailing buttons are removed, so ids 0 to n-1 stay equal to the items' positions.
        delete gone;
    }
    while (items_.size() < items.size()) {
        auto* item = new QRadioButton(this);
        item->setObjectName(objectName() + "_Item" + QString::number(items_.size()));
        buttons_->addButton(item, static_cast<int>(items_.size()));
        items_.append(item);
    }
    for (qsizetype i = 0; i < items.size(); ++i)
        items_[i]->setText(items[i]);
    // Newly made buttons get the stored colour too; an invalid colour leaves the palettes as they
    // are.
    SetFontColor(colour_);
    Arrange();
    // If item 4 was chosen and the list shrinks to 3 items, the choice is cleared to -1.
    SetItemIndex(kept < items_.size() ? kept : -1);
}

void TRadioGroup::Arrange() {
    auto* grid = static_cast<QGridLayout*>(layout());
    for (qsizetype i = 0; i < items_.size(); ++i)
        grid->addWidget(items_[i], static_cast<int>(i) / columns_, static_cast<int>(i) % columns_);
}

int TRadioGroup::Count() const {
    return static_cast<int>(items_.size());
}

int TRadioGroup::ItemIndex() const {
    return buttons_->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < items_.size()) {
        items_[index]->setChecked(true);
        return;
    }
    // No choice: an exclusive group only lets go of its button while not exclusive.
    buttons_->setExclusive(false);
    for (QRadioButton* item : items_)
        item->setChecked(false);
    buttons_->setExclusive(true);
}

QRadioButton* TRadioGroup::Item(int index) const {
    // Any index outside 0 to Count() - 1, including -1, gives null.
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

void TRadioGroup::SetFontColor(const QColor& colour) {
    colour_ = colour;
    // An invalid colour is remembered, so SetItems will not apply it either, but the palettes
    // already set stay.
    if (!colour.isValid())
        return;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
    for (QRadioButton* item : items_)
        item->setPalette(p);
}

} // namespace controls
