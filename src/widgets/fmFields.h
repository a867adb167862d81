#pragma once
// Binds editors to the columns of a dataset's current row: each editor shows its column, a
// change by the user writes the column at once (putting a browsed row into edit), and the
// mandatory-field rule walks the editors in tab order.
#include <QCalendarWidget>
#include <QDateEdit>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>
#include <vector>

#include "data/Database.h"
#include "widgets/fmGrid.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;

namespace th {

// A date editor that can be empty: its lowest date stands for "no date" and shows blank; its
// drop-down calendar then opens on the current month.
class TDateEditor : public QDateEdit {
  Q_OBJECT
 public:
  explicit TDateEditor(QWidget* parent = nullptr);
  static QDate noDate();
  bool isEmpty() const { return date() == noDate(); }
  void clear() override { setDate(noDate()); }

 protected:
  // Typing into an empty box starts from today's date, day first, so that a date can be
  // entered with the keyboard alone.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool movedOn_ = false;
};

// Limits a text box to the characters its column holds (read from the database's metadata) and,
// for an editable dataset, names the column after the box's label in refusal messages. Windows
// bound through TFieldBinder get this for every text box; others call it once per box.
void LimitToColumn(QLineEdit* e, Query& q, const QString& column);

class TFieldBinder : public QObject {
  Q_OBJECT
 public:
  explicit TFieldBinder(Dataset& dataset, QObject* parent = nullptr);

  Dataset& dataset() { return ds_; }

  void text(QLineEdit* e, const QString& column, bool mandatory);
  // A whole number; `label` names it in the message for a value outside min..max.
  void integer(QLineEdit* e, const QString& column, bool mandatory, int min, int max, const QString& label);
  void check(QAbstractButton* b, const QString& column, const Value& on = Value(1), const Value& off = Value(0));
  void pick(QComboBox* c, const QString& column, const QList<QPair<QString, Value>>& items, bool mandatory);
  void date(TDateEditor* d, const QString& column, bool mandatory);
  // New choices of a bound look-up box (its list was read again); shows the row's value.
  void setItems(QComboBox* c, const QList<QPair<QString, Value>>& items);

  // Shows the current row's values.
  void load();
  // Writable editors in their mandatory or optional colours, or read-only on the button face.
  void setEditable(bool editable);

  // The first visible, enabled editor of the window on the entry colour that is empty, in tab
  // order; none when every mandatory field has a value.
  QWidget* firstEmptyMandatory(QWidget* window) const;
  // The first number outside its range: its message and editor.
  QString rangeFailure(QWidget** at = nullptr) const;
  bool isEmpty(const QWidget* w) const;
  bool isBound(const QWidget* w) const;

  // Runs before the first change a user makes to a browsed row; default: edit the current row.
  std::function<void()> beforeChange;

 signals:
  // The user changed a column.
  void changed();

 private:
  enum class Kind { Text, Integer, Check, Pick, Date };
  struct Binding {
    Kind kind;
    QWidget* widget;
    QString column;
    bool mandatory = false;
    int min = 0, max = 0;
    QString label = {};
    Value on = {}, off = {};
    QList<QPair<QString, Value>> items = {};
    bool limited = false;
  };
  const Binding* find(const QWidget* w) const;
  void write(const Binding& b, const Value& v);
  void show(const Binding& b);

  Dataset& ds_;
  std::vector<Binding> bindings_;
  bool loading_ = false;
};

}  // namespace th
