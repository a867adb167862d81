#include "widgets/fmFields.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QShowEvent>
#include <QSignalBlocker>

#include "widgets/ReferenceList.h"

namespace th {

namespace {
// Opens on the current month while the editor has no date, instead of on the placeholder date.
class TCalendarPopup : public QCalendarWidget {
 public:
  using QCalendarWidget::QCalendarWidget;

 protected:
  void showEvent(QShowEvent* e) override {
    QCalendarWidget::showEvent(e);
    if (selectedDate() == TDateEditor::noDate()) {
      // Shown on today; the box stays empty until a day is picked.
      const QSignalBlocker quiet(this);
      setSelectedDate(QDate::currentDate());
    }
  }
};
}  // namespace

TDateEditor::TDateEditor(QWidget* parent) : QDateEdit(parent) {
  setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  setCalendarPopup(true);
  setCalendarWidget(new TCalendarPopup(this));
  setMinimumDate(noDate());
  setSpecialValueText(QStringLiteral(" "));
  setDate(noDate());
}

QDate TDateEditor::noDate() { return QDate(1899, 12, 30); }

void TDateEditor::keyPressEvent(QKeyEvent* e) {
  const QString t = e->text();
  if (isEmpty() && !isReadOnly() && t.size() == 1 && t[0].isDigit()) {
    setDate(QDate::currentDate());
    setCurrentSection(QDateTimeEdit::DaySection);
    setSelectedSection(QDateTimeEdit::DaySection);
  }
  // A two-digit day or month moves on to the next part by itself; the separator typed after
  // it must not move on a second time.
  if (t == QLatin1String("/") && movedOn_) {
    movedOn_ = false;
    e->accept();
    return;
  }
  const Section before = currentSection();
  QDateEdit::keyPressEvent(e);
  movedOn_ = t.size() == 1 && t[0].isDigit() && currentSection() != before;
}

// ---------------------------------------------------------------------------------------------

namespace {
// The label a user reads beside the editor, without its mnemonic and colon.
QString labelOf(QWidget* e) {
  QWidget* top = e->window();
  for (QLabel* l : top->findChildren<QLabel*>())
    if (l->buddy() == e) {
      QString t = l->text();
      t.remove(u'&');
      t = t.trimmed();
      while (t.endsWith(u':') || t.endsWith(u'*')) t.chop(1);
      return t.trimmed();
    }
  return QString();
}
}  // namespace

void LimitToColumn(QLineEdit* e, Query& q, const QString& column) {
  try {
    const int n = q.textLength(column);
    if (n > 0) e->setMaxLength(n);
  } catch (const DatabaseError&) {
    // Without the metadata the server still refuses a text too long, with its reason.
  }
  if (auto* ds = dynamic_cast<Dataset*>(&q)) {
    const QString label = labelOf(e);
    if (!label.isEmpty()) ds->setDisplayName(column, label);
  }
}

TFieldBinder::TFieldBinder(Dataset& dataset, QObject* parent) : QObject(parent), ds_(dataset) {
  beforeChange = [this] {
    if (ds_.isOpen() && ds_.state() == Dataset::State::Browse && !ds_.isEmpty()) ds_.edit();
  };
}

const TFieldBinder::Binding* TFieldBinder::find(const QWidget* w) const {
  for (const Binding& b : bindings_)
    if (b.widget == w) return &b;
  return nullptr;
}

bool TFieldBinder::isBound(const QWidget* w) const { return find(w) != nullptr; }

void TFieldBinder::write(const Binding& b, const Value& v) {
  if (loading_ || !ds_.isOpen()) return;
  if (beforeChange) beforeChange();
  if (ds_.state() == Dataset::State::Browse) return;
  ds_.setField(b.column, v);
  emit changed();
}

void TFieldBinder::text(QLineEdit* e, const QString& column, bool mandatory) {
  Binding bind{Kind::Text, e, column};
  bind.mandatory = mandatory;
  bindings_.push_back(bind);
  paintEditor(e, mandatory ? EditorLook::Mandatory : EditorLook::Optional);
  const Binding b = bindings_.back();
  connect(e, &QLineEdit::textEdited, this, [this, b](const QString& t) { write(b, t.isEmpty() ? Value() : Value(t)); });
}

void TFieldBinder::integer(QLineEdit* e, const QString& column, bool mandatory, int min, int max, const QString& label) {
  Binding bind{Kind::Integer, e, column};
  bind.mandatory = mandatory;
  bind.min = min;
  bind.max = max;
  bind.label = label;
  bindings_.push_back(bind);
  e->setValidator(new QIntValidator(0, 99999, e));
  e->setAlignment(Qt::AlignRight);
  paintEditor(e, mandatory ? EditorLook::Mandatory : EditorLook::Optional);
  const Binding b = bindings_.back();
  connect(e, &QLineEdit::textEdited, this,
          [this, b](const QString& t) { write(b, t.isEmpty() ? Value() : Value(t.toInt())); });
}

void TFieldBinder::check(QAbstractButton* box, const QString& column, const Value& on, const Value& off) {
  Binding bind{Kind::Check, box, column};
  bind.on = on;
  bind.off = off;
  bindings_.push_back(bind);
  const Binding b = bindings_.back();
  connect(box, &QAbstractButton::clicked, this, [this, b](bool checked) { write(b, checked ? b.on : b.off); });
}

void TFieldBinder::pick(QComboBox* c, const QString& column, const QList<QPair<QString, Value>>& items, bool mandatory) {
  Binding bind{Kind::Pick, c, column};
  bind.mandatory = mandatory;
  bind.items = items;
  bindings_.push_back(bind);
  c->clear();
  for (const auto& item : items) c->addItem(item.first);
  paintEditor(c, mandatory ? EditorLook::Mandatory : EditorLook::Optional);
  // The choices are looked up when chosen: setItems may have replaced them.
  connect(c, qOverload<int>(&QComboBox::activated), this, [this, c](int i) {
    const Binding* now = find(c);
    if (!now) return;
    const Binding copy = *now;
    write(copy, i >= 0 && i < copy.items.size() ? copy.items[i].second : Value());
  });
}

void TFieldBinder::setItems(QComboBox* c, const QList<QPair<QString, Value>>& items) {
  for (Binding& b : bindings_) {
    if (b.widget != c || b.kind != Kind::Pick) continue;
    b.items = items;
    const bool was = loading_;
    loading_ = true;
    c->clear();
    for (const auto& item : items) c->addItem(item.first);
    show(b);
    loading_ = was;
  }
}

void TFieldBinder::date(TDateEditor* d, const QString& column, bool mandatory) {
  Binding bind{Kind::Date, d, column};
  bind.mandatory = mandatory;
  bindings_.push_back(bind);
  paintEditor(d, mandatory ? EditorLook::Mandatory : EditorLook::Optional);
  const Binding b = bindings_.back();
  connect(d, &QDateEdit::dateChanged, this, [this, b, d](const QDate& date) {
    write(b, d->isEmpty() || !date.isValid() ? Value() : Value::dateTime(fromQDate(date)));
  });
}

void TFieldBinder::show(const Binding& b) {
  const bool any = ds_.isOpen() && (!ds_.isEmpty() || ds_.state() != Dataset::State::Browse);
  const Value v = any && ds_.hasField(b.column) ? ds_.field(b.column) : Value();
  switch (b.kind) {
    case Kind::Text:
      static_cast<QLineEdit*>(b.widget)->setText(v.asString());
      break;
    case Kind::Integer:
      static_cast<QLineEdit*>(b.widget)->setText(v.isNull() ? QString() : QString::number(v.asInt64()));
      break;
    case Kind::Check:
      static_cast<QAbstractButton*>(b.widget)->setChecked(!v.isNull() && v == b.on);
      break;
    case Kind::Pick: {
      int at = -1;
      for (int i = 0; i < b.items.size(); ++i)
        if (!v.isNull() && b.items[i].second == v) at = i;
      static_cast<QComboBox*>(b.widget)->setCurrentIndex(at);
      break;
    }
    case Kind::Date: {
      auto* d = static_cast<TDateEditor*>(b.widget);
      if (v.isNull())
        d->clear();
      else
        d->setDate(toQDate(v.asDateTime()));
      break;
    }
  }
}

void TFieldBinder::load() {
  loading_ = true;
  for (Binding& b : bindings_) {
    if (b.kind == Kind::Text && !b.limited) {
      LimitToColumn(static_cast<QLineEdit*>(b.widget), ds_, b.column);
      b.limited = true;
    }
    if (b.kind == Kind::Integer && !b.label.isEmpty()) {
      QString name = b.label;
      while (name.endsWith(u':')) name.chop(1);
      ds_.setDisplayName(b.column, name);
    }
    show(b);
  }
  loading_ = false;
}

void TFieldBinder::setEditable(bool editable) {
  for (const Binding& b : bindings_) {
    switch (b.kind) {
      case Kind::Text:
      case Kind::Integer:
        static_cast<QLineEdit*>(b.widget)->setReadOnly(!editable);
        break;
      case Kind::Date:
        static_cast<QDateEdit*>(b.widget)->setReadOnly(!editable);
        break;
      case Kind::Check:
      case Kind::Pick:
        b.widget->setEnabled(editable);
        break;
    }
    if (b.kind != Kind::Check)
      paintEditor(b.widget, !editable ? EditorLook::Locked : b.mandatory ? EditorLook::Mandatory : EditorLook::Optional);
  }
}

bool TFieldBinder::isEmpty(const QWidget* w) const {
  const Binding* b = find(w);
  if (!b) return false;
  switch (b->kind) {
    case Kind::Text:
    case Kind::Integer:
      return static_cast<const QLineEdit*>(w)->text().isEmpty();
    case Kind::Pick:
      return static_cast<const QComboBox*>(w)->currentIndex() < 0;
    case Kind::Date:
      return static_cast<const TDateEditor*>(w)->isEmpty();
    case Kind::Check:
      return false;
  }
  return false;
}

QWidget* TFieldBinder::firstEmptyMandatory(QWidget* window) const {
  // Tab order, as the user walks the window.
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
    if (!find(w)) continue;
    if (!w->isVisibleTo(window) || !w->isEnabled() || !showsEntryColour(w)) continue;
    if (isEmpty(w)) return w;
  }
  return nullptr;
}

QString TFieldBinder::rangeFailure(QWidget** at) const {
  for (const Binding& b : bindings_) {
    if (b.kind != Kind::Integer || !b.widget->isEnabled()) continue;
    const QString text = static_cast<const QLineEdit*>(b.widget)->text();
    if (text.isEmpty()) continue;
    const QString m = rangeMessage(b.label, Value(text.toInt()), b.min, b.max);
    if (!m.isEmpty()) {
      if (at) *at = b.widget;
      return m;
    }
  }
  return QString();
}

}  // namespace th
