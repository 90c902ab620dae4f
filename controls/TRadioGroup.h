#pragma once
// A captioned group of radio items, one of them chosen (or none: index -1). Clicking an item
// raises Click after the choice changed; setting the items or the index from the program raises
// nothing.
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace controls {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
  public:
    explicit TRadioGroup(const QString& name, QWidget* parent = nullptr);

    // Replaces the items, keeping the chosen index when it is still one of them. Items are laid
    // out in `columns` columns, filled row by row.
    void SetItems(const QStringList& items, int columns = 1);
    int Count() const;
    int ItemIndex() const;
    void SetItemIndex(int index);
    // Item `index` (named "<group>_Item<index>"), or null.
    QRadioButton* Item(int index) const;
    void SetFontColor(const QColor& colour);

  signals:
    void Click();

  private:
    void Arrange();

    QButtonGroup* buttons_;
    QList<QRadioButton*> items_;
    int columns_ = 1;
    QColor colour_;
};

} // namespace controls
